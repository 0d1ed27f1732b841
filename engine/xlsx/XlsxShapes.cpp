// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/xlsx/XlsxShapes.h"

#include <algorithm>

#include "engine/xlsx/DrawingMLProperties.h"

namespace pagrin::engine {

using ooxml::Ns;
using ooxml::XmlElement;

namespace {

constexpr double kEmuPerPoint = 12700;
constexpr int kMaxDepth = 32;
constexpr size_t kMaxMembers = 10000;
// Coordinates beyond this (EMU, about 2.8 km) are not a drawing's.
constexpr double kMaxCoordinate = 1e11;
// DrawingML text is 18 pt unless a run says otherwise (ECMA-376 Part 1 §21.1.2.3.9 sz); the
// application writes sz on every run of a shape, 11 pt being its default.
constexpr uint16_t kDefaultSizeTwips = 220;

const XmlElement* drawingChild(const XmlElement& e, QStringView local) { return e.child(Ns::DrawingMain, local); }
const XmlElement* sheetChild(const XmlElement& e, QStringView local) { return e.child(Ns::SheetDrawing, local); }

double coordinate(const XmlElement* e, QStringView name) {
    return e ? std::clamp(double(e->intAttr(name, 0)), -kMaxCoordinate, kMaxCoordinate) : 0;
}

// An a:xfrm's rectangle, child rectangle (groups), turn and flips.
void readTransform(const XmlElement* xfrm, Shape& shape) {
    if (!xfrm) return;
    const XmlElement* off = drawingChild(*xfrm, u"off");
    const XmlElement* ext = drawingChild(*xfrm, u"ext");
    shape.bounds = QRectF(coordinate(off, u"x"), coordinate(off, u"y"), std::max(0.0, coordinate(ext, u"cx")),
                          std::max(0.0, coordinate(ext, u"cy")));
    if (const XmlElement* chOff = drawingChild(*xfrm, u"chOff")) {
        const XmlElement* chExt = drawingChild(*xfrm, u"chExt");
        shape.childSpace = QRectF(coordinate(chOff, u"x"), coordinate(chOff, u"y"),
                                  std::max(0.0, coordinate(chExt, u"cx")), std::max(0.0, coordinate(chExt, u"cy")));
    }
    shape.rotation = std::fmod(xfrm->doubleAttr(u"rot", 0) / 60000.0, 360.0);  // 60000ths of a degree
    shape.flipH = xfrm->boolAttr(u"flipH", false);
    shape.flipV = xfrm->boolAttr(u"flipV", false);
}

bool isHidden(const XmlElement& element) {
    for (const XmlElement& c : element.children)
        if (c.ns == Ns::SheetDrawing && c.local.startsWith(u"nv"))
            if (const XmlElement* p = sheetChild(c, u"cNvPr")) return p->boolAttr(u"hidden", false);
    return false;
}

class Reader {
public:
    explicit Reader(const DrawingMLSources& sources) : m_sources(sources), m_props(sources.theme) {}

    std::shared_ptr<const Shape> read(const XmlElement& e, int depth) {
        if (depth > kMaxDepth || e.ns != Ns::SheetDrawing) return nullptr;
        if (e.local == u"grpSp") return group(e, depth);
        if (e.local == u"sp" || e.local == u"cxnSp") return shape(e);
        if (e.local == u"pic") return picture(e);
        return nullptr;
    }

private:
    std::shared_ptr<const Shape> group(const XmlElement& e, int depth) {
        auto out = std::make_shared<Shape>();
        out->isGroup = true;
        out->hidden = isHidden(e);
        if (const XmlElement* props = sheetChild(e, u"grpSpPr")) readTransform(drawingChild(*props, u"xfrm"), *out);
        for (const XmlElement& c : e.children) {
            if (out->members.size() >= kMaxMembers) break;
            if (auto member = read(c, depth + 1)) out->members.push_back(std::move(member));
        }
        return out;
    }

    std::shared_ptr<const Shape> picture(const XmlElement& e) {
        auto out = std::make_shared<Shape>();
        out->hidden = isHidden(e);
        if (const XmlElement* props = sheetChild(e, u"spPr")) {
            readTransform(drawingChild(*props, u"xfrm"), *out);
            out->shadow = m_props.shadowIn(*props);
        }
        const XmlElement* fill = sheetChild(e, u"blipFill");
        const XmlElement* blip = fill ? drawingChild(*fill, u"blip") : nullptr;
        if (blip && m_sources.picture) out->picture = m_sources.picture(blip->attr(u"embed", Ns::Rel));
        if (fill) out->pictureLook = m_props.pictureLookIn(*fill);
        if (!out->picture) return nullptr;
        return out;
    }

