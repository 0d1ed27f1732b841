// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/render/shape/TextArt.h"

#include <QFontMetricsF>
#include <QTransform>
#include <algorithm>
#include <cmath>

namespace pagrin::engine::render {

namespace {

// Glyph outlines are taken at a large size and scaled down, so that small sizes keep their
// shape and the path's units do not depend on the device's resolution.
constexpr int kReferencePixels = 1000;

}  // namespace

QPainterPath textArtPath(const ShapeTextArt& art, const QFont& font, const QRectF& box) {
    QString text = art.run.text.left(kMaxTextArtCharacters);
    text.remove(u'\r');
    while (text.endsWith(u'\n')) text.chop(1);
    if (text.trimmed().isEmpty() || box.width() <= 0 || box.height() <= 0) return {};
    QFont reference = font;
    reference.setPixelSize(kReferencePixels);
    const QFontMetricsF metrics(reference);
    QPainterPath path;
    const QStringList lines = text.split(u'\n');
    double y = metrics.ascent();
    for (const QString& line : lines) {
        path.addText(-metrics.horizontalAdvance(line) / 2, y, reference, line);
        y += metrics.lineSpacing();
    }
    const QRectF drawn = path.boundingRect();
    if (drawn.width() <= 0 || drawn.height() <= 0) return {};
    QTransform fit;
    if (art.stretch) {
        fit.translate(box.left(), box.top());
        fit.scale(box.width() / drawn.width(), box.height() / drawn.height());
        fit.translate(-drawn.left(), -drawn.top());
    } else {
        // The font's size in points, the block of lines (ascent of the first to descent of the
        // last) centred.
        const double points = font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize() * 0.75;
        const double scale = std::clamp(points, 1.0, 4000.0) / kReferencePixels;
        const double blockHeight = (lines.size() - 1) * metrics.lineSpacing() + metrics.height();
        fit.translate(box.center().x(), box.center().y());
        fit.scale(scale, scale);
        fit.translate(0, -blockHeight / 2);
    }
    return fit.map(path);
}

}  // namespace pagrin::engine::render
