#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QString>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/Status.h"
#include "engine/ooxml/Color.h"

namespace pagrin::engine::ooxml {

enum class Underline : uint8_t { None, Single, Double, SingleAccounting, DoubleAccounting };
enum class VertAlign : uint8_t { Baseline, Superscript, Subscript };

// CT_Font (§18.8.22) and, with unset fields, CT_RPrElt of a rich-text run (§18.4.7).
struct Font {
    QString name;       // "" when not given
    double size = 0;    // points; 0 when not given
    bool bold = false;
    bool italic = false;
    bool strike = false;
    Underline underline = Underline::None;
    VertAlign vertAlign = VertAlign::Baseline;
    Color color;
    uint32_t family = 0;
    std::optional<uint32_t> charset;
    QString scheme;     // "major", "minor" or ""
};

// CT_Fill (§18.8.20). A gradient fill is taken as a solid fill in its first stop's colour.
struct Fill {
    QString patternType;  // "none", "solid", "gray125", ...; "solid" for a gradient
    Color fgColor;
    Color bgColor;
    bool gradient = false;
};

struct BorderSide {
    QString style;  // "" (none), "thin", "medium", "double", ...
    Color color;
};

// CT_Border (§18.8.4).
struct Border {
    BorderSide left, right, top, bottom, diagonal;
    bool diagonalUp = false;
    bool diagonalDown = false;
};

// CT_CellAlignment (§18.8.1).
struct Alignment {
    QString horizontal;  // "" (general), "left", "center", "right", "fill", "justify", ...
    QString vertical;    // "" (bottom), "top", "center", "justify", "distributed"
    bool wrapText = false;
    bool shrinkToFit = false;
    uint32_t indent = 0;
    uint32_t textRotation = 0;  // 0-180, 255 vertical text
};

// CT_Xf (§18.8.45), of cellXfs or cellStyleXfs.
struct Xf {
    uint32_t numFmtId = 0;
    uint32_t fontId = 0;
    uint32_t fillId = 0;
    uint32_t borderId = 0;
    std::optional<uint32_t> xfId;  // cellXfs: the cell style's entry in cellStyleXfs
    bool applyNumberFormat = false;
    bool applyFont = false;
    bool applyFill = false;
    bool applyBorder = false;
    bool applyAlignment = false;
    bool applyProtection = false;
    Alignment alignment;
    bool locked = true;
    bool hidden = false;
};

// CT_CellStyle (§18.8.7).
struct NamedCellStyle {
    QString name;
    uint32_t xfId = 0;
    std::optional<uint32_t> builtinId;  // 0 for Normal
};

// CT_Dxf (§18.8.17): what a conditional format rule changes, each field only when given. A
// solid fill's colour is its bgColor here, unlike a cell's fill.
struct Dxf {
    std::optional<bool> bold;
    std::optional<bool> italic;
    std::optional<bool> strike;
    Color fontColor;
    bool hasFill = false;
    std::optional<QString> patternType;  // absent: solid when a colour is given
    Color fgColor;
    Color bgColor;
};

// styles.xml (CT_Stylesheet, §18.8.39).
struct Styles {
    std::map<uint32_t, QString> numFmts;  // custom format id -> format code
    std::vector<Font> fonts;
    std::vector<Fill> fills;
    std::vector<Border> borders;
    std::vector<Xf> cellStyleXfs;
    std::vector<Xf> cellXfs;
    std::vector<NamedCellStyle> cellStyles;
    std::vector<Dxf> dxfs;
    std::vector<uint32_t> indexedColors;  // 0xRRGGBB; empty: the default palette

    // The workbook's default font: that of the Normal style's cellStyleXfs entry (builtinId 0,
    // else the first cell style, else cellStyleXfs[0], else fonts[0]); null when there are no fonts.
    const Font* defaultFont() const;
};

// Parses styles.xml. A damaged list is kept as far as it could be read; fails with Corrupt only
// when the XML is not well-formed before the first list.
Result<Styles> parseStyles(std::span<const std::byte> bytes);

}  // namespace pagrin::engine::ooxml