    std::shared_ptr<const Shape> shape(const XmlElement& e) {
        auto out = std::make_shared<Shape>();
        out->hidden = isHidden(e);
        const XmlElement* style = sheetChild(e, u"style");
        // The style's references (§20.1.4.2.19-21) come first; spPr overrides them. Without a
        // style a shape has no fill and no line unless spPr gives them.
        out->fill.kind = ShapeFill::Kind::None;
        out->line.visible = false;
        std::optional<ShapeColor> fontColor;
        m_fontScheme.clear();
        if (style) applyStyle(*style, *out, fontColor);
        if (const XmlElement* props = sheetChild(e, u"spPr")) {
            readTransform(drawingChild(*props, u"xfrm"), *out);
            DrawingMLProperties::readGeometry(*props, out->geometry);
            if (auto fill = m_props.fillIn(*props)) out->fill = *fill;
            out->shadow = m_props.shadowIn(*props);
            if (const XmlElement* ln = drawingChild(*props, u"ln")) {
                if (!style) out->line.visible = true;  // a line that says nothing of its fill is drawn
                m_props.readLine(*ln, out->line);
            }
        }
        if (const XmlElement* body = sheetChild(e, u"txBody")) out->text = text(*body, fontColor);
        return out;
    }

    void applyStyle(const XmlElement& style, Shape& out, std::optional<ShapeColor>& fontColor) const {
        if (const XmlElement* ref = drawingChild(style, u"fillRef")) {
            const int idx = int(ref->intAttr(u"idx", 0));
            if (idx > 0 && idx < 1000) {  // 1000 and up name background fills
                out.fill.kind = ShapeFill::Kind::Solid;
                if (auto c = m_props.colorIn(ref)) out.fill.color = *c;
            }
        }
        if (const XmlElement* ref = drawingChild(style, u"lnRef")) {
            // The theme's line styles are, in the application's default theme, 0.75, 2 and 3 pt wide.
            const int idx = int(ref->intAttr(u"idx", 0));
            if (idx > 0) {
                out.line.visible = true;
                out.line.widthPt = idx == 1 ? 0.75 : idx == 2 ? 2.0 : 3.0;
                if (auto c = m_props.colorIn(ref)) out.line.color = *c;
            }
        }
        if (const XmlElement* ref = drawingChild(style, u"fontRef")) {
            fontColor = m_props.colorIn(ref);
            m_fontScheme = ref->attr(u"idx");
        }
    }

    // normAutofit's fontScale (ST_TextFontScalePercentOrPercentString): thousandths of a percent,
    // or a percentage with its sign in the strict schema; 100 % when absent, at least 1 %.
    static double scaleOf(const QString& value) {
        if (value.isEmpty()) return 1.0;
        const double v = value.endsWith(u'%') ? QStringView(value).chopped(1).toDouble() / 100.0 : value.toDouble() / 100000.0;
        return std::isfinite(v) ? std::clamp(v, 0.01, 1.0) : 1.0;
    }

