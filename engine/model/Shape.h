#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QRectF>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/style/CellStyle.h"

namespace pagrin::engine {

// A colour of a shape: given directly, or as an index into the workbook's palette (the older
// format names most of its colours so).
struct ShapeColor {
    uint32_t rgb = 0;                     // 0xRRGGBB, unless paletteIndex is set
    std::optional<uint16_t> paletteIndex;  // an index into Workbook::palette()
    double alpha = 1.0;                   // 0 transparent .. 1 opaque
    bool operator==(const ShapeColor&) const = default;
};

// One guide of a geometry: a name and its formula in the DrawingML guide language
// (ECMA-376 Part 1 §20.1.9.11: "*/ w adj 100000", "val 5400000", ...).
struct ShapeGuide {
    QString name;
    QString formula;
};

// One step of a geometry's path. Operands are guide names or numbers, in the path's own space.
struct ShapePathStep {
    enum class Op : uint8_t { MoveTo, LineTo, ArcTo, QuadTo, CubicTo, Close };
    Op op = Op::MoveTo;
    // MoveTo, LineTo: x y; QuadTo: 2 points; CubicTo: 3 points; ArcTo: wR hR stAng swAng
    // (angles in 60000ths of a degree, clockwise).
    std::vector<QString> args;
};

// One path of a geometry (ECMA-376 Part 1 §20.1.9.15).
struct ShapePath {
    enum class Fill : uint8_t { Norm, None, Lighten, LightenLess, Darken, DarkenLess };
    double width = 0;  // the path's coordinate space; 0: the shape's own size
    double height = 0;
    Fill fill = Fill::Norm;
    bool stroke = true;
    std::vector<ShapePathStep> steps;
};

// A shape's outline: a preset's name with the adjust values that override its defaults, or
// guides and paths of its own (a freeform). A preset wins where both are set.
struct ShapeGeometry {
    QString preset = QStringLiteral("rect");  // "ellipse", "rightArrow", ...; "" for a freeform
    std::vector<ShapeGuide> adjust;   // avLst: adj, adj1, ... as formulas
    std::vector<ShapeGuide> guides;   // a freeform's gdLst
    std::vector<ShapePath> paths;     // a freeform's pathLst
};

struct ShapeFill {
    enum class Kind : uint8_t { None, Solid };
    Kind kind = Kind::Solid;
    ShapeColor color{0xFFFFFF, std::nullopt, 1.0};
};

// An arrowhead at one end of a line ([MS-ODRAW] 2.3.8.7, ECMA-376 Part 1 §20.1.8.38).
struct LineEnd {
    enum class Kind : uint8_t { None, Triangle, Stealth, Diamond, Oval, Arrow };
    enum class Size : uint8_t { Small, Medium, Large };
    Kind kind = Kind::None;
    Size width = Size::Medium;
    Size length = Size::Medium;
};

struct ShapeLine {
    enum class Dash : uint8_t { Solid, Dot, Dash, DashDot, LongDash, LongDashDot, LongDashDotDot, SysDot, SysDash };
    enum class Compound : uint8_t { Single, Double, ThickThin, ThinThick, Triple };
    bool visible = true;
    ShapeColor color{0x000000, std::nullopt, 1.0};
    double widthPt = 0.75;
    Dash dash = Dash::Solid;
    Compound compound = Compound::Single;
    LineEnd head;  // at the path's start
    LineEnd tail;  // at the path's end
};

// A run of a shape's text: its characters and their font, either one of the workbook's fonts
// (the older format's text runs) or one of its own.
struct ShapeTextRun {
    QString text;
    std::optional<uint16_t> workbookFont;  // an index for Workbook::font()
    Font font;                             // used when workbookFont is not set
    std::optional<ShapeColor> color;       // over the font's colour
};

// Text drawn as a shape's own geometry (WordArt): the characters' outlines in the run's font
// (its lines end in a line feed), filled with the shape's fill and outlined with its line.
struct ShapeTextArt {
    ShapeTextRun run;
    bool stretch = false;  // scaled to fill the shape's rectangle both ways; else at its size, centred
};

struct ShapeParagraph {
    enum class Align : uint8_t { Left, Center, Right, Justify };
    Align align = Align::Left;
    std::vector<ShapeTextRun> runs;
};

struct ShapeText {
    enum class Anchor : uint8_t { Top, Middle, Bottom };
    enum class Direction : uint8_t { Horizontal, Down, Up, Stacked };  // Down: turned 90° clockwise
    std::vector<ShapeParagraph> paragraphs;
    // Insets from the shape's rectangle, in points: 0.1 inch left and right, 0.05 inch top and
    // bottom unless the file says otherwise.
    double left = 7.2, top = 3.6, right = 7.2, bottom = 3.6;
    Anchor anchor = Anchor::Top;
    Direction direction = Direction::Horizontal;
    bool wrap = true;
    bool empty() const {
        for (const ShapeParagraph& p : paragraphs)
            for (const ShapeTextRun& r : p.runs)
                if (!r.text.isEmpty()) return false;
        return true;
    }
};

// How a picture shows ([MS-ODRAW] 2.3.23 Blip properties, ECMA-376 Part 1 §20.1.8.55 srcRect
// and the blip's effects): the share of its width or height cut off each side (a negative
// share leaves empty room on that side instead), its opacity, a colour of its own made
// transparent, and grey or black-and-white display.
struct PictureLook {
    enum class Mode : uint8_t { Color, Gray, BlackWhite };
    double cropLeft = 0, cropTop = 0, cropRight = 0, cropBottom = 0;
    double alpha = 1.0;                   // 0 transparent .. 1 opaque
    std::optional<uint32_t> clearRgb;     // 0xRRGGBB: pixels of this colour are left out
    Mode mode = Mode::Color;
    bool operator==(const PictureLook&) const = default;
};

// A shadow cast under a shape: its outline, filled with the colour, moved by the offset (in
// points, right and down, not turned with the shape).
struct ShapeShadow {
    ShapeColor color{0x808080, std::nullopt, 1.0};
    double dx = 0;
    double dy = 0;
};


// A shape as it prints, whatever format stored it: its geometry, fill, line and text. A group
// holds its members, each placed in the group's own coordinate space.
struct Shape {
    // Where the shape lies inside its group's coordinate space; unused at the top level, where
    // the drawing's anchor gives the rectangle.
    QRectF bounds;
    // For a group: the rectangle of its own coordinate space that its members are placed in.
    QRectF childSpace;
    std::vector<std::shared_ptr<const Shape>> members;  // a group's, in z-order
    std::optional<size_t> picture;  // a picture: an index into Workbook::pictures()
    PictureLook pictureLook;        // how that picture shows
    bool isGroup = false;
    bool hidden = false;  // a member that does not show

    ShapeGeometry geometry;  // preset "rect" unless the file says otherwise
    ShapeFill fill;
    ShapeLine line;
    double rotation = 0;  // degrees clockwise about the rectangle's centre
    bool flipH = false;
    bool flipV = false;
    std::optional<ShapeText> text;
    std::optional<ShapeTextArt> textArt;  // drawn in place of the geometry
    std::optional<ShapeShadow> shadow;
};

}  // namespace pagrin::engine
