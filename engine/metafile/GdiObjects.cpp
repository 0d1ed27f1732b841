// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/metafile/GdiObjects.h"

namespace pagrin::engine::metafile {

GdiBrush logBrush(uint32_t style, QColor color, uint32_t hatch) {
    const BrushKind kind = style == 1 ? BrushKind::Null : style == 2 ? BrushKind::Hatched : BrushKind::Solid;
    return GdiBrush{kind, color, hatch, {}};
}

GdiPalette readPalette(ByteCursor& cursor, uint16_t count) {
    GdiPalette palette;
    for (uint16_t i = 0; i < count && cursor.remaining() >= 4; ++i) {
        const uint8_t r = cursor.readU8(), g = cursor.readU8(), b = cursor.readU8();
        cursor.readU8();
        palette.entries.emplace_back(r, g, b);
    }
    return palette;
}

GdiObject stockObject(uint32_t index) {
    const auto brush = [](BrushKind kind, QColor color) { return GdiBrush{kind, color, 0, {}}; };
    const auto pen = [](uint32_t style, QColor color) { return GdiPen{style, 0, color, {}}; };
    const auto font = [](const char* face) {
        return GdiFont{0, 0, 0, 400, false, false, false, 1, QString::fromLatin1(face)};
    };
    switch (index & 0x7FFFFFFF) {
        case 0x00:
            return brush(BrushKind::Solid, Qt::white);  // WHITE_BRUSH
        case 0x01:
            return brush(BrushKind::Solid, QColor(0xC0, 0xC0, 0xC0));  // LTGRAY_BRUSH
        case 0x02:
            return brush(BrushKind::Solid, QColor(0x80, 0x80, 0x80));  // GRAY_BRUSH
        case 0x03:
            return brush(BrushKind::Solid, QColor(0x40, 0x40, 0x40));  // DKGRAY_BRUSH
        case 0x04:
            return brush(BrushKind::Solid, Qt::black);  // BLACK_BRUSH
        case 0x05:
            return brush(BrushKind::Null, Qt::black);  // NULL_BRUSH
        case 0x06:
            return pen(kPsSolid, Qt::white);  // WHITE_PEN
        case 0x07:
            return pen(kPsSolid, Qt::black);  // BLACK_PEN
        case 0x08:
            return pen(kPsNull, Qt::black);  // NULL_PEN
        case 0x0A:                           // OEM_FIXED_FONT
        case 0x0B:                           // ANSI_FIXED_FONT
        case 0x10:
            return font("Courier New");  // SYSTEM_FIXED_FONT
        case 0x0C:                       // ANSI_VAR_FONT
        case 0x0D:                       // SYSTEM_FONT
        case 0x0E:                       // DEVICE_DEFAULT_FONT
        case 0x11:
            return font("Arial");  // DEFAULT_GUI_FONT
        case 0x0F:
            return GdiPalette{};  // DEFAULT_PALETTE
        case 0x12:
            return brush(BrushKind::Solid, Qt::white);  // DC_BRUSH, white until set
        case 0x13:
            return pen(kPsSolid, Qt::black);  // DC_PEN, black until set
        default:
            return std::monostate{};
    }
}

}  // namespace pagrin::engine::metafile
