/*
 * Gives the numeric vocabulary shared by the header reader, the record walk and the decoder. A
 * record's function word is cast straight to the enum, so a value without an enumerator can occur
 * and must be tolerated by each switch. The values also carry data: the bitmap decoder takes the
 * parameter count from the high byte.
 */
#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <cstdint>

namespace pagrin::engine::metafile {

// WMF record functions (MS-WMF RecordType) that the player reads; others are passed
// over. The high byte is the number of 16-bit parameters of the record's fixed form.
enum class WmfRecord : uint16_t {
    Eof = 0x0000,
    CreatePalette = 0x00F7,
    SetBkMode = 0x0102,
    SetMapMode = 0x0103,
    SetPolyFillMode = 0x0106,
    SetTextCharExtra = 0x0108,
    SaveDc = 0x001E,
    RestoreDc = 0x0127,
    PaintRegion = 0x012B,
    SelectClipRegion = 0x012C,
    SelectObject = 0x012D,
    SetTextAlign = 0x012E,
    DibCreatePatternBrush = 0x0142,
    DeleteObject = 0x01F0,
    CreatePatternBrush = 0x01F9,
    SetBkColor = 0x0201,
    SetTextColor = 0x0209,
    SetWindowOrg = 0x020B,
    SetWindowExt = 0x020C,
    SetViewportOrg = 0x020D,
    SetViewportExt = 0x020E,
    OffsetWindowOrg = 0x020F,
    OffsetViewportOrg = 0x0211,
    LineTo = 0x0213,
    MoveTo = 0x0214,
    OffsetClipRgn = 0x0220,
    FillRegion = 0x0228,
    SelectPalette = 0x0234,
    CreatePenIndirect = 0x02FA,
    CreateFontIndirect = 0x02FB,
    CreateBrushIndirect = 0x02FC,
    Polygon = 0x0324,
    Polyline = 0x0325,
    ScaleWindowExt = 0x0410,
    ScaleViewportExt = 0x0412,
    ExcludeClipRect = 0x0415,
    IntersectClipRect = 0x0416,
    Ellipse = 0x0418,
    Rectangle = 0x041B,
    SetPixel = 0x041F,
    FrameRegion = 0x0429,
    TextOut = 0x0521,
    PolyPolygon = 0x0538,
    RoundRect = 0x061C,
    PatBlt = 0x061D,
    Escape = 0x0626,
    CreateRegion = 0x06FF,
    Arc = 0x0817,
    Pie = 0x081A,
    Chord = 0x0830,
    BitBlt = 0x0922,
    // High byte 9: a record of at most 6 + 9 * 2 = 24 bytes has no bitmap and paints with the
    // brush.
    DibBitBlt = 0x0940,
    ExtTextOut = 0x0A32,
    StretchBlt = 0x0B23,
    DibStretchBlt = 0x0B41,
    SetDibToDev = 0x0D33,
    StretchDib = 0x0F43,
};

constexpr uint32_t kPlaceableKey = 0x9AC6CDD7;
// Key 4, handle 2, box 8, inch 2, reserved 4 and checksum 2 bytes.
constexpr size_t kPlaceableHeaderSize = 22;
constexpr size_t kWmfHeaderSize = 18;

}  // namespace pagrin::engine::metafile
