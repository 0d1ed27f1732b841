// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/xls/XlsShapes.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ByteCursor.h"

namespace pagrin::engine {

namespace {

// Property ids of [MS-ODRAW] 2.3.
enum Prop : uint16_t {
    kRotation = 0x0004,
    kTextLeft = 0x0081,
    kTextTop = 0x0082,
    kTextRight = 0x0083,
    kTextBottom = 0x0084,
    kWrapText = 0x0085,
    kGtextUnicode = 0x00C0,
    kGtextSize = 0x00C3,
    kGtextFont = 0x00C5,
    kGtextBooleans = 0x00FF,
    kCropFromTop = 0x0100,
    kCropFromBottom = 0x0101,
    kCropFromLeft = 0x0102,
    kCropFromRight = 0x0103,
    kPictureTransparent = 0x0107,
    kBlipBooleans = 0x013F,
    kGeoLeft = 0x0140,
    kGeoTop = 0x0141,
    kGeoRight = 0x0142,
    kGeoBottom = 0x0143,
    kVertices = 0x0145,
    kSegmentInfo = 0x0146,
    kAdjustValue = 0x0147,  // adjustValue .. adjust10Value: 0x0147 .. 0x0150
    kFillColor = 0x0181,
    kFillOpacity = 0x0182,
    kFillBooleans = 0x01BF,
    kLineColor = 0x01C0,
    kLineOpacity = 0x01C1,
    kLineWidth = 0x01CB,
    kLineStyle = 0x01CD,
    kLineDashing = 0x01CE,
    kLineStartArrowhead = 0x01D0,
    kLineEndArrowhead = 0x01D1,
    kLineStartArrowWidth = 0x01D2,
    kLineStartArrowLength = 0x01D3,
    kLineEndArrowWidth = 0x01D4,
    kLineEndArrowLength = 0x01D5,
    kLineBooleans = 0x01FF,
    kShadowColor = 0x0201,
    kShadowOpacity = 0x0204,
    kShadowOffsetX = 0x0205,
    kShadowOffsetY = 0x0206,
    kShadowBooleans = 0x023F,
};

constexpr double kEmuPerPoint = 12700;
constexpr double kFixed = 65536.0;      // 16.16 fixed point
constexpr double kLegacyUnit = 21600;   // the coordinate space of the legacy shapes' adjust values
constexpr size_t kMaxVertices = 20000;  // a freeform with more is cut off
constexpr int kMaxGtextCharacters = 32767;  // the most the application's WordArt holds

std::optional<uint32_t> property(const biff::DrawingShape& s, uint16_t id) {
    const auto found = s.properties.find(id);
    if (found == s.properties.end()) return std::nullopt;
    return found->second;
}

uint32_t propertyOr(const biff::DrawingShape& s, uint16_t id, uint32_t fallback) {
    return property(s, id).value_or(fallback);
}

// A boolean of a Boolean Properties group: `bit` when its fUse bit (16 above) is set, else `fallback`.
bool flag(const biff::DrawingShape& s, uint16_t id, int bit, bool fallback) {
    const auto v = property(s, id);
    if (!v || !(*v & (1u << (bit + 16)))) return fallback;
    return *v & (1u << bit);
}

// An OfficeArtCOLORREF ([MS-ODRAW] 2.2.2): red, green, blue and a flag byte. A palette or
// scheme index names a colour of the workbook's palette; system colours take `system`.
ShapeColor colorOf(uint32_t ref, uint32_t system) {
    ShapeColor c;
    const uint8_t flags = uint8_t(ref >> 24);
    if (flags & 0x10) {  // fSysIndex
        c.rgb = system;
    } else if (flags & (0x01 | 0x08)) {  // fPaletteIndex, fSchemeIndex
        c.paletteIndex = uint16_t(ref & 0xFF);
    } else {
        c.rgb = ((ref & 0xFF) << 16) | (ref & 0xFF00) | ((ref >> 16) & 0xFF);
    }
    return c;
}

// MSOSPT ([MS-ODRAW] 2.4.24) as the DrawingML preset of the same outline.
QString presetOf(uint16_t type) {
    static const std::pair<uint16_t, const char*> presets[] = {
        {1, "rect"}, {2, "roundRect"}, {3, "ellipse"}, {4, "diamond"}, {5, "triangle"}, {6, "rtTriangle"},
        {7, "parallelogram"}, {8, "trapezoid"}, {9, "hexagon"}, {10, "octagon"}, {11, "plus"}, {12, "star5"},
        {13, "rightArrow"}, {15, "homePlate"}, {16, "cube"}, {19, "arc"}, {20, "line"}, {21, "plaque"}, {22, "can"},
        {23, "donut"}, {32, "straightConnector1"}, {33, "bentConnector2"}, {34, "bentConnector3"},
        {35, "bentConnector4"}, {36, "bentConnector5"}, {37, "curvedConnector2"}, {38, "curvedConnector3"},
        {39, "curvedConnector4"}, {40, "curvedConnector5"}, {41, "callout1"}, {42, "callout2"}, {43, "callout3"},
        {44, "accentCallout1"}, {45, "accentCallout2"}, {46, "accentCallout3"}, {47, "borderCallout1"},
        {48, "borderCallout2"}, {49, "borderCallout3"}, {50, "accentBorderCallout1"}, {51, "accentBorderCallout2"},
        {52, "accentBorderCallout3"}, {53, "ribbon"}, {54, "ribbon2"}, {55, "chevron"},
        {56, "pentagon"}, {57, "noSmoking"}, {58, "star8"}, {59, "star16"}, {60, "star32"}, {61, "wedgeRectCallout"},
        {62, "wedgeRoundRectCallout"}, {63, "wedgeEllipseCallout"}, {64, "wave"}, {65, "foldedCorner"},
        {66, "leftArrow"}, {67, "downArrow"}, {68, "upArrow"}, {69, "leftRightArrow"}, {70, "upDownArrow"},
        {71, "irregularSeal1"}, {72, "irregularSeal2"}, {73, "lightningBolt"}, {74, "heart"}, {75, "frame"},
        {76, "quadArrow"}, {77, "leftArrowCallout"}, {78, "rightArrowCallout"}, {79, "upArrowCallout"},
        {80, "downArrowCallout"}, {81, "leftRightArrowCallout"}, {82, "upDownArrowCallout"}, {83, "quadArrowCallout"},
        {84, "bevel"}, {85, "leftBracket"}, {86, "rightBracket"}, {87, "leftBrace"}, {88, "rightBrace"},
        {89, "leftUpArrow"}, {90, "bentUpArrow"}, {91, "bentArrow"}, {92, "star24"}, {93, "stripedRightArrow"},
        {94, "notchedRightArrow"}, {95, "blockArc"}, {96, "smileyFace"}, {97, "verticalScroll"},
        {98, "horizontalScroll"}, {99, "circularArrow"}, {101, "uturnArrow"}, {102, "curvedRightArrow"},
        {103, "curvedLeftArrow"}, {104, "curvedUpArrow"}, {105, "curvedDownArrow"}, {106, "cloudCallout"},
        {107, "ellipseRibbon"}, {108, "ellipseRibbon2"}, {109, "flowChartProcess"}, {110, "flowChartDecision"},
        {111, "flowChartInputOutput"}, {112, "flowChartPredefinedProcess"}, {113, "flowChartInternalStorage"},
        {114, "flowChartDocument"}, {115, "flowChartMultidocument"}, {116, "flowChartTerminator"},
        {117, "flowChartPreparation"}, {118, "flowChartManualInput"}, {119, "flowChartManualOperation"},
        {120, "flowChartConnector"}, {121, "flowChartPunchedCard"}, {122, "flowChartPunchedTape"},
        {123, "flowChartSummingJunction"}, {124, "flowChartOr"}, {125, "flowChartCollate"}, {126, "flowChartSort"},
        {127, "flowChartExtract"}, {128, "flowChartMerge"}, {129, "flowChartOfflineStorage"},
        {130, "flowChartOnlineStorage"}, {131, "flowChartMagneticTape"}, {132, "flowChartMagneticDisk"},
        {133, "flowChartMagneticDrum"}, {134, "flowChartDisplay"}, {135, "flowChartDelay"},
        {176, "flowChartAlternateProcess"}, {177, "flowChartOffpageConnector"}, {178, "callout1"},
        {179, "accentCallout1"}, {180, "borderCallout1"}, {181, "accentBorderCallout1"}, {182, "leftRightUpArrow"},
        {183, "sun"}, {184, "moon"}, {185, "bracketPair"}, {186, "bracePair"}, {187, "star4"}, {188, "doubleWave"},
        {189, "actionButtonBlank"}, {190, "actionButtonHome"}, {191, "actionButtonHelp"},
        {192, "actionButtonInformation"}, {193, "actionButtonForwardNext"}, {194, "actionButtonBackPrevious"},
        {195, "actionButtonEnd"}, {196, "actionButtonBeginning"}, {197, "actionButtonReturn"},
        {198, "actionButtonDocument"}, {199, "actionButtonSound"}, {200, "actionButtonMovie"}, {202, "rect"}};
    for (const auto& [t, name] : presets)
        if (t == type) return QString::fromLatin1(name);
    return QStringLiteral("rect");
}

QString number(double v) { return QString::number(std::lround(v)); }

ShapeGuide adjustGuide(const char* name, double value) {
    return {QString::fromLatin1(name), QStringLiteral("val ") + number(value)};
}

// How many points a line callout's leg has: one segment for callout1 and the right-angled
// callouts, two for callout2, three for callout3 and their accent and border forms.
int calloutLegPoints(uint16_t type) {
    if (type >= 41 && type <= 52) return 2 + (type - 41) % 3;
    return type >= 178 && type <= 181 ? 2 : 0;
}

// A line callout's leg: the legacy adjust values are its points (x, y in the 21600 space) from
// its far end to the box; the presets' adj1..adj8 are the same points from the box to the far
// end, y before x, in 100000ths of the shape. A point the file leaves out keeps the preset's
// default.
void convertCalloutLeg(const biff::DrawingShape& s, int points, ShapeGeometry& g) {
    static const char* const names[] = {"adj1", "adj2", "adj3", "adj4", "adj5", "adj6", "adj7", "adj8"};
    for (int k = 0; k < points; ++k) {
        const int legacy = points - 1 - k;
        const auto x = property(s, uint16_t(kAdjustValue + 2 * legacy));
        const auto y = property(s, uint16_t(kAdjustValue + 2 * legacy + 1));
        if (!x || !y) continue;
        g.adjust.push_back(adjustGuide(names[2 * k], int32_t(*y) * 100000.0 / kLegacyUnit));
        g.adjust.push_back(adjustGuide(names[2 * k + 1], int32_t(*x) * 100000.0 / kLegacyUnit));
    }
}

// The adjust values of the legacy shapes whose single adjust value is a length in the 21600
// space, as DrawingML's percentages.
void convertAdjust(const biff::DrawingShape& s, ShapeGeometry& g) {
    const auto adjust = [&](int i) { return property(s, uint16_t(kAdjustValue + i)); };
    if (const int points = calloutLegPoints(s.shapeType)) {
        convertCalloutLeg(s, points, g);
        return;
    }
    const QString& p = g.preset;
    if (p == u"roundRect" || p == u"triangle" || p == u"parallelogram" || p == u"trapezoid" || p == u"hexagon" ||
        p == u"octagon" || p == u"plus") {
        if (auto a = adjust(0)) g.adjust.push_back(adjustGuide("adj", int32_t(*a) * 100000.0 / kLegacyUnit));
    } else if (p == u"wedgeRectCallout" || p == u"wedgeRoundRectCallout" || p == u"wedgeEllipseCallout" ||
               p == u"cloudCallout") {
        // The tail's tip, from the centre.
        if (auto a = adjust(0))
            g.adjust.push_back(adjustGuide("adj1", (int32_t(*a) - kLegacyUnit / 2) * 100000.0 / kLegacyUnit));
        if (auto a = adjust(1))
            g.adjust.push_back(adjustGuide("adj2", (int32_t(*a) - kLegacyUnit / 2) * 100000.0 / kLegacyUnit));
    } else if (p == u"arc") {
        // Start and end angles in 16.16 degrees.
        const auto angle = [](uint32_t v) { return std::fmod(std::fmod(int32_t(v) / kFixed, 360.0) + 360.0, 360.0) * 60000; };
        if (auto a = adjust(0)) g.adjust.push_back(adjustGuide("adj1", angle(*a)));
        if (auto a = adjust(1)) g.adjust.push_back(adjustGuide("adj2", angle(*a)));
    }
}

// An IMsoArray ([MS-ODRAW] 2.2.51): its elements' bytes and each one's size.
std::vector<std::span<const std::byte>> arrayOf(const std::vector<std::byte>& data, size_t defaultSize) {
    std::vector<std::span<const std::byte>> out;
    ByteCursor in(data);
    const uint16_t count = in.readU16();
    in.readU16();  // nElemsAlloc
    const uint16_t cb = in.readU16();
    const size_t size = cb == 0xFFF0 ? defaultSize / 2 : cb;  // 0xFFF0: the short form
    if (!in.ok() || size == 0) return out;
    for (uint16_t i = 0; i < count && in.remaining() >= size; ++i) out.push_back(in.readBytes(size));
    return out;
}

// A freeform's vertices and segments ([MS-ODRAW] 2.3.6.1-2.3.6.2) as a path in its geo space.
void readFreeform(const biff::DrawingShape& s, ShapeGeometry& g) {
    const auto vertices = s.complexData.find(kVertices);
    if (vertices == s.complexData.end()) return;
    g.preset.clear();
    const double left = int32_t(propertyOr(s, kGeoLeft, 0));
    const double top = int32_t(propertyOr(s, kGeoTop, 0));
    ShapePath path;
    path.width = std::max(1.0, int32_t(propertyOr(s, kGeoRight, 21600)) - left);
    path.height = std::max(1.0, int32_t(propertyOr(s, kGeoBottom, 21600)) - top);
    std::vector<std::pair<QString, QString>> points;
    for (const auto& v : arrayOf(vertices->second, 8)) {
        if (points.size() >= kMaxVertices) break;
        ByteCursor in(v);
        const bool wide = v.size() >= 8;
        const double x = wide ? int32_t(in.readU32()) : int16_t(in.readU16());
        const double y = wide ? int32_t(in.readU32()) : int16_t(in.readU16());
        points.emplace_back(number(x - left), number(y - top));
    }
    using Op = ShapePathStep::Op;
    size_t next = 0;
    const auto take = [&](Op op, size_t n) {
        ShapePathStep step{op, {}};
        for (size_t i = 0; i < n && next < points.size(); ++i, ++next)
            step.args.insert(step.args.end(), {points[next].first, points[next].second});
        if (step.args.size() == 2 * n) path.steps.push_back(std::move(step));
    };
    const auto segments = s.complexData.find(kSegmentInfo);
    if (segments == s.complexData.end()) {
        // Without segments the vertices are one open line.
        take(Op::MoveTo, 1);
        while (next < points.size()) take(Op::LineTo, 1);
    } else {
        for (const auto& seg : arrayOf(segments->second, 4)) {
            if (next > points.size() || path.steps.size() >= kMaxVertices) break;
            ByteCursor in(seg);
            const uint16_t info = in.readU16();
            const unsigned type = info >> 13;
            const unsigned count = std::max(1u, info & 0x1FFFu);
            switch (type) {
                case 0: for (unsigned i = 0; i < count && next < points.size(); ++i) take(Op::LineTo, 1); break;
                case 1: for (unsigned i = 0; i < count && next < points.size(); ++i) take(Op::CubicTo, 3); break;
                case 2: take(Op::MoveTo, 1); break;
                case 3: path.steps.push_back({Op::Close, {}}); break;
                case 5:  // escapes: a few of them (noFill, noLine) change the path, none moves along it
                    if (((info >> 8) & 0x1F) == 0x0A) path.fill = ShapePath::Fill::None;
                    if (((info >> 8) & 0x1F) == 0x0B) path.stroke = false;
                    break;
                default: break;  // msopathEnd and client escapes
            }
        }
    }
    g.paths.push_back(std::move(path));
}

LineEnd lineEnd(const biff::DrawingShape& s, uint16_t kind, uint16_t width, uint16_t length) {
    LineEnd end;
    switch (propertyOr(s, kind, 0)) {
        case 1: end.kind = LineEnd::Kind::Triangle; break;
        case 2: end.kind = LineEnd::Kind::Stealth; break;
        case 3: end.kind = LineEnd::Kind::Diamond; break;
        case 4: end.kind = LineEnd::Kind::Oval; break;
        case 5: end.kind = LineEnd::Kind::Arrow; break;
        default: break;
    }
    const auto size = [](uint32_t v) {
        return v == 0 ? LineEnd::Size::Small : v >= 2 ? LineEnd::Size::Large : LineEnd::Size::Medium;
    };
    end.width = size(propertyOr(s, width, 1));
    end.length = size(propertyOr(s, length, 1));
    return end;
}

void readLine(const biff::DrawingShape& s, ShapeLine& line) {
    line.visible = flag(s, kLineBooleans, 3, true);  // fLine
    line.color = colorOf(propertyOr(s, kLineColor, 0x00000000), 0x000000);
    line.color.alpha = std::clamp(propertyOr(s, kLineOpacity, 0x10000) / kFixed, 0.0, 1.0);
    line.widthPt = std::clamp(propertyOr(s, kLineWidth, 9525) / kEmuPerPoint, 0.0, 1584.0);
    static constexpr ShapeLine::Compound compounds[] = {ShapeLine::Compound::Single, ShapeLine::Compound::Double,
                                                        ShapeLine::Compound::ThickThin, ShapeLine::Compound::ThinThick,
                                                        ShapeLine::Compound::Triple};
    line.compound = compounds[std::min<uint32_t>(propertyOr(s, kLineStyle, 0), 4)];
    using D = ShapeLine::Dash;
    static constexpr D dashes[] = {D::Solid, D::SysDash, D::SysDot, D::DashDot, D::LongDashDotDot, D::Dot,
                                   D::Dash, D::LongDash, D::DashDot, D::LongDashDot, D::LongDashDotDot};
    line.dash = dashes[std::min<uint32_t>(propertyOr(s, kLineDashing, 0), 10)];
    line.head = lineEnd(s, kLineStartArrowhead, kLineStartArrowWidth, kLineStartArrowLength);
    line.tail = lineEnd(s, kLineEndArrowhead, kLineEndArrowWidth, kLineEndArrowLength);
}

// A 16.16 fixed-point share, kept to a range where it still means something.
double fixedShare(const biff::DrawingShape& s, uint16_t id) {
    return std::clamp(int32_t(propertyOr(s, id, 0)) / kFixed, -10000.0, 1.0);
}

// The Blip properties ([MS-ODRAW] 2.3.23): crop shares of the picture's own size, a colour made
// transparent (none when ~0), grey and black-and-white display.
PictureLook pictureLookOf(const biff::DrawingShape& s) {
    PictureLook look;
    look.cropTop = fixedShare(s, kCropFromTop);
    look.cropBottom = fixedShare(s, kCropFromBottom);
    look.cropLeft = fixedShare(s, kCropFromLeft);
    look.cropRight = fixedShare(s, kCropFromRight);
    if (const auto clear = property(s, kPictureTransparent); clear && *clear != 0xFFFFFFFF) {
        const ShapeColor c = colorOf(*clear, 0xFFFFFF);
        if (!c.paletteIndex) look.clearRgb = c.rgb;
    }
    if (flag(s, kBlipBooleans, 1, false)) look.mode = PictureLook::Mode::BlackWhite;  // fPictureBiLevel
    else if (flag(s, kBlipBooleans, 2, false)) look.mode = PictureLook::Mode::Gray;   // fPictureGray
    return look;
}

// The Shadow Style properties ([MS-ODRAW] 2.3.13): fShadow, its colour (grey by default), opacity
// and offset (EMU, 2 pt right and down by default). Every shadow type is drawn as an offset one.
std::optional<ShapeShadow> shadowOf(const biff::DrawingShape& s) {
    if (!flag(s, kShadowBooleans, 1, false)) return std::nullopt;
    ShapeShadow shadow;
    shadow.color = colorOf(propertyOr(s, kShadowColor, 0x00808080), 0x808080);
    shadow.color.alpha = std::clamp(propertyOr(s, kShadowOpacity, 0x10000) / kFixed, 0.0, 1.0);
    shadow.dx = int32_t(propertyOr(s, kShadowOffsetX, 25400)) / kEmuPerPoint;
    shadow.dy = int32_t(propertyOr(s, kShadowOffsetY, 25400)) / kEmuPerPoint;
    return shadow;
}

// A UTF-16 string of complex property data, up to its terminating zero.
QString complexString(const biff::DrawingShape& s, uint16_t id) {
    const auto found = s.complexData.find(id);
    if (found == s.complexData.end()) return {};
    const auto& bytes = found->second;
    QString out;
    for (size_t i = 0; i + 1 < bytes.size() && out.size() < kMaxGtextCharacters; i += 2) {
        const char16_t c = char16_t(std::to_integer<uint16_t>(bytes[i]) | std::to_integer<uint16_t>(bytes[i + 1]) << 8);
        if (c == 0) break;
        out.append(QChar(c));
    }
    return out;
}

// MSOSPT's text effects: msosptTextSimple .. msosptTextOnRing (24-31) and msosptTextPlainText ..
// msosptTextCanDown (136-175).
bool isTextEffect(uint16_t type) { return (type >= 24 && type <= 31) || (type >= 136 && type <= 175); }

// WordArt ([MS-ODRAW] 2.3.22 Geometry Text): gtextUNICODE in gtextFont at gtextSize (16.16 pt,
// 36 by default), bold, italic, underline and strike-through from the Geometry Text Boolean
// Properties, stretched with gtextFStretch. A text effect without gtextUNICODE takes the text
// of its TXO in its first run's font, stretched (LibreOffice writes its fontwork so).
std::optional<ShapeTextArt> textArtOf(const biff::DrawingShape& s, const biff::TextObject* txo) {
    ShapeTextArt art;
    art.run.text = complexString(s, kGtextUnicode);
    if (!art.run.text.isEmpty()) {
        Font& f = art.run.font;
        if (const QString face = complexString(s, kGtextFont); !face.isEmpty()) f.name = face;
        const double points = std::clamp(int32_t(propertyOr(s, kGtextSize, 36u << 16)) / kFixed, 1.0, 3000.0);
        f.heightTwips = uint16_t(std::lround(points * 20));
        f.weight = flag(s, kGtextBooleans, 5, false) ? 700 : 400;
        f.italic = flag(s, kGtextBooleans, 4, false);
        f.underline = flag(s, kGtextBooleans, 3, false) ? Underline::Single : Underline::None;
        f.strike = flag(s, kGtextBooleans, 0, false);
        art.stretch = flag(s, kGtextBooleans, 10, false);
        return art;
    }
    if (!isTextEffect(s.shapeType) || !txo || txo->text.isEmpty()) return std::nullopt;
    art.run.text = txo->text.left(kMaxGtextCharacters);
    art.run.workbookFont = txo->runs.empty() || txo->runs.front().position > 0 ? uint16_t(0) : txo->runs.front().font;
    art.stretch = true;
    return art;
}

ShapeText textOf(const biff::DrawingShape& s, const biff::TextObject& txo) {
    ShapeText out;
    const auto inset = [&](uint16_t id, uint32_t fallback) {
        return std::clamp(int32_t(propertyOr(s, id, fallback)) / kEmuPerPoint, 0.0, 1584.0);
    };
    out.left = inset(kTextLeft, 91440);
    out.top = inset(kTextTop, 45720);
    out.right = inset(kTextRight, 91440);
    out.bottom = inset(kTextBottom, 45720);
    out.wrap = propertyOr(s, kWrapText, 0) != 2;  // 2: wrapNone
    out.anchor = txo.vAlignment == 2 ? ShapeText::Anchor::Middle
                 : txo.vAlignment == 3 ? ShapeText::Anchor::Bottom
                                       : ShapeText::Anchor::Top;
    static constexpr ShapeText::Direction directions[] = {ShapeText::Direction::Horizontal, ShapeText::Direction::Stacked,
                                                          ShapeText::Direction::Up, ShapeText::Direction::Down};
    out.direction = directions[std::min<uint8_t>(txo.rotation, 3)];
    ShapeParagraph::Align align = ShapeParagraph::Align::Left;
    if (txo.hAlignment == 2) align = ShapeParagraph::Align::Center;
    else if (txo.hAlignment == 3) align = ShapeParagraph::Align::Right;
    else if (txo.hAlignment == 4 || txo.hAlignment == 7) align = ShapeParagraph::Align::Justify;

    // Runs change font at their positions; paragraphs end at line feeds.
    out.paragraphs.push_back({align, {}});
    const QString& text = txo.text;
    size_t run = 0;
    std::optional<uint16_t> font = uint16_t(0);
    int start = 0;
    const auto flush = [&](int end) {
        if (end > start) out.paragraphs.back().runs.push_back({text.mid(start, end - start), font, {}, std::nullopt});
        start = end;
    };
    for (int i = 0; i <= text.size(); ++i) {
        while (run < txo.runs.size() && txo.runs[run].position <= i) {
            flush(i);
            font = txo.runs[run++].font;
        }
        if (i == text.size()) break;
        if (text[i] == u'\n') {
            flush(i);
            start = i + 1;
            if (out.paragraphs.back().runs.empty()) out.paragraphs.back().runs.push_back({QString(), font, {}, std::nullopt});
            out.paragraphs.push_back({align, {}});
        }
    }
    flush(int(text.size()));
    for (ShapeParagraph& p : out.paragraphs)
        for (ShapeTextRun& r : p.runs) r.text.remove(u'\r');
    return out;
}

}  // namespace

std::shared_ptr<Shape> officeArtShape(const biff::DrawingShape& s, const biff::TextObject* text) {
    auto out = std::make_shared<Shape>();
    out->isGroup = s.isGroup;
    out->hidden = s.hidden;
    out->flipH = s.flipH;
    out->flipV = s.flipV;
    out->rotation = std::fmod(int32_t(propertyOr(s, kRotation, 0)) / kFixed, 360.0);
    if (s.childAnchor) {
        const auto& r = *s.childAnchor;
        out->bounds = QRectF(QPointF(r[0], r[1]), QPointF(r[2], r[3])).normalized();
    }
    if (s.groupSpace) {
        const auto& r = *s.groupSpace;
        out->childSpace = QRectF(QPointF(r[0], r[1]), QPointF(r[2], r[3])).normalized();
    }
    if (s.isGroup) return out;
    out->shadow = shadowOf(s);
    // pib counts the workbook's blip store from 1.
    if (s.blipId && *s.blipId > 0 && s.shapeType == 75) {
        out->picture = size_t(*s.blipId - 1);
        out->pictureLook = pictureLookOf(s);
        return out;
    }
    out->geometry.preset = presetOf(s.shapeType);
    convertAdjust(s, out->geometry);
    if (s.shapeType == 0) readFreeform(s, out->geometry);
    out->fill.kind = flag(s, kFillBooleans, 4, true) ? ShapeFill::Kind::Solid : ShapeFill::Kind::None;  // fFilled
    out->fill.color = colorOf(propertyOr(s, kFillColor, 0x00FFFFFF), 0xFFFFFF);
    out->fill.color.alpha = std::clamp(propertyOr(s, kFillOpacity, 0x10000) / kFixed, 0.0, 1.0);
    readLine(s, out->line);
    out->textArt = textArtOf(s, text);
    if (text && !text->text.isEmpty() && !out->textArt) out->text = textOf(s, *text);
    return out;
}

}  // namespace pagrin::engine

