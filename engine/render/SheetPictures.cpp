// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/render/SheetPictures.h"

#include <QPainter>


namespace pagrin::engine::render {

namespace {

bool printsAsPicture(const SheetDrawing& drawing) {
    return drawing.kind == DrawingKind::Picture && drawing.prints && !drawing.hidden && !drawing.inGroup &&
           drawing.hasAnchor && drawing.picture;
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
        const QImage& picture = image(placed.picture);
        if (picture.isNull()) continue;
        const QRectF target(grid.anchorPoint(placed.from, extents), grid.anchorPoint(placed.to, extents));
        if (target.isValid() && target.intersects(own)) painter.drawImage(target, picture);
    }
    painter.restore();
}

}  // namespace pagrin::engine::render
