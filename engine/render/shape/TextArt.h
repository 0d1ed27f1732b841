#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QFont>
#include <QPainterPath>
#include <QRectF>

#include "engine/model/Shape.h"

namespace pagrin::engine::render {

// The outlines of WordArt's characters over `box`: each line centred under the one before, in
// `font` at its point size (one unit of the painter a point), the block centred in `box`, or
// scaled to fill `box` both ways when the art is stretched. Only the first kMaxTextArtCharacters
// characters are drawn. Empty for an empty text.
QPainterPath textArtPath(const ShapeTextArt& art, const QFont& font, const QRectF& box);

inline constexpr int kMaxTextArtCharacters = 1024;

}  // namespace pagrin::engine::render
