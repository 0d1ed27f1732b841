// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/render/SheetPainter.h"

#include <QPainter>

#include "engine/layout/CommentListing.h"
#include "engine/layout/SheetGeometry.h"
#include "engine/layout/SheetLayoutInput.h"
#include "engine/render/BorderPass.h"
#include "engine/render/CellContent.h"
#include "engine/render/CellTextPainter.h"
#include "engine/render/CommentBoxes.h"
#include "engine/render/CommentListPainter.h"
#include "engine/render/FillPattern.h"
#include "engine/render/FormControls.h"
#include "engine/render/Gridlines.h"
#include "engine/render/Headings.h"
#include "engine/render/PageGrid.h"
#include "engine/render/PageMerges.h"
#include "engine/render/SheetDrawings.h"
#include "engine/render/TextPass.h"

namespace pagrin::engine {

using namespace render;

namespace {
constexpr double kTwipsPerPoint = 20.0;
// Half the widest border line (thick or double, 3 pixels), in points.
constexpr double kOuterLineRoomPt = 1.125;
}  // namespace

class SheetPainter::Impl {
public:
    Impl(const Workbook& book, size_t sheetIndex, const PageLayout& layout)
        : m_sheet(book.sheets().at(sheetIndex)),
          m_layout(layout),
          m_input(SheetLayoutInput::fromSheet(book, sheetIndex)),
          m_geometry(m_input),
          m_extents{[this](int row) { return m_geometry.rowHeightTwips(row) / kTwipsPerPoint; },
                    [this](int column) { return m_geometry.columnWidthTwips(column) / kTwipsPerPoint; }},
          m_content(book, sheetIndex),
          m_drawings(book, m_sheet),
          m_controls(book, m_sheet),
          m_boxes(book, m_sheet) {
        if (m_sheet.pageSetup().commentsAtEnd && layout.commentPages > 0) m_listing = commentListing(m_sheet);
    }

    PageGrid gridFor(const PrintedPage& page) const {
        // Pages of comments printed after the sheet show no cells.
        if (page.commentPage) return PageGrid(PrintedPage{{0, -1}, {0, -1}, 0}, {}, {}, m_extents);
        return PageGrid(page, m_input.titleRows, m_input.titleColumns, m_extents, headingBands());
    }

    void paint(QPainter& painter, const PrintedPage& page) const {
        if (page.commentPage) {
            paintCommentPage(painter, m_listing, m_layout, page.commentPageIndex, m_content.normalFont());
            return;
        }
        const PageGrid grid = gridFor(page);
        const PageMerges merges(m_sheet.mergedRanges(), grid, m_extents);
        painter.save();
        // Lines on the block's outer edges stick out by half their width: keep them whole.
        const double m = kOuterLineRoomPt;
        painter.setClipRect(QRectF(QPointF(0, 0), grid.size()).adjusted(-m, -m, m, m), Qt::IntersectClip);
        paintFills(painter, grid, merges, [this](int row, int column) { return m_content.fillOf(row, column); });
        if (m_sheet.pageSetup().printGridlines) paintGridlines(painter, grid, merges);
        TextPass(m_sheet, m_content, grid, merges).paint(painter);
        paintBorders(painter, grid, merges, [this](int row, int column) { return m_content.edgesOf(row, column); });
        m_drawings.paint(painter, grid, m_extents);
        m_controls.paint(painter, grid, m_extents, m_content);
        m_boxes.paint(painter, grid, m_extents, m_content);
        paintHeadings(painter, grid, CellTextPainter(painter, 0).deviceFont(m_content.normalFont()));
        painter.restore();
    }

private:
    // The room the row and column headings take on every page, as the layout gave it.
    QSizeF headingBands() const {
        return QSizeF(m_layout.headingColumnTwips / kTwipsPerPoint, m_layout.headingRowTwips / kTwipsPerPoint);
    }

    const Sheet& m_sheet;
    const PageLayout& m_layout;
    LayoutInput m_input;
    SheetGeometry m_geometry;
    GridExtents m_extents;
    CellContentSource m_content;
    SheetDrawings m_drawings;
    FormControls m_controls;
    CommentBoxes m_boxes;
    std::vector<CommentListLine> m_listing;  // when the sheet prints its comments at the end
};

SheetPainter::SheetPainter(const Workbook& book, size_t sheetIndex, const PageLayout& layout)
    : m_impl(new Impl(book, sheetIndex, layout)) {}

SheetPainter::~SheetPainter() { delete m_impl; }

QSizeF SheetPainter::blockSize(const PrintedPage& page) const { return m_impl->gridFor(page).size(); }

void SheetPainter::paint(QPainter& painter, const PrintedPage& page) const { m_impl->paint(painter, page); }

}  // namespace pagrin::engine
