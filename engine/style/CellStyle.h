#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QString>
#include <cstdint>

// The look of a cell as the workbook's FONT and XF records state it: plain values that a
// painter can draw from without knowing the records. Colours are indexes into the workbook's
// Palette. docs/formats/cell-formats.md gives each field's source.
namespace pagrin::engine {

// Colour indexes with a meaning of their own besides the palette's 0..63.
inline constexpr uint16_t kColorSystemText = 64;        // window text: black
inline constexpr uint16_t kColorSystemBackground = 65;  // window background: white
inline constexpr uint16_t kColorAutomatic = 0x7FFF;     // a font's automatic colour: window text

enum class Underline : uint8_t { None, Single, Double, SingleAccounting, DoubleAccounting };
enum class FontScript : uint8_t { None, Superscript, Subscript };

struct Font {
    QString name = QStringLiteral("Arial");
    uint16_t heightTwips = 200;  // 1/20 point
    uint16_t weight = 400;       // 100..1000; 400 normal, 700 bold
    bool italic = false;
    bool strike = false;
    bool outline = false;
    bool shadow = false;
    Underline underline = Underline::None;
    FontScript script = FontScript::None;
    uint16_t colorIndex = kColorAutomatic;
    uint8_t family = 0;   // 0 any, 1 roman, 2 swiss, 3 modern, 4 script, 5 decorative
    uint8_t charset = 0;  // Windows character set, 128 Shift-JIS

    // The application draws weights from 600 up as bold.
    bool bold() const { return weight >= 600; }
};

enum class HorizontalAlignment : uint8_t {
    General = 0,  // text left, numbers right, Booleans and errors centred
    Left = 1,
    Center = 2,
    Right = 3,
    Fill = 4,  // the text repeated across the cell
    Justify = 5,
    CenterAcrossSelection = 6,
    Distributed = 7,
};
enum class VerticalAlignment : uint8_t { Top = 0, Center = 1, Bottom = 2, Justify = 3, Distributed = 4 };

struct Alignment {
    // The rotation value that stacks the characters one below the other.
    static constexpr uint8_t kVerticalText = 255;

    HorizontalAlignment horizontal = HorizontalAlignment::General;
    VerticalAlignment vertical = VerticalAlignment::Bottom;
    bool wrap = false;
    bool shrinkToFit = false;
    bool justifyLast = false;  // distributed alignment also spreads the last line
    uint8_t indent = 0;        // levels of 3 characters' width (0..15)
    // 0..90: degrees counterclockwise; 91..180: 1..90 degrees clockwise; 255: vertical text.
    uint8_t rotation = 0;
    uint8_t readingOrder = 0;  // 0 by context, 1 left-to-right, 2 right-to-left

    bool verticalText() const { return rotation == kVerticalText; }
    // Counterclockwise degrees, -90..90 (0 for vertical text and for values out of range).
    int rotationDegrees() const {
        if (rotation <= 90) return rotation;
        if (rotation <= 180) return 90 - int(rotation);
        return 0;
    }
};

// The line styles of a cell border, numbered as the XF record numbers them.
enum class BorderStyle : uint8_t {
    None = 0,
    Thin = 1,
    Medium = 2,
    Dashed = 3,
    Dotted = 4,
    Thick = 5,
    Double = 6,
    Hair = 7,
    MediumDashed = 8,
    DashDot = 9,
    MediumDashDot = 10,
    DashDotDot = 11,
    MediumDashDotDot = 12,
    SlantDashDot = 13,
};

struct Border {
    BorderStyle style = BorderStyle::None;
    uint16_t colorIndex = kColorSystemText;
};

struct Borders {
    Border left;
    Border right;
    Border top;
    Border bottom;
    Border diagonal;            // drawn by the lines below that are set
    bool diagonalDown = false;  // top-left to bottom-right
    bool diagonalUp = false;    // bottom-left to top-right
};

struct Fill {
    // 0 none, 1 solid (in the fore colour), 2..18 the patterns of the Format Cells dialog,
    // their lines in the fore colour on the back colour.
    uint8_t pattern = 0;
    uint16_t foreColorIndex = kColorSystemText;
    uint16_t backColorIndex = kColorSystemBackground;
};

// The groups of an XF's fields, as its "used attributes" bits name them.
enum XfAttribute : uint8_t {
    kXfNumberFormat = 0x01,
    kXfFont = 0x02,
    kXfAlignment = 0x04,
    kXfBorder = 0x08,
    kXfFill = 0x10,
    kXfProtection = 0x20,
};

// One XF record as the file holds it. A cell XF (isStyle false) names its cell style XF in
// `parent`; a style XF's parent is 0xFFF.
struct CellFormat {
    uint16_t font = 0;    // font index as the file counts it: index 4 does not exist
    uint16_t format = 0;  // number format id
    bool isStyle = false;
    bool locked = true;
    bool hidden = false;  // the formula is hidden when the sheet is protected
    bool prefix = false;  // the cell text began with a prefix character (')
    uint16_t parent = 0;  // index of the cell style XF
    uint8_t used = 0x3F;  // XfAttribute bits; see Workbook::style() for their reading
    Alignment alignment;
    Borders borders;
    Fill fill;

    // The format puts ink on paper even in an empty cell: a border on any side, a diagonal
    // line, or a fill pattern in any colour. Such blanks extend what prints.
    bool drawsSomething() const {
        const auto drawn = [](const Border& b) { return b.style != BorderStyle::None; };
        return drawn(borders.left) || drawn(borders.right) || drawn(borders.top) || drawn(borders.bottom) ||
               ((borders.diagonalDown || borders.diagonalUp) && drawn(borders.diagonal)) || fill.pattern != 0;
    }
};

// A cell's look with every index resolved: what a painter needs for one cell.
struct CellStyle {
    Font font;
    uint16_t fontIndex = 0;  // as the file counts it, for rich-text runs that name fonts too
    uint16_t formatId = 0;   // number format id
    QString formatCode;      // the file's FORMAT for formatId; "" for a built-in id it leaves out
    Alignment alignment;
    Borders borders;
    Fill fill;
    bool locked = true;
    bool hidden = false;
};

// A rich-text run: from character `position` of a text on, the text is in font `font` (as the
// file counts fonts). The text before the first run is in the cell's own font.
struct TextRun {
    uint16_t position = 0;
    uint16_t font = 0;

    bool operator==(const TextRun&) const = default;
};

}  // namespace pagrin::engine
