// SPDX-License-Identifier: GPL-3.0-or-later
// Comment boxes printed as displayed, painted to images: a shown box prints its fill, border
// and text in its anchored rectangle; a hidden one prints nothing there.
#include <gtest/gtest.h>

#include "engine/io/WorkbookFile.h"
#include "tests/engine/render/RenderedPage.h"
#include "tests/engine/SheetNamed.h"
#include "tests/support/TestData.h"

using namespace pagrin::engine;
using pagrin::testing::RenderedPage;
using pagrin::testing::sheetNamed;
using pagrin::testing::testData;

namespace {

// The rectangle a comment's box is anchored to, in points of a page that starts at A1.
QRectF boxOf(const RenderedPage& page, const Sheet& sheet, uint32_t row, uint16_t col) {
    for (const SheetComment& c : sheet.comments()) {
        if (c.row != row || c.col != col) continue;
        for (const SheetDrawing& d : sheet.drawings()) {
            if (d.kind != DrawingKind::Comment || d.objectId != c.objectId) continue;
            const auto corner = [&](const AnchorPoint& p) {
                const QRectF cell = page.cellBox(int(p.row), p.col);
                return QPointF(cell.left() + p.colFraction * cell.width() + p.colPoints,
                               cell.top() + p.rowFraction * cell.height() + p.rowPoints);
            };
            return QRectF(corner(d.from), corner(d.to));
        }
    }
    return {};
}

TEST(CommentBoxesTest, AShownBoxPrintsAtItsAnchorAndAHiddenOneNowhere) {
    struct Case {
        const char* file;
        QColor fill;
        int tolerance;  // the default pale yellow lies close to white
    };
    const Case cases[] = {
        {"xlsx/xlsxwriter_comments.xlsx", QColor(0xCC, 0xFF, 0xCC), 40},
        {"xls/writeexcel_comments.xls", QColor(0xFF, 0xFF, 0xE1), 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        auto book = openWorkbook(testData(c.file));
        ASSERT_TRUE(book.isOk());
        const Sheet& sheet = sheetNamed(*book, "AsDisplayed");
        const RenderedPage page(*book, QStringLiteral("AsDisplayed"));
        const QRectF shown = boxOf(page, sheet, 1, 1);
        const QRectF hidden = boxOf(page, sheet, 19, 1);
        ASSERT_FALSE(shown.isEmpty());
        ASSERT_FALSE(hidden.isEmpty());
        ASSERT_LT(hidden.bottom(), page.blockSize().height()) << "H30 puts the hidden box's place on the page";

        // The fill covers most of the box, the border runs along its top edge, text sits inside.
        const QRectF inside = shown.adjusted(2, 2, -2, -2);
        const double area = inside.width() * inside.height() * RenderedPage::kPixelsPerPoint * RenderedPage::kPixelsPerPoint;
        EXPECT_GT(page.pixelsNear(inside, c.fill, c.tolerance), 0.5 * area);
        EXPECT_GT(page.darkRunAcross(shown.center().x() - 10, shown.top()), 20);
        EXPECT_TRUE(page.inkIn(QRectF(shown.left() + 4, shown.top() + 2, 40, 12)));
        EXPECT_EQ(page.pixelsNear(hidden.adjusted(2, 2, -2, -2), c.fill, c.tolerance), 0);
    }
}

}  // namespace
