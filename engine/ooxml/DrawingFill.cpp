// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ooxml/DrawingFill.h"

#include <algorithm>
#include <cmath>

namespace pagrin::engine::ooxml {

namespace {

// Turns DrawingML fill, line and colour elements into RGB values and line widths in points.
// drawingLine finds a:ln and hands it to drawingFill, which takes the first fill element it knows
// and asks drawingColor for its colour. drawingColor reads a base colour, by way of schemeIndex
// and the theme or straight from the attributes, and passes it through modified for shade, tint
// and luminance. A missing element leaves the default result, so a fill that was not given stays
// distinct from an explicit none.
constexpr double kEmuPerPoint = 12700;

// ST_SchemeColorVal (ECMA-376 Part 1 §20.1.10) as an index of ThemeColors; tx1/bg1/tx2/bg2 name the dark and
// light pairs.
std::optional<size_t> schemeIndex(const QString& name) {
    // The numbers index ThemeColors directly in drawingColor, so that type needs at least twelve
    // entries in this order.
    static const std::pair<const char16_t*, size_t> kNames[] = {
        {u"dk1", 0},      {u"lt1", 1},      {u"dk2", 2},      {u"lt2", 3},      {u"tx1", 0},      {u"bg1", 1},
        {u"tx2", 2},      {u"bg2", 3},      {u"accent1", 4},  {u"accent2", 5},  {u"accent3", 6},  {u"accent4", 7},
        {u"accent5", 8},  {u"accent6", 9},  {u"hlink", 10},   {u"folHlink", 11},
    };
    for (const auto& [n, i] : kNames)
        if (name == QStringView(n)) return i;
    return std::nullopt;
}

uint32_t scaleChannels(uint32_t rgb, double factor, bool towardsWhite) {
    uint32_t out = 0;
    for (int shift : {16, 8, 0}) {
        const double c = ((rgb >> shift) & 0xFF) / 255.0;
        const double v = towardsWhite ? 1 - (1 - c) * factor : c * factor;
        out |= uint32_t(std::lround(std::clamp(v, 0.0, 1.0) * 255)) << shift;
    }
    return out;
}

// The percentage of a modifier's val (1/1000 of a percent).
double fraction(const XmlElement& e) { return e.doubleAttr(u"val", 100000) / 100000.0; }

// Shade and tint act at once, in document order, while lumMod and lumOff are gathered and applied
// together after the loop. With neither of those given, the HSL step is skipped and rgb comes back
// without a rounding trip.
uint32_t modified(uint32_t rgb, const XmlElement& colour) {
    double lumMod = 1, lumOff = 0;
    for (const XmlElement& m : colour.children) {
        if (m.ns != Ns::DrawingMain) continue;
        if (m.local == u"lumMod") lumMod = fraction(m);
        else if (m.local == u"lumOff") lumOff = fraction(m);
        else if (m.local == u"shade") rgb = scaleChannels(rgb, fraction(m), false);
        else if (m.local == u"tint") rgb = scaleChannels(rgb, fraction(m), true);
    }
    return lumMod != 1 || lumOff != 0 ? modulateLuminance(rgb, lumMod, lumOff) : rgb;
}

std::optional<uint32_t> hex(const QString& text) {
    bool ok = false;
    const uint32_t v = text.toUInt(&ok, 16);
    // The length check keeps a short value such as "FFF" from being read as 0x000FFF.
    return ok && text.size() == 6 ? std::optional<uint32_t>(v) : std::nullopt;
}

}  // namespace

std::optional<uint32_t> drawingColor(const XmlElement& parent, const ThemeColors& theme) {
    for (const XmlElement& c : parent.children) {
        if (c.ns != Ns::DrawingMain) continue;
        std::optional<uint32_t> base;
        if (c.local == u"srgbClr") {
            base = hex(c.attr(u"val"));
        } else if (c.local == u"schemeClr") {
            if (auto i = schemeIndex(c.attr(u"val"))) base = theme[*i];
        } else if (c.local == u"sysClr") {
            base = hex(c.attr(u"lastClr"));
            if (!base) base = c.attr(u"val") == u"window" ? 0xFFFFFF : 0x000000;
        } else if (c.local == u"prstClr") {
            base = c.attr(u"val") == u"white" ? 0xFFFFFF : 0x000000;
        } else if (c.local == u"scrgbClr") {
            const auto ch = [&](QStringView n) {
                // Clamping keeps a channel within 0..255, so the shifts below cannot spill into
                // its neighbour.
                return uint32_t(std::lround(std::clamp(c.doubleAttr(n, 0) / 100000.0, 0.0, 1.0) * 255));
            };
            base = (ch(u"r") << 16) | (ch(u"g") << 8) | ch(u"b");
        } else {
            continue;
        }
        if (base) return modified(*base, c);
        // The first known colour child decides: if it can't be read, later siblings are not tried.
        return std::nullopt;
    }
    return std::nullopt;
}

DrawnPaint drawingFill(const XmlElement* spPr, const ThemeColors& theme) {
    DrawnPaint out;
    if (!spPr) return out;
    for (const XmlElement& c : spPr->children) {
        if (c.ns != Ns::DrawingMain) continue;
        std::optional<uint32_t> rgb;
        if (c.local == u"noFill") {
            out.kind = DrawnPaint::Kind::None;
            return out;
        } else if (c.local == u"solidFill") {
            rgb = drawingColor(c, theme);
        } else if (c.local == u"gradFill") {
            if (const XmlElement* list = c.child(Ns::DrawingMain, u"gsLst"))
                if (const XmlElement* stop = list->child(Ns::DrawingMain, u"gs")) rgb = drawingColor(*stop, theme);
        } else if (c.local == u"pattFill") {
            if (const XmlElement* fg = c.child(Ns::DrawingMain, u"fgClr")) rgb = drawingColor(*fg, theme);
        } else {
            continue;
        }
        if (rgb) {
            out.kind = DrawnPaint::Kind::Solid;
            out.rgb = *rgb;
        }
        // A known fill whose colour could not be read ends the search too and leaves the kind
        // NotGiven.
        return out;
    }
    return out;
}

DrawnLine drawingLine(const XmlElement* spPr, const ThemeColors& theme) {
    DrawnLine out;
    const XmlElement* ln = spPr ? spPr->child(Ns::DrawingMain, u"ln") : nullptr;
    if (!ln) return out;
    if (const QString* w = ln->attribute(u"w")) {
        bool ok = false;
        const double emu = w->toDouble(&ok);
        // "inf" and "nan" convert without error, hence the finite check. A w of 9525 gives 0.75
        // points; a bad or negative w leaves width unset.
        if (ok && std::isfinite(emu) && emu >= 0) out.width = std::min(emu / kEmuPerPoint, 100.0);
    }
    // a:ln holds the same fill elements as a shape's properties, so drawingFill reads it
    // unchanged.
    out.paint = drawingFill(ln, theme);
    if (const XmlElement* dash = ln->child(Ns::DrawingMain, u"prstDash")) out.dashed = dash->attr(u"val") != u"solid";
    return out;
}

}  // namespace pagrin::engine::ooxml
