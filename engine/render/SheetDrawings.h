#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QImage>
#include <map>
#include <tuple>
#include <vector>

#include "engine/model/Workbook.h"
#include "engine/render/PageGrid.h"
#include "engine/render/ShapePainter.h"

class QPainter;

namespace pagrin::engine::render {

// The drawing objects of one worksheet that print, in the order the file stacks them (the
// first lowest): those with their print flag set, not hidden, standing on their own (a group's
// members print with their group). Pictures, shapes and text boxes, groups and charts are
// drawn; comments are left to CommentBoxes, and controls and objects no reader described to
// the others.
//
// A PNG, JPEG, BMP/DIB or another bitmap Qt reads is drawn as an image; an EMF or WMF is played
// as vectors (engine/metafile), so that a PDF keeps them as such; a PICT, or a metafile that
// cannot be played, prints a placeholder (a thin grey frame with a diagonal cross). The
// workbook must outlive this object; bitmaps are decoded on first use.
class SheetDrawings {
public:
    SheetDrawings(const Workbook& book, const Sheet& sheet);
    SheetDrawings(const SheetDrawings&) = delete;
    SheetDrawings& operator=(const SheetDrawings&) = delete;

    bool isEmpty() const { return m_placed.empty(); }
    // Draws the objects over the page's own cells (not over its title rows or columns or its
    // headings), each over the rectangle its anchor gives.
    void paint(QPainter& painter, const PageGrid& grid, const GridExtents& extents) const;
    // Draws picture `picture` of the workbook stretched over `target`, its crop's kept part
    // filling it, with the look's opacity and colours.
    void paintPicture(QPainter& painter, size_t picture, const QRectF& target, const PictureLook& look = {}) const;

private:
    const QImage& image(size_t picture) const;
    const QImage& image(size_t picture, const PictureLook& look) const;
    void paintOne(QPainter& painter, const SheetDrawing& drawing, const QRectF& target) const;

    const Workbook& m_book;
    std::vector<const SheetDrawing*> m_placed;
    mutable std::map<size_t, QImage> m_images;
    // Bitmaps with a look's colour changes, by picture, transparent colour and mode.
    mutable std::map<std::tuple<size_t, int64_t, int>, QImage> m_lookImages;
    ShapeResources m_resources;  // refers to this object: not copied or moved
};

}  // namespace pagrin::engine::render
