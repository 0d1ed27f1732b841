// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/render/ShapePainter.h"

#include <QPainter>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/render/shape/ShapeOutline.h"
#include "engine/render/shape/ShapeStroke.h"
#include "engine/render/shape/TextArt.h"

namespace pagrin::engine::render {

namespace {

// Groups nest a few levels deep in real drawings; the readers bound them too.
constexpr int kMaxDepth = 64;
// A shadow further off than this (points) is as far off the page as any.
constexpr double kMaxShadowOffset = 10000;

// The turn and mirror of a shape about the centre of its rectangle.
QTransform placement(const Shape& shape, const QRectF& target, bool mirror) {
    QTransform t;
    const QPointF c = target.center();
    t.translate(c.x(), c.y());
    t.rotate(shape.rotation);
    if (mirror) t.scale(shape.flipH ? -1 : 1, shape.flipV ? -1 : 1);
    t.translate(-c.x(), -c.y());
    return t;
}

// A path's shade ([ECMA-376] Part 1 §20.1.10.37 ST_PathFillMode): lighter or darker than the fill.
QColor shaded(QColor color, ShapePath::Fill fill) {
    switch (fill) {
        case ShapePath::Fill::Lighten: return color.lighter(140);
        case ShapePath::Fill::LightenLess: return color.lighter(120);
        case ShapePath::Fill::Darken: return color.darker(160);
        case ShapePath::Fill::DarkenLess: return color.darker(125);
        default: return color;
    }
}

// WordArt: its characters' outlines, filled and outlined as the shape.
void paintTextArt(QPainter& painter, const Shape& shape, const QRectF& target, const ShapeResources& resources,
                  const std::optional<QColor>& shadow) {
    const QPainterPath path = textArtPath(*shape.textArt, resources.runStyle(shape.textArt->run).font, target);
    if (shape.fill.kind == ShapeFill::Kind::Solid) painter.fillPath(path, shadow ? *shadow : resources.color(shape.fill.color));
    if (shape.line.visible) strokeLine(painter, path, shape.line, shadow ? *shadow : resources.color(shape.line.color));
}

// The shape's filled outline and its lines, all in `color`, moved by the shadow's offset on
// the page (the offset does not turn with the shape).
void paintShadow(QPainter& painter, const Shape& shape, const QRectF& target, const ShapeResources& resources) {
    const QColor color = resources.color(shape.shadow->color);
    const auto offset = [](double v) { return std::isfinite(v) ? std::clamp(v, -kMaxShadowOffset, kMaxShadowOffset) : 0.0; };
    if (color.alpha() == 0) return;
    painter.save();
    painter.translate(offset(shape.shadow->dx), offset(shape.shadow->dy));
    painter.setTransform(placement(shape, target, true), true);
    if (shape.picture) {
        painter.fillRect(target, color);
    } else if (shape.textArt) {
        paintTextArt(painter, shape, target, resources, color);
    } else {
        const bool filled = shape.fill.kind == ShapeFill::Kind::Solid;
        const QTransform toPage = QTransform::fromTranslate(target.left(), target.top());
        for (const OutlinePath& p : shapeOutline(shape.geometry, target.size())) {
            const QPainterPath path = toPage.map(p.path);
            if (filled && p.fill != ShapePath::Fill::None) painter.fillPath(path, color);
            if (shape.line.visible && p.stroke) strokeLine(painter, path, shape.line, color);
        }
    }
    painter.restore();
}

void paintGeometry(QPainter& painter, const Shape& shape, const QRectF& target, const ShapeResources& resources) {
    if (shape.textArt) {
        paintTextArt(painter, shape, target, resources, std::nullopt);
        return;
    }
    const std::vector<OutlinePath> outline = shapeOutline(shape.geometry, target.size());
    const QTransform toPage = QTransform::fromTranslate(target.left(), target.top());
    const bool filled = shape.fill.kind == ShapeFill::Kind::Solid;
    const QColor fill = filled ? resources.color(shape.fill.color) : QColor();
    const QColor line = resources.color(shape.line.color);
    for (const OutlinePath& p : outline) {
        const QPainterPath path = toPage.map(p.path);
        if (filled && p.fill != ShapePath::Fill::None) painter.fillPath(path, shaded(fill, p.fill));
    }
    if (!shape.line.visible || line.alpha() == 0) return;
    const OutlinePath* firstOpen = nullptr;
    const OutlinePath* lastOpen = nullptr;
    for (const OutlinePath& p : outline) {
        if (!p.stroke) continue;
        strokeLine(painter, toPage.map(p.path), shape.line, line);
        if (!p.closed) {
            if (!firstOpen) firstOpen = &p;
            lastOpen = &p;
        }
    }
    if (!firstOpen) return;
    ShapeLine ends = shape.line;
    if (firstOpen != lastOpen) {
        ShapeLine headOnly = ends;
        headOnly.tail = {};
        paintLineEnds(painter, toPage.map(firstOpen->path), headOnly, line);
        ends.head = {};
    }
    paintLineEnds(painter, toPage.map(lastOpen->path), ends, line);
}

void paintGroup(QPainter& painter, const Shape& group, const QRectF& target, const ShapeResources& resources,
                int depth);

void paintOne(QPainter& painter, const Shape& shape, const QRectF& target, const ShapeResources& resources,
              int depth) {
    // A straight line's rectangle has no height or no width.
    if (shape.hidden || depth > kMaxDepth || target.width() < 0 || target.height() < 0) return;
    if (shape.shadow && !shape.isGroup) paintShadow(painter, shape, target, resources);
    painter.save();
    painter.setTransform(placement(shape, target, true), true);
    if (shape.picture) {
        resources.picture(painter, *shape.picture, target, shape.pictureLook);
    } else if (shape.isGroup || !shape.members.empty()) {
        paintGroup(painter, shape, target, resources, depth);
    } else {
        paintGeometry(painter, shape, target, resources);
    }
    painter.restore();
    if (shape.text && !shape.text->empty() && !shape.isGroup) {
        painter.save();
        painter.setTransform(placement(shape, target, false), true);
        paintShapeText(painter, *shape.text, target, resources.runStyle);
        painter.restore();
    }
}

void paintGroup(QPainter& painter, const Shape& group, const QRectF& target, const ShapeResources& resources,
                int depth) {
    // Without a child space of its own, members are placed in the group's own rectangle.
    const QRectF space = group.childSpace.isValid() ? group.childSpace : group.bounds.isValid() ? group.bounds : target;
    if (space.width() <= 0 || space.height() <= 0) return;
    const double sx = target.width() / space.width();
    const double sy = target.height() / space.height();
    for (const auto& member : group.members) {
        if (!member) continue;
        const QRectF& b = member->bounds;
        const QRectF placed(target.left() + (b.left() - space.left()) * sx, target.top() + (b.top() - space.top()) * sy,
                            b.width() * sx, b.height() * sy);
        paintOne(painter, *member, placed, resources, depth + 1);
    }
}

}  // namespace

void paintShape(QPainter& painter, const Shape& shape, const QRectF& target, const ShapeResources& resources) {
    // A shape turned nearer a quarter than a half is anchored by the box it covers once turned:
    // its own rectangle has the anchor's width and height the other way round, about the same
    // centre.
    QRectF box = target;
    const double turn = std::fmod(std::fmod(shape.rotation, 180.0) + 180.0, 180.0);
    if (turn >= 45 && turn < 135) {
        box = QRectF(0, 0, target.height(), target.width());
        box.moveCenter(target.center());
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    paintOne(painter, shape, box, resources, 0);
    painter.restore();
}

}  // namespace pagrin::engine::render
