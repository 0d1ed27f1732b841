#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QImage>
#include <map>
#include <vector>

#include "engine/model/Workbook.h"
#include "engine/render/PageGrid.h"

class QPainter;

namespace pagrin::engine::render {

// The pictures of one worksheet that print: picture objects with their print flag set, not
// hidden, standing on their own (not inside a group). A PNG, JPEG, BMP/DIB or another bitmap Qt
// reads is drawn as an image; an EMF or WMF is played as vectors (engine/metafile), so that a
// PDF keeps them as such; a PICT, or a metafile that cannot be played, prints a placeholder
// (a thin grey frame with a diagonal cross). Charts, other shapes, comments, controls and
// bitmaps no decoder reads are left out. The workbook must outlive this object; bitmaps are
// decoded on first use.
class SheetPictures {
public:
    SheetPictures(const Workbook& book, const Sheet& sheet);

    bool isEmpty() const { return m_placed.empty(); }
    // Draws the pictures over the page's own cells (not over its title rows or columns or its
    // headings), each stretched over the rectangle its anchor gives.
    void paint(QPainter& painter, const PageGrid& grid, const GridExtents& extents) const;

private:
    struct Placed {
        AnchorPoint from;
        AnchorPoint to;
        size_t picture = 0;  // index into the workbook's pictures
    };
    const QImage& image(size_t picture) const;
    void paintOne(QPainter& painter, size_t picture, const QRectF& target) const;

    const std::vector<Picture>& m_pictures;
    std::vector<Placed> m_placed;
    mutable std::map<size_t, QImage> m_images;
};

}  // namespace pagrin::engine::render