    ShapeText text(const XmlElement& body, const std::optional<ShapeColor>& fontColor) const {
        ShapeText out;
        bool centred = false;
        double fontScale = 1.0;  // the sizes the application shrank the text to, to fit its shape
        if (const XmlElement* pr = drawingChild(body, u"bodyPr")) {
            const auto inset = [&](QStringView name, double fallback) {
                const QString* v = pr->attribute(name);
                return v ? std::clamp(v->toDouble() / kEmuPerPoint, 0.0, 1584.0) : fallback;
            };
            out.left = inset(u"lIns", out.left);
            out.top = inset(u"tIns", out.top);
            out.right = inset(u"rIns", out.right);
            out.bottom = inset(u"bIns", out.bottom);
            const QString anchor = pr->attr(u"anchor");
            out.anchor = anchor == u"ctr" ? ShapeText::Anchor::Middle
                         : anchor == u"b" ? ShapeText::Anchor::Bottom
                                          : ShapeText::Anchor::Top;
            const QString vert = pr->attr(u"vert");
            if (vert == u"vert" || vert == u"eaVert") out.direction = ShapeText::Direction::Down;
            else if (vert == u"vert270") out.direction = ShapeText::Direction::Up;
            else if (vert == u"wordArtVert" || vert == u"wordArtVertRtl") out.direction = ShapeText::Direction::Stacked;
            out.wrap = pr->attr(u"wrap") != u"none";
            // anchorCtr centres the text's block across the box: its paragraphs that do not
            // say otherwise are drawn centred.
            centred = pr->boolAttr(u"anchorCtr", false);
            if (const XmlElement* fit = drawingChild(*pr, u"normAutofit")) fontScale = scaleOf(fit->attr(u"fontScale"));
        }
        for (const XmlElement& p : body.children) {
            if (!p.is(Ns::DrawingMain, u"p")) continue;
            ShapeParagraph paragraph;
            const XmlElement* pPr = drawingChild(p, u"pPr");
            const QString algn = pPr ? pPr->attr(u"algn") : QString();
            if (algn == u"ctr" || (algn.isEmpty() && centred)) paragraph.align = ShapeParagraph::Align::Center;
            else if (algn == u"r") paragraph.align = ShapeParagraph::Align::Right;
            else if (algn == u"just" || algn == u"dist") paragraph.align = ShapeParagraph::Align::Justify;
            const XmlElement* defaults = pPr ? drawingChild(*pPr, u"defRPr") : nullptr;
            for (const XmlElement& r : p.children) {
                if (r.ns != Ns::DrawingMain) continue;
                if (r.local == u"r" || r.local == u"fld") {
                    const XmlElement* t = drawingChild(r, u"t");
                    paragraph.runs.push_back(run(t ? t->text : QString(), drawingChild(r, u"rPr"), defaults, fontColor));
                } else if (r.local == u"br") {
                    paragraph.runs.push_back(run(QStringLiteral("\n"), drawingChild(r, u"rPr"), defaults, fontColor));
                }
            }
            // An empty paragraph still takes a line, at the size of its end mark.
            if (paragraph.runs.empty())
                paragraph.runs.push_back(run(QString(), drawingChild(p, u"endParaRPr"), defaults, fontColor));
            if (fontScale < 1.0)
                for (ShapeTextRun& r : paragraph.runs)
                    r.font.heightTwips = uint16_t(std::max(1L, std::lround(r.font.heightTwips * fontScale)));
            out.paragraphs.push_back(std::move(paragraph));
        }
        return out;
    }

    ShapeTextRun run(const QString& text, const XmlElement* rPr, const XmlElement* defaults,
                     const std::optional<ShapeColor>& fontColor) const {
        ShapeTextRun out;
        out.text = text;
        out.color = fontColor;
        Font& f = out.font;
        f.heightTwips = kDefaultSizeTwips;
        QString latin, eastAsian;
        for (const XmlElement* pr : {defaults, rPr}) {
            if (!pr) continue;
            if (const QString* sz = pr->attribute(u"sz"))
                f.heightTwips = uint16_t(std::clamp(sz->toInt() / 5, 20, 8000));  // hundredths of a point
            if (pr->attribute(u"b")) f.weight = pr->boolAttr(u"b", false) ? 700 : 400;
            if (pr->attribute(u"i")) f.italic = pr->boolAttr(u"i", false);
            if (const QString* u = pr->attribute(u"u"))
                f.underline = *u == u"none" ? Underline::None : *u == u"dbl" ? Underline::Double : Underline::Single;
            if (const QString* strike = pr->attribute(u"strike")) f.strike = *strike != u"noStrike";
            if (auto fill = m_props.fillIn(*pr); fill && fill->kind == ShapeFill::Kind::Solid) out.color = fill->color;
            if (const XmlElement* e = drawingChild(*pr, u"latin")) latin = e->attr(u"typeface");
            if (const XmlElement* e = drawingChild(*pr, u"ea")) eastAsian = e->attr(u"typeface");
        }
        // Text beyond Latin takes the East Asian face; theme references (+mn-lt, +mj-ea, ...)
        // name the theme's fonts.
        bool wide = false;
        for (QChar c : text) wide = wide || c.unicode() > 0x2E7F;
        QString face = wide && !eastAsian.isEmpty() ? eastAsian : latin;
        if (face.isEmpty() || face.startsWith(u'+')) face = themeFace(face, wide);
        if (!face.isEmpty()) f.name = face;
        return out;
    }

    QString themeFace(const QString& reference, bool wide) const {
        if (!m_sources.theme) return {};
        const bool major = reference.startsWith(u"+mj") || (reference.isEmpty() && m_fontScheme == u"major");
        const ooxml::ThemeFonts& fonts = major ? m_sources.theme->major : m_sources.theme->minor;
        const bool eastAsian = reference.endsWith(u"-ea") || (reference.isEmpty() && wide);
        if (eastAsian) return !fonts.japanese.isEmpty() ? fonts.japanese : fonts.eastAsian;
        return fonts.latin;
    }

    const DrawingMLSources& m_sources;
    DrawingMLProperties m_props;
    mutable QString m_fontScheme;
};

}  // namespace

std::shared_ptr<const Shape> drawingMLShape(const XmlElement& element, const DrawingMLSources& sources) {
    return Reader(sources).read(element, 0);
}

}  // namespace pagrin::engine
