// SPDX-License-Identifier: GPL-3.0-or-later
// Paths and clipping of the GDI player. Both are kept in device units, as GDI keeps them: a
// later change of mapping moves neither.
#include <optional>

#include "engine/metafile/GdiPlayer.h"

namespace pagrin::engine::metafile {

namespace {

// A clip made of more elements than this is replaced by its bounding box: boolean operations
// on paths grow with their size, and a hostile file could chain thousands of them.
constexpr int kMaxClipElements = 4000;

// The rectangle a path is, when it is one axis-aligned rectangle (what IntersectClipRect and a
// one-rectangle region give under a mapping without rotation).
std::optional<QRectF> asRect(const QPainterPath& path) {
    if (path.elementCount() != 5) return std::nullopt;
    const QRectF box = path.boundingRect();
    for (int i = 0; i < 5; ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if ((e.x != box.left() && e.x != box.right()) || (e.y != box.top() && e.y != box.bottom())) return std::nullopt;
        if (i > 0 && e.x != path.elementAt(i - 1).x && e.y != path.elementAt(i - 1).y) return std::nullopt;
    }
    return box;
}

}  // namespace

// ---- Paths (MS-EMF "Path bracket" records) ----

void GdiPlayer::beginPath() {
    m_path = QPainterPath();
    m_path.moveTo(logicalToDevice().map(m_dc.current));
    m_pathOpen = true;
}

void GdiPlayer::abortPath() {
    m_path = QPainterPath();
    m_pathOpen = false;
}

void GdiPlayer::closeFigure() {
    if (m_pathOpen) m_path.closeSubpath();
}

void GdiPlayer::fillPath() {
    drawDevice(m_path, true, false);
    abortPath();
}

void GdiPlayer::strokePath() {
    drawDevice(m_path, false, true);
    abortPath();
}

void GdiPlayer::strokeAndFillPath() {
    drawDevice(m_path, true, true);
    abortPath();
}

void GdiPlayer::selectClipPath(uint32_t mode) {
    QPainterPath area = m_path;
    area.setFillRule(m_dc.winding ? Qt::WindingFill : Qt::OddEvenFill);
    setClip(area, mode);
    abortPath();
}

// ---- Clipping (MS-EMF clipping records): kept in device units, as GDI keeps it ----

QPainterPath GdiPlayer::deviceRect(const QRectF& logical) const {
    QPainterPath p;
    p.addRect(logical.normalized());
    return logicalToDevice().map(p);
}

void GdiPlayer::intersectClipRect(const QRectF& r) { setClip(deviceRect(r), kRgnAnd); }

void GdiPlayer::excludeClipRect(const QRectF& r) { setClip(deviceRect(r), kRgnDiff); }

void GdiPlayer::selectClipRegion(const QPainterPath* deviceArea, uint32_t mode) {
    if (!deviceArea) {
        if (mode == kRgnCopy) {
            m_dc.clip.reset();
            markClip();
        }
        return;
    }
    setClip(*deviceArea, mode);
}

void GdiPlayer::offsetClip(QPointF by) {
    if (!m_dc.clip) return;
    m_dc.clip = m_dc.clip->translated(logicalToDevice().map(by) - logicalToDevice().map(QPointF()));
    markClip();
}

void GdiPlayer::setClip(QPainterPath area, uint32_t mode) {
    // Rectangles intersect without a boolean operation on paths: the common case by far.
    if (mode == kRgnAnd || mode == kRgnCopy) {
        const auto rect = asRect(area);
        const auto current =
            m_dc.clip ? asRect(*m_dc.clip) : std::optional<QRectF>(m_frame.device.adjusted(-1e9, -1e9, 1e9, 1e9));
        if (rect && (mode == kRgnCopy || current)) {
            QPainterPath next;
            next.addRect(mode == kRgnCopy ? *rect : current->intersected(*rect));
            m_dc.clip = std::move(next);
            m_work += 10;
            markClip();
            return;
        }
    }
    if (area.elementCount() > kMaxClipElements) {
        QPainterPath box;
        box.addRect(area.boundingRect());
        area = box;
    }
    QPainterPath everything;
    const QRectF& dev = m_frame.device;
    everything.addRect(dev.adjusted(-dev.width() * 10, -dev.height() * 10, dev.width() * 10, dev.height() * 10));
    const QPainterPath current = m_dc.clip ? *m_dc.clip : everything;
    // Boolean operations cost more than drawing, and at least a fixed amount each (about a
    // millisecond even on small paths); XOR takes three of them on paths that keep growing.
    m_work += size_t(current.elementCount() + area.elementCount() + 1000) * (mode == kRgnXor ? 50 : 10);
    if (exhausted()) return;
    QPainterPath next;
    switch (mode) {
        case kRgnAnd:
            next = current.intersected(area);
            break;
        case kRgnOr:
            next = current.united(area);
            break;
        case kRgnXor:
            next = current.subtracted(area).united(area.subtracted(current));
            break;
        case kRgnDiff:
            next = current.subtracted(area);
            break;
        case kRgnCopy:
            next = area;
            break;
        default:
            return;
    }
    if (next.elementCount() > kMaxClipElements) {
        QPainterPath box;
        box.addRect(next.boundingRect());
        next = box;
    }
    m_dc.clip = std::move(next);
    markClip();
}

void GdiPlayer::applyClip() {
    if (!m_clipDirty) return;
    m_clipDirty = false;
    m_painter.setTransform(m_base);
    if (m_outerClip) {
        m_painter.setClipPath(*m_outerClip, Qt::ReplaceClip);
        m_painter.setClipRect(m_target, Qt::IntersectClip);
    } else {
        m_painter.setClipRect(m_target, Qt::ReplaceClip);
    }
    if (m_dc.clip) {
        m_painter.setTransform(m_deviceToPage * m_base);
        m_painter.setClipPath(*m_dc.clip, Qt::IntersectClip);
    }
}

}  // namespace pagrin::engine::metafile
