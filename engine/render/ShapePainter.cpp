// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/render/ShapePainter.h"

#include <QPainter>
#include <QTransform>

namespace pagrin::engine::render {

void paintShape(QPainter& painter, const Shape& shape, const QRectF& target, const PicturePaint& picture) {
    if (shape.picture) {
        picture(painter, *shape.picture, target);
        return;
    }
    if (shape.members.empty() || shape.childSpace.width() <= 0 || shape.childSpace.height() <= 0) return;
    // A group maps its own coordinate space onto its rectangle.
    const double sx = target.width() / shape.childSpace.width();
    const double sy = target.height() / shape.childSpace.height();
    for (const auto& member : shape.members) {
        if (!member) continue;
        const QRectF& b = member->bounds;
        const QRectF placed(target.left() + (b.left() - shape.childSpace.left()) * sx,
                            target.top() + (b.top() - shape.childSpace.top()) * sy, b.width() * sx, b.height() * sy);
        paintShape(painter, *member, placed, picture);
    }
}

}  // namespace pagrin::engine::render
