// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/render/SheetDrawings.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "engine/metafile/Metafile.h"
#include "engine/render/CellContent.h"
#include "engine/render/ShapePainter.h"
#include "engine/render/shape/PictureLook.h"
#include "engine/render/chart/ChartPainter.h"

namespace pagrin::engine::render {

namespace {

bool drawn(const SheetDrawing& drawing) {
    switch (drawing.kind) {
        case DrawingKind::Picture: return drawing.picture.has_value() || drawing.shape;
        case DrawingKind::Shape:
        case DrawingKind::Group: return drawing.shape != nullptr;
        case DrawingKind::Chart: return drawing.chart != nullptr;
        default: return false;
    }
}

bool prints(const SheetDrawing& drawing) {
    return drawing.prints && !drawing.hidden && !drawing.inGroup && drawing.hasAnchor && drawn(drawing);
}

// Where a picture cannot be drawn: a thin grey frame with a diagonal cross, so that the page
// shows that something stands there.
void paintPlaceholder(QPainter& painter, const QRectF& target) {
    painter.save();
    QPen pen(QColor(0x80, 0x80, 0x80));
    pen.setWidthF(0.5);  // points
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(target);
    painter.drawLine(target.topLeft(), target.bottomRight());
    painter.drawLine(target.bottomLeft(), target.topRight());
    painter.restore();
}

}  // namespace

SheetDrawings::SheetDrawings(const Workbook& book, const Sheet& sheet) : m_book(book) {
    m_resources.picture = [this](QPainter& p, size_t picture, const QRectF& r, const PictureLook& look) {
        paintPicture(p, picture, r, look);
    };
    m_resources.color = [this](const ShapeColor& c) {
        QColor color = QColor::fromRgb(0xFF000000u | (c.paletteIndex ? m_book.palette().rgb(*c.paletteIndex) : c.rgb));
        color.setAlphaF(float(std::clamp(c.alpha, 0.0, 1.0)));
        return color;
    };
    m_resources.runStyle = [this](const ShapeTextRun& run) {
        const Font& font = run.workbookFont ? m_book.font(*run.workbookFont) : run.font;
        TextStyle style{mappedFont(font), QColor::fromRgb(0xFF000000u | m_book.palette().rgb(font.colorIndex)),
                        font.underline, font.script};
        if (run.color) style.color = m_resources.color(*run.color);
        return style;
    };
    for (const SheetDrawing& drawing : sheet.drawings())
        if (prints(drawing)) m_placed.push_back(&drawing);
}

const QImage& SheetDrawings::image(size_t picture) const {
    auto found = m_images.find(picture);
    if (found != m_images.end()) return found->second;
    QImage decoded;
    const auto& pictures = m_book.pictures();
    if (picture < pictures.size() && !pictures[picture].data.empty()) {
        const auto& data = pictures[picture].data;
        decoded.loadFromData(reinterpret_cast<const uchar*>(data.data()), int(data.size()));
    }
    return m_images.emplace(picture, std::move(decoded)).first->second;
}

const QImage& SheetDrawings::image(size_t picture, const PictureLook& look) const {
    const QImage& plain = image(picture);
    if (!look.clearRgb && look.mode == PictureLook::Mode::Color) return plain;
    const auto key = std::make_tuple(picture, look.clearRgb ? int64_t(*look.clearRgb) : int64_t(-1), int(look.mode));
    auto found = m_lookImages.find(key);
    if (found == m_lookImages.end()) found = m_lookImages.emplace(key, lookOf(plain, look)).first;
    return found->second;
}

void SheetDrawings::paint(QPainter& painter, const PageGrid& grid, const GridExtents& extents) const {
    if (m_placed.empty() || grid.rows().empty() || grid.columns().empty()) return;
    const QRectF own = grid.ownArea();
    painter.save();
    painter.setClipRect(own, Qt::IntersectClip);
    for (const SheetDrawing* drawing : m_placed) {
        const QRectF target(grid.anchorPoint(drawing->from, extents), grid.anchorPoint(drawing->to, extents));
        // A straight line's rectangle may have no height or no width.
        const QRectF reach = target.adjusted(-1, -1, 1, 1);
        if (target.width() >= 0 && target.height() >= 0 && reach.intersects(own)) paintOne(painter, *drawing, target);
    }
    painter.restore();
}

void SheetDrawings::paintOne(QPainter& painter, const SheetDrawing& drawing, const QRectF& target) const {
    if (drawing.chart) {
        paintChart(painter, *drawing.chart, target);
    } else if (drawing.shape) {
        paintShape(painter, *drawing.shape, target, m_resources);
    } else if (drawing.picture) {
        paintPicture(painter, *drawing.picture, target);
    }
}

void SheetDrawings::paintPicture(QPainter& painter, size_t picture, const QRectF& target,
                                 const PictureLook& look) const {
    const auto& pictures = m_book.pictures();
    const std::span<const std::byte> bytes =
        picture < pictures.size() ? std::span<const std::byte>(pictures[picture].data) : std::span<const std::byte>();
    const QRectF whole = uncroppedRect(target, look);
    if (whole.isEmpty()) return;
    painter.save();
    if (cutsPicture(look)) painter.setClipRect(target, Qt::IntersectClip);
    painter.setOpacity(painter.opacity() * std::clamp(std::isfinite(look.alpha) ? look.alpha : 1.0, 0.0, 1.0));
    switch (metafile::probeMetafile(bytes).kind) {
    case metafile::MetafileKind::Emf:
    case metafile::MetafileKind::Wmf:
    case metafile::MetafileKind::PlaceableWmf:
        if (!metafile::playMetafile(painter, whole, bytes).isOk()) paintPlaceholder(painter, target);
        break;
    case metafile::MetafileKind::Pict: paintPlaceholder(painter, target); break;
    case metafile::MetafileKind::None:
        if (const QImage& decoded = image(picture, look); !decoded.isNull()) {
            // Only the kept pixels are drawn: scaled whole, the pixels beyond the crop would
            // blend into its edge.
            const QRect kept = keptPixels(decoded.size(), look);
            if (kept == decoded.rect()) {
                painter.drawImage(whole, decoded);
            } else if (!kept.isEmpty()) {
                const double sx = whole.width() / decoded.width(), sy = whole.height() / decoded.height();
                painter.drawImage(QRectF(whole.left() + kept.left() * sx, whole.top() + kept.top() * sy,
                                         kept.width() * sx, kept.height() * sy),
                                  decoded.copy(kept));
            }
        }
        break;
    }
    painter.restore();
}

}  // namespace pagrin::engine::render
