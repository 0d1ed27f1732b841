#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QString>
#include <cstdint>
#include <variant>
#include <vector>

#include "engine/core/ByteCursor.h"

namespace pagrin::engine::metafile {

// The graphics objects that EMF and WMF records create into their object table (MS-EMF
// LogPen, LogPenEx, LogBrush, LogFont; MS-WMF graphics objects), held
// as the player needs them: colours resolved, logical sizes kept as given.

// PenStyle bits (MS-EMF and MS-WMF PenStyle).
enum PenStyleBits : uint32_t {
    kPsStyleMask = 0x0000000F,
    kPsSolid = 0,
    kPsDash = 1,
    kPsDot = 2,
    kPsDashDot = 3,
    kPsDashDotDot = 4,
    kPsNull = 5,
    kPsInsideFrame = 6,
    kPsUserStyle = 7,
    kPsAlternate = 8,
    kPsEndCapMask = 0x00000F00,
    kPsEndCapSquare = 0x00000100,
    kPsEndCapFlat = 0x00000200,
    kPsJoinMask = 0x0000F000,
    kPsJoinBevel = 0x00001000,
    kPsJoinMiter = 0x00002000,
    kPsGeometric = 0x00010000,
};

struct GdiPen {
    uint32_t style = kPsSolid;
    double width = 0;  // logical units; 0, or any cosmetic pen, is one device pixel
    QColor color = Qt::black;
    std::vector<double> dashes;  // PS_USERSTYLE entries, in logical units
};

// BrushStyle and HatchStyle (MS-WMF).
enum class BrushKind : uint8_t { Solid, Null, Hatched, Pattern };

struct GdiBrush {
    BrushKind kind = BrushKind::Solid;
    QColor color = Qt::white;
    uint32_t hatch = 0;  // HS_HORIZONTAL 0 .. HS_DIAGCROSS 5
    QImage pattern;      // Pattern: the DIB it repeats
};

struct GdiFont {
    int32_t height = 0;      // < 0: character height; > 0: cell height; 0: a default size
    int32_t width = 0;       // average character width, 0 for the font's own
    int32_t escapement = 0;  // tenths of a degree, anticlockwise
    int32_t weight = 400;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    uint8_t charSet = 1;  // DEFAULT_CHARSET
    QString face;
};

struct GdiPalette {
    std::vector<QColor> entries;
};

// A region (WMF CreateRegion) kept as the area it covers.
struct GdiRegion {
    QPainterPath area;  // logical units
};

using GdiObject = std::variant<std::monostate, GdiPen, GdiBrush, GdiFont, GdiPalette, GdiRegion>;

// A LogBrush's style (BS_SOLID 0, BS_NULL 1, BS_HATCHED 2; the pattern styles have their own
// records) with its colour and hatch.
GdiBrush logBrush(uint32_t style, QColor color, uint32_t hatch);

// `count` PaletteEntry values (red, green, blue, flags; MS-WMF PaletteEntry, MS-EMF LogPaletteEntry), as
// many as the cursor holds.
GdiPalette readPalette(ByteCursor& cursor, uint16_t count);

// The stock objects a SelectObject may name with the top bit set (MS-EMF StockObject).
GdiObject stockObject(uint32_t index);

}  // namespace pagrin::engine::metafile
