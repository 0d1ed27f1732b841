// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ooxml/Theme.h"

#include "engine/ooxml/XmlTree.h"

namespace pagrin::engine::ooxml {

namespace {
const XmlElement* find(const XmlElement& e, QStringView local) {
    if (e.is(Ns::DrawingMain, local)) return &e;
    for (const XmlElement& c : e.children)
        if (const XmlElement* f = find(c, local)) return f;
    return nullptr;
}

ThemeFonts readFonts(const XmlElement* e) {
    ThemeFonts f;
    if (!e) return f;
    for (const XmlElement& c : e->children) {
        if (c.is(Ns::DrawingMain, u"latin")) f.latin = c.attr(u"typeface");
        else if (c.is(Ns::DrawingMain, u"ea")) f.eastAsian = c.attr(u"typeface");
        else if (c.is(Ns::DrawingMain, u"font") && c.attr(u"script") == u"Jpan") f.japanese = c.attr(u"typeface");
    }
    return f;
}
}  // namespace

Result<Theme> parseTheme(std::span<const std::byte> bytes) {
    auto tree = parseXmlTree(bytes, QStringLiteral("theme"));
    if (!tree) return tree.status();
    Theme theme;
    static const QStringView names[12] = {u"dk1", u"lt1", u"dk2", u"lt2", u"accent1", u"accent2",
                                          u"accent3", u"accent4", u"accent5", u"accent6", u"hlink", u"folHlink"};
    if (const XmlElement* scheme = find(*tree, u"clrScheme")) {
        for (int i = 0; i < 12; ++i) {
            const XmlElement* slot = scheme->child(Ns::DrawingMain, names[i]);
            if (!slot || slot->children.empty()) continue;
            const XmlElement& c = slot->children.front();
            const QString value = c.is(Ns::DrawingMain, u"sysClr") ? c.attr(u"lastClr") : c.attr(u"val");
            bool ok = false;
            const uint32_t rgb = value.toUInt(&ok, 16);
            if (ok) theme.colors[size_t(i)] = rgb & 0xFFFFFF;
        }
    }
    if (const XmlElement* fonts = find(*tree, u"fontScheme")) {
        theme.major = readFonts(fonts->child(Ns::DrawingMain, u"majorFont"));
        theme.minor = readFonts(fonts->child(Ns::DrawingMain, u"minorFont"));
    }
    return theme;
}

}  // namespace pagrin::engine::ooxml
