// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/render/SheetPictures.h"

#include <QPainter>

#include "engine/metafile/Metafile.h"


namespace pagrin::engine::render {

namespace {

bool printsAsPicture(const SheetDrawing& drawing) {
    return drawing.kind == DrawingKind::Picture && drawing.prints && !drawing.hidden && !drawing.inGroup &&
           drawing.hasAnchor && drawing.picture;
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

std::span<const std::byte> bytesOf(const std::vector<Picture>& pictures, size_t picture) {
    if (picture >= pictures.size()) return {};
    return pictures[picture].data;
}

}  // namespace

SheetPictures::SheetPictures(const Workbook& book, const Sheet& sheet) : m_pictures(book.pictures()) {
    for (const SheetDrawing& drawing : sheet.drawings()) {
        if (printsAsPicture(drawing)) m_placed.push_back({drawing.from, drawing.to, *drawing.picture});
    }
}

const QImage& SheetPictures::image(size_t picture) const {
    auto found = m_images.find(picture);
    if (found != m_images.end()) return found->second;
    QImage decoded;
    if (picture < m_pictures.size() && !m_pictures[picture].data.empty()) {
        const auto& data = m_pictures[picture].data;
        decoded.loadFromData(reinterpret_cast<const uchar*>(data.data()), int(data.size()));
    }
    return m_images.emplace(picture, std::move(decoded)).first->second;
}

void SheetPictures::paint(QPainter& painter, const PageGrid& grid, const GridExtents& extents) const {
    if (m_placed.empty() || grid.rows().empty() || grid.columns().empty()) return;
    const QRectF own = grid.ownArea();
    painter.save();
    painter.setClipRect(own, Qt::IntersectClip);
    for (const Placed& placed : m_placed) {
        const QRectF target(grid.anchorPoint(placed.from, extents), grid.anchorPoint(placed.to, extents));
        if (target.isValid() && target.intersects(own)) paintOne(painter, placed.picture, target);
    }
    painter.restore();
}

void SheetPictures::paintOne(QPainter& painter, size_t picture, const QRectF& target) const {
    const auto bytes = bytesOf(m_pictures, picture);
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
