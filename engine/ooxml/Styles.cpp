// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ooxml/Styles.h"

#include "engine/ooxml/FontProperties.h"
#include "engine/ooxml/XmlTree.h"

namespace pagrin::engine::ooxml {

namespace {

// Turns the tree of a styles part into the flat lists of a Styles object. parseStyles walks the
// root's lists with readList, which hands each entry to the reader for its kind. Fonts, and colors
// wherever they occur, are read by shared helpers that ask for attributes through a lookup
// function, and this adapter supplies one for a tree element. Entries refer to each other by
// position, so list order must be kept; the indices are stored unchecked, and defaultFont tests
// the ones it follows.
AttributeLookup lookupOf(const XmlElement& e) {
    // The values are kept alive for the callback's caller: each lookup returns a pointer into a
    // buffer that lives as long as the lookup object.
    auto cache = std::make_shared<std::vector<QByteArray>>();
    // The element is captured by reference, so the lookup must not outlive the tree. Copies of it
    // share one cache. When the vector grows, the QByteArrays move but their heap characters stay
    // put, so pointers returned earlier remain valid.
    return [&e, cache](std::string_view name) -> const char* {
        const QString* v = e.attribute(QString::fromUtf8(name.data(), qsizetype(name.size())));
        // Null means the attribute is missing; an empty value gives a pointer to "".
        if (!v) return nullptr;
        cache->push_back(v->toUtf8());
        return cache->back().constData();
    };
}

Color colorOf(const XmlElement* e) { return e ? readColor(lookupOf(*e)) : Color{}; }

Font readFont(const XmlElement& e) {
    Font f;
    // Children from other namespaces are passed over.
    for (const XmlElement& c : e.children)
        if (c.ns == Ns::Main) applyFontChild(f, c.local.toStdString(), lookupOf(c));
    return f;
}

Fill readFill(const XmlElement& e) {
    Fill f;
    if (const XmlElement* p = e.child(Ns::Main, u"patternFill")) {
        f.patternType = p->attribute(u"patternType") ? p->attr(u"patternType") : QStringLiteral("none");
        f.fgColor = colorOf(p->child(Ns::Main, u"fgColor"));
        f.bgColor = colorOf(p->child(Ns::Main, u"bgColor"));
    } else if (const XmlElement* g = e.child(Ns::Main, u"gradientFill")) {
        // A gradient is reduced to a solid fill in the color of its first stop, with the flag
        // recording that it was one.
        f.gradient = true;
        f.patternType = QStringLiteral("solid");
        if (const XmlElement* stop = g->child(Ns::Main, u"stop")) f.fgColor = colorOf(stop->child(Ns::Main, u"color"));
    } else {
        f.patternType = QStringLiteral("none");
    }
    return f;
}

Dxf readDxf(const XmlElement& e) {
    Dxf d;
    // <b/> is bold: val defaults to true.
    const auto flag = [](const XmlElement* c) -> std::optional<bool> {
        // Unset means the format says nothing about the property, which differs from an explicit
        // false.
        if (!c) return std::nullopt;
        // <b/> and <b val="1"/> give true, <b val="0"/> gives false.
        return !c->attribute(u"val") || (c->attr(u"val") != u"0" && c->attr(u"val") != u"false");
    };
    if (const XmlElement* f = e.child(Ns::Main, u"font")) {
        d.bold = flag(f->child(Ns::Main, u"b"));
        d.italic = flag(f->child(Ns::Main, u"i"));
        d.strike = flag(f->child(Ns::Main, u"strike"));
        d.fontColor = colorOf(f->child(Ns::Main, u"color"));
    }
    if (const XmlElement* fill = e.child(Ns::Main, u"fill")) {
        // Set even when the fill element has no usable child.
        d.hasFill = true;
        if (const XmlElement* p = fill->child(Ns::Main, u"patternFill")) {
            // Unlike readFill, a missing patternType is not turned into "none", so the two cases
            // stay distinct.
            if (p->attribute(u"patternType")) d.patternType = p->attr(u"patternType");
            d.fgColor = colorOf(p->child(Ns::Main, u"fgColor"));
            d.bgColor = colorOf(p->child(Ns::Main, u"bgColor"));
        } else if (const XmlElement* g = fill->child(Ns::Main, u"gradientFill")) {
            // In differential formats a solid fill's color is carried by bgColor, so the stop goes
            // there and not to fgColor as in readFill.
            if (const XmlElement* stop = g->child(Ns::Main, u"stop")) d.bgColor = colorOf(stop->child(Ns::Main, u"color"));
        }
    }
    return d;
}

BorderSide readSide(const XmlElement* e) {
    BorderSide s;
    if (!e) return s;
    s.style = e->attr(u"style");
    // An absent side, a side without a style and "none" all end up as an empty style, so one test
    // covers them.
    if (s.style == u"none") s.style.clear();
    s.color = colorOf(e->child(Ns::Main, u"color"));
    return s;
}

Border readBorder(const XmlElement& e) {
    Border b;
    // Strict and newer writers say start/end for left/right.
    b.left = readSide(e.child(Ns::Main, u"left") ? e.child(Ns::Main, u"left") : e.child(Ns::Main, u"start"));
    b.right = readSide(e.child(Ns::Main, u"right") ? e.child(Ns::Main, u"right") : e.child(Ns::Main, u"end"));
    b.top = readSide(e.child(Ns::Main, u"top"));
    b.bottom = readSide(e.child(Ns::Main, u"bottom"));
    b.diagonal = readSide(e.child(Ns::Main, u"diagonal"));
    b.diagonalUp = e.boolAttr(u"diagonalUp", false);
    b.diagonalDown = e.boolAttr(u"diagonalDown", false);
    return b;
}

Xf readXf(const XmlElement& e) {
    Xf x;
    x.numFmtId = e.uintAttr(u"numFmtId", 0);
    x.fontId = e.uintAttr(u"fontId", 0);
    x.fillId = e.uintAttr(u"fillId", 0);
    x.borderId = e.uintAttr(u"borderId", 0);
    // Stays unset when absent, so it can be told from an explicit 0.
    if (e.attribute(u"xfId")) x.xfId = e.uintAttr(u"xfId", 0);
    x.applyNumberFormat = e.boolAttr(u"applyNumberFormat", false);
    x.applyFont = e.boolAttr(u"applyFont", false);
    x.applyFill = e.boolAttr(u"applyFill", false);
    x.applyBorder = e.boolAttr(u"applyBorder", false);
    x.applyAlignment = e.boolAttr(u"applyAlignment", false);
    x.applyProtection = e.boolAttr(u"applyProtection", false);
    if (const XmlElement* a = e.child(Ns::Main, u"alignment")) {
        Alignment& al = x.alignment;
        al.horizontal = a->attr(u"horizontal");
        // The default is stored as empty, so writing "general" or leaving it out reads the same;
        // "bottom" below is treated likewise.
        if (al.horizontal == u"general") al.horizontal.clear();
        al.vertical = a->attr(u"vertical");
        if (al.vertical == u"bottom") al.vertical.clear();
        al.wrapText = a->boolAttr(u"wrapText", false);
        al.shrinkToFit = a->boolAttr(u"shrinkToFit", false);
        al.indent = a->uintAttr(u"indent", 0);
        al.textRotation = a->uintAttr(u"textRotation", 0);
    }
    if (const XmlElement* p = e.child(Ns::Main, u"protection")) {
        // Cells are locked by default, so a protection element that only sets hidden still yields
        // locked.
        x.locked = p->boolAttr(u"locked", true);
        x.hidden = p->boolAttr(u"hidden", false);
    }
    return x;
}

template <class T, class F>
void readList(const XmlElement& root, QStringView list, QStringView item, std::vector<T>& out, F read) {
    // A missing list leaves `out` empty, and the list's count attribute is not consulted.
    if (const XmlElement* l = root.child(Ns::Main, list))
        for (const XmlElement& e : l->children)
            if (e.is(Ns::Main, item)) out.push_back(read(e));
}

}  // namespace

// Follows the Normal style to its font: a cellStyle with builtinId 0 and xfId 2 leads to
// cellStyleXfs[2], whose fontId 3 gives fonts[3]. Null only when there are no fonts. The pointer
// refers into `fonts` and is invalid once that vector is changed.
const Font* Styles::defaultFont() const {
    if (fonts.empty()) return nullptr;
    std::optional<uint32_t> xf;
    for (const NamedCellStyle& s : cellStyles)
        if (s.builtinId == 0u) xf = s.xfId;
    // Without a Normal style, the first named style stands in, then the first cellStyleXfs entry.
    if (!xf && !cellStyles.empty()) xf = cellStyles.front().xfId;
    if (!xf && !cellStyleXfs.empty()) xf = 0;
    // Both indices come from the part, so an out-of-range one falls back to the first font.
    if (xf && *xf < cellStyleXfs.size() && cellStyleXfs[*xf].fontId < fonts.size()) return &fonts[cellStyleXfs[*xf].fontId];
    return &fonts.front();
}

Result<Styles> parseStyles(std::span<const std::byte> bytes) {
    auto tree = parseXmlTree(bytes, QStringLiteral("styles.xml"), true);
    if (!tree) return tree.status();
    Styles styles;
    if (const XmlElement* formats = tree->child(Ns::Main, u"numFmts"))
        for (const XmlElement& e : formats->children)
            if (e.is(Ns::Main, u"numFmt") && e.attribute(u"numFmtId")) styles.numFmts[e.uintAttr(u"numFmtId", 0)] = e.attr(u"formatCode");
    readList(*tree, u"fonts", u"font", styles.fonts, readFont);
    readList(*tree, u"fills", u"fill", styles.fills, readFill);
    readList(*tree, u"borders", u"border", styles.borders, readBorder);
    readList(*tree, u"cellStyleXfs", u"xf", styles.cellStyleXfs, readXf);
    readList(*tree, u"cellXfs", u"xf", styles.cellXfs, readXf);
    readList(*tree, u"dxfs", u"dxf", styles.dxfs, readDxf);
    readList(*tree, u"cellStyles", u"cellStyle", styles.cellStyles, [](const XmlElement& e) {
        NamedCellStyle s{e.attr(u"name"), e.uintAttr(u"xfId", 0), std::nullopt};
        // 0 is a real id, that of Normal, so a custom style must leave this unset.
        if (e.attribute(u"builtinId")) s.builtinId = e.uintAttr(u"builtinId", 0);
        return s;
    });
    // An entry's position is its color index. "FF00FF00" is read as hex and masked to 0x00FF00,
    // dropping the alpha; a value that does not parse becomes 0 but keeps its place.
    if (const XmlElement* colors = tree->child(Ns::Main, u"colors"))
        if (const XmlElement* indexed = colors->child(Ns::Main, u"indexedColors"))
            for (const XmlElement& e : indexed->children)
                if (e.is(Ns::Main, u"rgbColor")) styles.indexedColors.push_back(e.attr(u"rgb").toUInt(nullptr, 16) & 0xFFFFFF);
    return styles;
}

}  // namespace pagrin::engine::ooxml
