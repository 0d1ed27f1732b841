// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/xlsx/DrawingMLProperties.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace pagrin::engine {

using ooxml::Ns;
using ooxml::XmlElement;

namespace {

// 914400 EMU per inch over 72 points per inch, so a length of 9525 EMU is 0.75 pt.
constexpr double kEmuPerPoint = 12700;
constexpr double kPercent = 100000.0;  // ST_Percentage and ST_PositiveFixedPercentage count 1000ths of a percent
// A freeform with more steps than this is cut off: real ones have hundreds.
constexpr size_t kMaxPathSteps = 20000;

// Callers either test the result for null or hand it straight to colorIn or guidesIn, which both
// accept null.
const XmlElement* childIn(const XmlElement& parent, QStringView local) { return parent.child(Ns::DrawingMain, local); }

// The scheme colour names of ECMA-376 Part 1 §20.1.10.54 by their slot in the theme's
// clrScheme (dk1, lt1, dk2, lt2, accent1..6, hlink, folHlink); tx/bg name the same slots.
int schemeSlot(const QString& name) {
    // The order is the contract here: colorIn uses the index found as the position in the theme's
    // colour array, so an entry may not move.
    static const char* const names[] = {"dk1", "lt1", "dk2", "lt2", "accent1", "accent2", "accent3",
                                        "accent4", "accent5", "accent6", "hlink", "folHlink"};
    for (int i = 0; i < 12; ++i)
        if (name == QLatin1String(names[i])) return i;
    if (name == u"tx1") return 0;
    if (name == u"bg1") return 1;
    if (name == u"tx2") return 2;
    if (name == u"bg2") return 3;
    // This is also where "phClr" ends up when colorIn has no placeholder for it; colorIn turns -1
    // into black.
    return -1;
}

uint32_t presetColor(const QString& name) {
    static const std::pair<const char*, uint32_t> colors[] = {
        {"black", 0x000000}, {"white", 0xFFFFFF}, {"red", 0xFF0000}, {"green", 0x008000}, {"blue", 0x0000FF},
        {"yellow", 0xFFFF00}, {"cyan", 0x00FFFF}, {"magenta", 0xFF00FF}, {"gray", 0x808080}, {"orange", 0xFFA500}};
    for (const auto& [n, rgb] : colors)
        if (name == QLatin1String(n)) return rgb;
    // A name outside the table becomes black, not an error, so the caller still gets a colour to
    // transform.
    return 0;
}

using Rgb = std::array<double, 3>;  // 0..1

Rgb channels(uint32_t rgb) { return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0}; }

// The inverse of channels(). The clamp matters because transforms can push a channel past 1, and a
// value above 255 would spill into the neighbouring channel's bits. 0.5 becomes 127.5 and rounds
// to 128.
uint32_t packed(const Rgb& c) {
    uint32_t out = 0;
    for (double v : c) out = (out << 8) | uint32_t(std::lround(std::clamp(v, 0.0, 1.0) * 255));
    return out;
}

// The luminance change of lumMod and lumOff, in the HSL model they are defined in.
Rgb withLuminance(const Rgb& c, double mod, double off) {
    const double hi = std::max({c[0], c[1], c[2]});
    const double lo = std::min({c[0], c[1], c[2]});
    const double l = (hi + lo) / 2;
    const double d = hi - lo;
    // Greys have no spread between channels and get saturation 0 without dividing; for pure black
    // or white the quotient would be 0/0.
    const double s = d == 0 ? 0 : d / (1 - std::abs(2 * l - 1));
    double h = 0;  // in sixths of a turn
    if (d > 0) {
        // Adding 6 before fmod keeps the hue non-negative: a red with more blue than green may
        // give -0.5, which becomes 5.5 and falls in the last sector below.
        if (hi == c[0]) h = std::fmod((c[1] - c[2]) / d + 6, 6);
        else if (hi == c[1]) h = (c[2] - c[0]) / d + 2;
        else h = (c[0] - c[1]) / d + 4;
    }
    // Hue and saturation stay, only lightness moves. Pure red with mod 0.75 has l = 0.5 and s = 1,
    // so nl = 0.375, chroma = 0.75 and m = 0, which gives (0.75, 0, 0), packed as BF0000. Black
    // with off 0.35 has no chroma, so m alone makes the grey 595959.
    const double nl = std::clamp(l * mod + off, 0.0, 1.0);
    const double chroma = (1 - std::abs(2 * nl - 1)) * s;
    const double x = chroma * (1 - std::abs(std::fmod(h, 2) - 1));
    const double m = nl - chroma / 2;
    Rgb out{};
    switch (int(h) % 6) {
        case 0: out = {chroma, x, 0}; break;
        case 1: out = {x, chroma, 0}; break;
        case 2: out = {0, chroma, x}; break;
        case 3: out = {0, x, chroma}; break;
        case 4: out = {x, 0, chroma}; break;
        default: out = {chroma, 0, x}; break;
    }
    // The sector gives channels that start at zero; the same m on all three lifts them to the
    // wanted lightness without changing the hue.
    for (double& v : out) v += m;
    return out;
}

