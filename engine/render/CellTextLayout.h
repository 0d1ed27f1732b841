#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QRectF>

#include "engine/style/CellStyle.h"

namespace pagrin::engine::render {

// What kind of value a cell holds, for General alignment and for spilling.
enum class ValueKind { Text, Number, BooleanOrError };

// The alignment General resolves to for a kind of value: numbers right, text left, Booleans
// and errors in the centre.
HorizontalAlignment resolvedAlignment(HorizontalAlignment align, ValueKind kind);

// Which neighbours a one-line text may spill into when it is wider than its cell: left
// aligned text runs to the right, right aligned to the left, centred both ways. Numbers,
// Booleans, errors, wrapped, filled, justified, distributed and shrunk texts never spill.
struct SpillDirections {
    bool left = false;
    bool right = false;
};
SpillDirections spillDirections(HorizontalAlignment resolved, ValueKind kind, bool wrap, bool shrink);

// The space between a cell's edge and its text, in points (2 pixels at 96 dpi).
inline constexpr double kCellPaddingPt = 1.5;

// Where a one-line text of `textWidth` points goes in `cell`, horizontally: its left x. The
// text may start before the cell (right aligned, centred) or end after it; the caller clips.
// `indentPt` shifts left aligned text right and right aligned text left.
double lineStart(const QRectF& cell, double textWidth, HorizontalAlignment resolved, double indentPt);

}  // namespace pagrin::engine::render
