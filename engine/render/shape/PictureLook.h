#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QImage>
#include <QRectF>

#include "engine/model/Shape.h"

namespace pagrin::engine::render {

// The rectangle the whole picture is drawn over so that its part the crop keeps fills `shown`
// (a negative crop leaves room inside `shown` instead). Empty when the crop keeps nothing of
// the picture. Crop shares are taken within -10000..1 whatever the file says.
QRectF uncroppedRect(const QRectF& shown, const PictureLook& look);

// The pixels of an image of `size` that the crop keeps, whole pixels at least partly kept.
QRect keptPixels(const QSize& size, const PictureLook& look);

// True when the crop cuts anything off, i.e. the picture must be clipped to its rectangle.
bool cutsPicture(const PictureLook& look);

// `image` with the look's changes to its pixels: the transparent colour left out, grey or
// black and white. The image itself when the look changes no pixel.
QImage lookOf(const QImage& image, const PictureLook& look);

}  // namespace pagrin::engine::render