// The colour transforms of §20.1.2.3 that change what prints.
void transform(const XmlElement& color, ShapeColor& out) {
    // The colour stays in floating point through the whole list and is rounded once at the end, so
    // a chain such as lumMod then lumOff does not gather rounding errors. Children apply in
    // document order, and swapping them can change the result.
    Rgb c = channels(out.rgb);
    for (const XmlElement& t : color.children) {
        const double v = t.doubleAttr(u"val", kPercent) / kPercent;
        if (t.local == u"alpha") {
            out.alpha = std::clamp(v, 0.0, 1.0);
        } else if (t.local == u"lumMod") {
            c = withLuminance(c, v, 0);
        } else if (t.local == u"lumOff") {
            c = withLuminance(c, 1, v);
        } else if (t.local == u"tint") {  // toward white
            // The value is the share of the colour that is kept: at 0.4 a channel of 0 becomes
            // 0.6, at 1 nothing changes and at 0 the result is white.
            for (double& x : c) x = 1 - (1 - x) * v;
        } else if (t.local == u"shade") {  // toward black
            for (double& x : c) x *= v;
        }
    }
    out.rgb = packed(c);
}

// The sys forms of dash-dot and dash-dot-dot fold into DashDot and LongDashDotDot. An empty or
// unknown value is a solid line.
ShapeLine::Dash dashOf(const QString& v) {
    if (v == u"dot" || v == u"sysDot") return v == u"dot" ? ShapeLine::Dash::Dot : ShapeLine::Dash::SysDot;
    if (v == u"dash") return ShapeLine::Dash::Dash;
    if (v == u"sysDash") return ShapeLine::Dash::SysDash;
    if (v == u"dashDot" || v == u"sysDashDot") return ShapeLine::Dash::DashDot;
    if (v == u"lgDash") return ShapeLine::Dash::LongDash;
    if (v == u"lgDashDot") return ShapeLine::Dash::LongDashDot;
    if (v == u"lgDashDotDot" || v == u"sysDashDotDot") return ShapeLine::Dash::LongDashDotDot;
    return ShapeLine::Dash::Solid;
}

LineEnd::Size sizeOf(const QString& v) {
    if (v == u"sm") return LineEnd::Size::Small;
    if (v == u"lg") return LineEnd::Size::Large;
    return LineEnd::Size::Medium;
}

// A missing or unknown type leaves the kind LineEnd starts with, while missing sizes come out as
// Medium through sizeOf.
LineEnd endOf(const XmlElement& e) {
    LineEnd end;
    const QString type = e.attr(u"type");
    if (type == u"triangle") end.kind = LineEnd::Kind::Triangle;
    else if (type == u"stealth") end.kind = LineEnd::Kind::Stealth;
    else if (type == u"diamond") end.kind = LineEnd::Kind::Diamond;
    else if (type == u"oval") end.kind = LineEnd::Kind::Oval;
    else if (type == u"arrow") end.kind = LineEnd::Kind::Arrow;
    end.width = sizeOf(e.attr(u"w"));
    end.length = sizeOf(e.attr(u"len"));
    return end;
}

