// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/render/shape/PictureLook.h"

#include <algorithm>
#include <cmath>

namespace pagrin::engine::render {

namespace {

// A crop past the picture's far edge keeps nothing; one of many times its size pads it to a
// speck. Either way the share stays in a range where the arithmetic is exact enough.
double share(double v) { return std::isfinite(v) ? std::clamp(v, -10000.0, 1.0) : 0.0; }

}  // namespace

// Scales `shown` up by the share that is kept. With `shown` 100 wide at 0 and a quarter cut from
// each side, the whole picture is 200 wide and starts at -50. A left crop of -0.25 alone gives a
// width of 80 starting at 20.
QRectF uncroppedRect(const QRectF& shown, const PictureLook& look) {
    const double left = share(look.cropLeft), right = share(look.cropRight);
    const double top = share(look.cropTop), bottom = share(look.cropBottom);
    const double keptX = 1 - left - right;
    const double keptY = 1 - top - bottom;
    if (keptX <= 1e-6 || keptY <= 1e-6) return {};
    const double width = shown.width() / keptX;
    const double height = shown.height() / keptY;
    return QRectF(shown.left() - left * width, shown.top() - top * height, width, height);
}

QRect keptPixels(const QSize& size, const PictureLook& look) {
    // Negative crops add room but no pixels, so they count as zero here.
    const double left = std::max(0.0, share(look.cropLeft)) * size.width();
    const double top = std::max(0.0, share(look.cropTop)) * size.height();
    const double right = (1 - std::max(0.0, share(look.cropRight))) * size.width();
    const double bottom = (1 - std::max(0.0, share(look.cropBottom))) * size.height();
    if (right <= left || bottom <= top) return {};
    // QRect's corners are inclusive, hence the -1: a width of 101 with a quarter cut from each
    // side keeps 25.25 to 75.75, that is pixels 25 to 75.
    return QRect(QPoint(int(std::floor(left)), int(std::floor(top))),
                 QPoint(int(std::ceil(right)) - 1, int(std::ceil(bottom)) - 1))
        .intersected(QRect(QPoint(0, 0), size));
}

bool cutsPicture(const PictureLook& look) {
    return look.cropLeft > 0 || look.cropTop > 0 || look.cropRight > 0 || look.cropBottom > 0;
}

QImage lookOf(const QImage& image, const PictureLook& look) {
    if (image.isNull() || (!look.clearRgb && look.mode == PictureLook::Mode::Color)) return image;
    // This format has 32 bits per pixel with unmultiplied alpha, which the QRgb access below
    // relies on.
    QImage out = image.convertToFormat(QImage::Format_ARGB32);
    const QRgb clear = look.clearRgb ? (*look.clearRgb & 0xFFFFFF) : 0;
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            QRgb& p = line[x];
            // Tested on the original colour before any greying, as an exact match that ignores
            // alpha.
            if (look.clearRgb && (p & 0xFFFFFF) == clear) {
                p = 0;
                continue;
            }
            if (look.mode == PictureLook::Mode::Color) continue;
            int grey = qGray(p);
            // A grey of 128 turns white, 127 black; alpha is kept either way.
            if (look.mode == PictureLook::Mode::BlackWhite) grey = grey >= 128 ? 255 : 0;
            p = qRgba(grey, grey, grey, qAlpha(p));
        }
    }
    return out;
}

}  // namespace pagrin::engine::render
