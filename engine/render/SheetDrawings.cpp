// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/render/SheetDrawings.h"

#include <QPainter>
#include <algorithm>

#include "engine/metafile/Metafile.h"
#include "engine/render/CellContent.h"
#include "engine/render/ShapePainter.h"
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
    m_resources.picture = [this](QPainter& p, size_t picture, const QRectF& r) { paintPicture(p, picture, r); };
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

void SheetDrawings::paintPicture(QPainter& painter, size_t picture, const QRectF& target) const {
    const auto& pictures = m_book.pictures();
    const std::span<const std::byte> bytes =
        picture < pictures.size() ? std::span<const std::byte>(pictures[picture].data) : std::span<const std::byte>();
    switch (metafile::probeMetafile(bytes).kind) {
    case metafile::MetafileKind::Emf:
    case metafile::MetafileKind::Wmf:
    case metafile::MetafileKind::PlaceableWmf:
        if (!metafile::playMetafile(painter, target, bytes).isOk()) paintPlaceholder(painter, target);
        return;
    case metafile::MetafileKind::Pict: paintPlaceholder(painter, target); return;
    case metafile::MetafileKind::None: break;
    }
    const QImage& decoded = image(picture);
    if (!decoded.isNull()) painter.drawImage(target, decoded);
}

}  // namespace pagrin::engine::render