// Formulas are kept as text and in file order; the order counts because a guide's formula can
// refer to guides defined before it. A null list is an empty one.
std::vector<ShapeGuide> guidesIn(const XmlElement* list) {
    std::vector<ShapeGuide> out;
    if (!list) return out;
    for (const XmlElement& gd : list->children)
        if (gd.is(Ns::DrawingMain, u"gd")) out.push_back({gd.attr(u"name"), gd.attr(u"fmla")});
    return out;
}

ShapePath::Fill pathFillOf(const QString& v) {
    if (v == u"none") return ShapePath::Fill::None;
    if (v == u"lighten") return ShapePath::Fill::Lighten;
    if (v == u"lightenLess") return ShapePath::Fill::LightenLess;
    if (v == u"darken") return ShapePath::Fill::Darken;
    if (v == u"darkenLess") return ShapePath::Fill::DarkenLess;
    return ShapePath::Fill::Norm;
}

// The budget is passed by reference and shared by all paths of a shape, so many short paths are
// limited just like one long path. Unknown elements are skipped without using it up.
void readSteps(const XmlElement& path, ShapePath& out, size_t& budget) {
    using Op = ShapePathStep::Op;
    for (const XmlElement& s : path.children) {
        if (budget == 0) return;
        ShapePathStep step;
        if (s.local == u"moveTo") step.op = Op::MoveTo;
        else if (s.local == u"lnTo") step.op = Op::LineTo;
        else if (s.local == u"quadBezTo") step.op = Op::QuadTo;
        else if (s.local == u"cubicBezTo") step.op = Op::CubicTo;
        else if (s.local == u"arcTo") step.op = Op::ArcTo;
        else if (s.local == u"close") step.op = Op::Close;
        else continue;
        if (step.op == Op::ArcTo) {
            // The arguments are read by position: radii first, then start and swing angle. They
            // stay strings because each may be a guide's name instead of a number.
            step.args = {s.attr(u"wR"), s.attr(u"hR"), s.attr(u"stAng"), s.attr(u"swAng")};
        } else {
            // Points are flattened to x, y, x, y, so a well-formed cubicBezTo has six arguments
            // and a close has none. The count is not checked here.
            for (const XmlElement& pt : s.children)
                if (pt.local == u"pt") step.args.insert(step.args.end(), {pt.attr(u"x"), pt.attr(u"y")});
        }
        out.steps.push_back(std::move(step));
        --budget;
    }
}

}  // namespace

// The first child that is a known colour element decides, and others are skipped. Nullopt means no
// colour was given, which callers keep apart from black. `placeholder` is what "phClr" stands for.
std::optional<ShapeColor> DrawingMLProperties::colorIn(const XmlElement* holder, const ShapeColor* placeholder) const {
    if (!holder) return std::nullopt;
    for (const XmlElement& c : holder->children) {
        if (c.ns != Ns::DrawingMain) continue;
        ShapeColor out;
        if (c.local == u"srgbClr") {
            // toUInt yields 0 for text that is not hexadecimal, so a bad value reads as black.
            out.rgb = c.attr(u"val").toUInt(nullptr, 16) & 0xFFFFFF;
        } else if (c.local == u"sysClr") {
            out.rgb = c.attr(u"lastClr").toUInt(nullptr, 16) & 0xFFFFFF;
            // Without the stored lastClr the system colour is settled by name: white for "window",
            // black for the rest.
            if (!c.attribute(u"lastClr")) out.rgb = c.attr(u"val") == u"window" ? 0xFFFFFF : 0;
        } else if (c.local == u"schemeClr") {
            const QString name = c.attr(u"val");
            if (name == u"phClr" && placeholder) {
                // The copy takes the placeholder's alpha too; the transforms under this schemeClr
                // are then applied on top of it.
                out = *placeholder;
            } else {
                const int slot = schemeSlot(name);
                out.rgb = slot >= 0 && m_theme ? m_theme->colors[size_t(slot)] : 0;
            }
        } else if (c.local == u"prstClr") {
            out.rgb = presetColor(c.attr(u"val"));
        } else if (c.local == u"scrgbClr") {
            // 100000 is a full channel, so 50000 is 0.5 and ends up as 128.
            const auto part = [&](QStringView n) { return std::clamp(c.doubleAttr(n, 0) / kPercent, 0.0, 1.0); };
            out.rgb = packed({part(u"r"), part(u"g"), part(u"b")});
        } else {
            continue;
        }
        transform(c, out);
        return out;
    }
    return std::nullopt;
}