namespace pagrin::engine {

void attachOfficeArtShapes(std::span<SheetDrawing> drawings, std::span<const biff::DrawingShape> shapes,
                           const std::map<uint32_t, biff::TextObject>& texts) {
    const size_t count = std::min(drawings.size(), shapes.size());
    std::vector<std::shared_ptr<Shape>> built(count);
    for (size_t i = 0; i < count; ++i) {
        const DrawingKind kind = drawings[i].kind;
        if (kind != DrawingKind::Shape && kind != DrawingKind::Group && kind != DrawingKind::Picture) continue;
        const auto text = texts.find(drawings[i].objectId);
        built[i] = officeArtShape(shapes[i], text != texts.end() ? &text->second : nullptr);
        // A group whose own shape the walk did not find first still draws only its members.
        if (kind == DrawingKind::Group) built[i]->isGroup = true;
    }
    for (size_t i = 0; i < count; ++i) {
        const auto parent = shapes[i].parent;
        // A group shape comes before its members; anything else is not a member.
        if (!built[i] || !parent || *parent >= i || !built[*parent] || !built[*parent]->isGroup) continue;
        built[*parent]->members.push_back(built[i]);
    }
    // A picture draws as a shape (crop, look, shadow, turn) where it is one; others keep
    // drawing their blip alone.
    for (size_t i = 0; i < count; ++i)
        if (built[i] && (drawings[i].kind != DrawingKind::Picture || built[i]->picture)) drawings[i].shape = built[i];
}

}  // namespace pagrin::engine
