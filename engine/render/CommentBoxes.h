#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <vector>

#include "engine/model/Workbook.h"
#include "engine/render/PageGrid.h"

class QPainter;

namespace pagrin::engine::render {

class CellContentSource;

// The comment boxes of one worksheet that print where they are shown: only when the sheet
// prints its comments as displayed, and of those only the boxes shown at all times
// (drawingPrints). Each prints at its drawing object's anchor: filled in the file's colour
// (pale yellow #FFFFE1 when it gives none), a thin black border, and the comment's text with
// its runs wrapped inside, cut at the box. The workbook must outlive this object.
class CommentBoxes {
public:
    CommentBoxes(const Workbook& book, const Sheet& sheet);

    bool isEmpty() const { return m_boxes.empty(); }
    // Draws the boxes over the page's own cells, after the cells and pictures; `content` gives
    // the workbook's fonts as printed.
    void paint(QPainter& painter, const PageGrid& grid, const GridExtents& extents,
               const CellContentSource& content) const;

private:
    struct Box {
        AnchorPoint from;
        AnchorPoint to;
        const SheetComment* comment = nullptr;
    };
    void paintText(QPainter& painter, const QRectF& box, const SheetComment& comment,
                   const CellContentSource& content) const;

    const Workbook& m_book;
    std::vector<Box> m_boxes;
};

}  // namespace pagrin::engine::render