// Nullopt means the parent names no fill, while a returned Kind::None is an explicit noFill.
// readLine depends on the difference.
std::optional<ShapeFill> DrawingMLProperties::fillIn(const XmlElement& parent, const ShapeColor* placeholder) const {
    for (const XmlElement& f : parent.children) {
        if (f.ns != Ns::DrawingMain) continue;
        ShapeFill fill;
        if (f.local == u"noFill") {
            fill.kind = ShapeFill::Kind::None;
            return fill;
        }
        std::optional<ShapeColor> color;
        if (f.local == u"solidFill") {
            color = colorIn(&f, placeholder);
        } else if (f.local == u"gradFill") {
            // A gradient prints in its first stop's colour.
            if (const XmlElement* stops = childIn(f, u"gsLst"))
                if (const XmlElement* first = childIn(*stops, u"gs")) color = colorIn(first, placeholder);
        } else if (f.local == u"pattFill") {
            color = colorIn(childIn(f, u"fgClr"), placeholder);
        } else {
            continue;
        }
        // A fill whose colour cannot be read still ends the search and keeps ShapeFill's default
        // colour.
        if (color) fill.color = *color;
        return fill;
    }
    return std::nullopt;
}

// Only what `ln` states is overwritten, so `line` may already hold inherited values and they
// survive where the element is silent.
void DrawingMLProperties::readLine(const XmlElement& ln, ShapeLine& line, const ShapeColor* placeholder) const {
    // The upper bound of 1584 pt is 20116800 EMU, the largest line width the schema allows.
    if (const QString* w = ln.attribute(u"w")) line.widthPt = std::clamp(w->toDouble() / kEmuPerPoint, 0.0, 1584.0);
    const QString cmpd = ln.attr(u"cmpd");
    if (cmpd == u"dbl") line.compound = ShapeLine::Compound::Double;
    else if (cmpd == u"thickThin") line.compound = ShapeLine::Compound::ThickThin;
    else if (cmpd == u"thinThick") line.compound = ShapeLine::Compound::ThinThick;
    else if (cmpd == u"tri") line.compound = ShapeLine::Compound::Triple;
    else if (cmpd == u"sng") line.compound = ShapeLine::Compound::Single;
    if (auto fill = fillIn(ln, placeholder)) {
        line.visible = fill->kind != ShapeFill::Kind::None;
        // A noFill hides the line but leaves its earlier colour in place.
        if (line.visible) line.color = fill->color;
    }
    if (const XmlElement* dash = childIn(ln, u"prstDash")) line.dash = dashOf(dash->attr(u"val"));
    if (const XmlElement* head = childIn(ln, u"headEnd")) line.head = endOf(*head);
    if (const XmlElement* tail = childIn(ln, u"tailEnd")) line.tail = endOf(*tail);
}

PictureLook DrawingMLProperties::pictureLookIn(const XmlElement& blipFill) const {
    PictureLook look;
    // Shares of the picture's size (ST_Percentage); negative ones leave room (§20.1.8.55).
    const auto share = [](const XmlElement& e, QStringView name) {
        // A value of 25000 crops a quarter of that side.
        return std::clamp(e.doubleAttr(name, 0) / kPercent, -10000.0, 1.0);
    };
    if (const XmlElement* crop = childIn(blipFill, u"srcRect")) {
        look.cropLeft = share(*crop, u"l");
        look.cropTop = share(*crop, u"t");
        look.cropRight = share(*crop, u"r");
        look.cropBottom = share(*crop, u"b");
    }
    const XmlElement* blip = childIn(blipFill, u"blip");
    if (!blip) return look;
    for (const XmlElement& effect : blip->children) {
        if (effect.ns != Ns::DrawingMain) continue;
        if (effect.local == u"alphaModFix") {
            look.alpha = std::clamp(effect.doubleAttr(u"amt", kPercent) / kPercent, 0.0, 1.0);
        } else if (effect.local == u"grayscl") {
            // Gray and BlackWhite share one field, so when both effects are present the later one
            // wins.
            look.mode = PictureLook::Mode::Gray;
        } else if (effect.local == u"biLevel") {
            look.mode = PictureLook::Mode::BlackWhite;
        } else if (effect.local == u"clrChange") {
            // The application's transparent colour: clrFrom becomes clrTo with no opacity.
            const auto from = colorIn(childIn(effect, u"clrFrom"));
            const auto to = colorIn(childIn(effect, u"clrTo"));
            // A missing clrTo counts as transparent. One with an alpha child of 0 passes the test
            // because colorIn has already applied that transform.
            if (from && !from->paletteIndex && (!to || to->alpha < 0.5)) look.clearRgb = from->rgb;
        }
    }
    return look;
}

std::optional<ShapeShadow> DrawingMLProperties::shadowIn(const XmlElement& spPr) const {
    const XmlElement* effects = childIn(spPr, u"effectLst");
    const XmlElement* outer = effects ? childIn(*effects, u"outerShdw") : nullptr;
    if (!outer) return std::nullopt;
    ShapeShadow shadow;
    // The default colour of a shadow is black (§20.1.8.49); dist in EMU, dir in 60000ths of a
    // degree clockwise from the right.
    shadow.color = colorIn(outer).value_or(ShapeColor{0x000000, std::nullopt, 1.0});
    const double distance = std::clamp(outer->doubleAttr(u"dist", 0) / kEmuPerPoint, 0.0, 10000.0);
    // For dist 38100 (3 pt) and dir 5400000 the angle is 90 degrees, giving dx near 0 and dy = 3:
    // straight down, since y grows downward.
    const double angle = outer->doubleAttr(u"dir", 0) / 60000.0 * M_PI / 180.0;
    // An infinite or NaN angle would make both offsets NaN, so the shadow is dropped.
    if (!std::isfinite(angle)) return std::nullopt;
    shadow.dx = distance * std::cos(angle);
    shadow.dy = distance * std::sin(angle);
    return shadow;
}

// A prstGeom wins over a custGeom, and with neither `geometry` is left as it came.
void DrawingMLProperties::readGeometry(const XmlElement& spPr, ShapeGeometry& geometry) {
    if (const XmlElement* preset = childIn(spPr, u"prstGeom")) {
        geometry.preset = preset->attr(u"prst");
        if (geometry.preset.isEmpty()) geometry.preset = QStringLiteral("rect");
        geometry.adjust = guidesIn(childIn(*preset, u"avLst"));
        return;
    }
    const XmlElement* custom = childIn(spPr, u"custGeom");
    if (!custom) return;
    // An empty preset marks a shape drawn from its own paths, as in the .xls reader's
    // readFreeform.
    geometry.preset.clear();
    geometry.adjust = guidesIn(childIn(*custom, u"avLst"));
    geometry.guides = guidesIn(childIn(*custom, u"gdLst"));
    size_t budget = kMaxPathSteps;
    if (const XmlElement* paths = childIn(*custom, u"pathLst"))
        for (const XmlElement& p : paths->children) {
            if (!p.is(Ns::DrawingMain, u"path") || budget == 0) continue;
            ShapePath path;
            // A negative size is treated like a missing one and becomes 0.
            path.width = std::max(0.0, p.doubleAttr(u"w", 0));
            path.height = std::max(0.0, p.doubleAttr(u"h", 0));
            path.fill = pathFillOf(p.attr(u"fill"));
            path.stroke = p.boolAttr(u"stroke", true);
            readSteps(p, path, budget);
            // A path cut short by the budget is still added with the steps read so far; the paths
            // after it are skipped.
            geometry.paths.push_back(std::move(path));
        }
}

}  // namespace pagrin::engine
