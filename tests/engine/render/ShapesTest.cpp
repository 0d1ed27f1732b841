// SPDX-License-Identifier: GPL-3.0-or-later
// Shapes, text boxes, lines and groups on a sheet, as LibreOffice and Python XlsxWriter wrote
// them (tests/data/shapes and the scripts there), and drawings built to break the readers.
#include <gtest/gtest.h>

#include "engine/io/WorkbookFile.h"
#include "tests/engine/render/RenderedPage.h"

using namespace pagrin::engine;
using pagrin::testing::RenderedPage;

namespace {

QString shapeFixture(const char* name) { return QStringLiteral(PAGRIN_TEST_DATA "/shapes/") + QString::fromUtf8(name); }

// The cells from (firstRow, firstColumn) to (lastRow, lastColumn), whole.
QRectF cells(const RenderedPage& page, int firstRow, int firstColumn, int lastRow, int lastColumn) {
    return QRectF(page.cellBox(firstRow, firstColumn).topLeft(), page.cellBox(lastRow, lastColumn).bottomRight());
}

// A small square about a point.
QRectF around(QPointF p, double half = 2) { return QRectF(p - QPointF(half, half), p + QPointF(half, half)); }

double pixels(const QRectF& r) { return r.width() * r.height() * RenderedPage::kPixelsPerPoint * RenderedPage::kPixelsPerPoint; }

const QColor kRed(255, 0, 0), kBlue(0, 0, 255), kBlack(0, 0, 0), kGreen(0, 160, 0), kYellow(255, 255, 0),
    kMagenta(255, 0, 255), kOrange(255, 165, 0), kCyan(0, 255, 255);


class LibreOfficeShapes : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        auto opened = openWorkbook(shapeFixture(GetParam()));
        ASSERT_TRUE(opened.isOk()) << opened.status().toString().toStdString();
        m_book = std::make_unique<Workbook>(std::move(*opened));
        m_page = std::make_unique<RenderedPage>(*m_book, QStringLiteral("Shapes"));
    }
    const RenderedPage& page() const { return *m_page; }

private:
    std::unique_ptr<Workbook> m_book;
    std::unique_ptr<RenderedPage> m_page;
};

TEST_P(LibreOfficeShapes, FilledShapesPrintInTheirColoursAndOutlines) {
    const QRectF rect = cells(page(), 1, 1, 4, 2);
    EXPECT_GT(page().pixelsNear(around(rect.center(), 8), kRed), 0.95 * pixels(around(rect.center(), 8)));
    EXPECT_EQ(page().pixelsNear(around(page().cellBox(2, 0).center()), kRed), 0) << "left of the rectangle";

    const QRectF ellipse = cells(page(), 1, 4, 4, 5);
    EXPECT_GT(page().pixelsNear(around(ellipse.center(), 8), kBlue), 0.95 * pixels(around(ellipse.center(), 8)));
    EXPECT_EQ(page().pixelsNear(around(ellipse.topLeft() + QPointF(4, 4)), kBlue), 0) << "an ellipse, not a box";
    const QRectF leftEdge(ellipse.left() - 2, ellipse.center().y() - 3, 6, 6);
    EXPECT_GT(page().pixelsNear(leftEdge, kBlack), 0) << "its outline";
}

TEST_P(LibreOfficeShapes, LineEndsInAnArrowhead) {
    const QRectF row = cells(page(), 7, 1, 7, 5);
    const double y = row.center().y();
    EXPECT_GT(page().pixelsNear(QRectF(row.left() + 20, y - 3, 40, 6), kGreen), 0) << "the line";
    // The head is wider than the 1 mm line: green above and below the line near its end only.
    const QRectF nearEnd(row.right() - 8, y - 5, 6, 2.5);
    const QRectF nearStart(row.left() + 20, y - 5, 6, 2.5);
    EXPECT_GT(page().pixelsNear(nearEnd, kGreen), 0);
    EXPECT_EQ(page().pixelsNear(nearStart, kGreen), 0);
}

// The group's rectangles stand in its left and right parts, as they did before grouping.
TEST_P(LibreOfficeShapes, GroupMembersPrintWhereTheyLie) {
    const QRectF group = cells(page(), 9, 1, 12, 5);
    const QPointF left(group.left() + 0.2 * group.width(), group.center().y());
    const QPointF middle(group.center());
    const QPointF right(group.left() + 0.8 * group.width(), group.center().y());
    EXPECT_GT(page().pixelsNear(around(left), kYellow), 0.9 * pixels(around(left)));
    EXPECT_GT(page().pixelsNear(around(right), kMagenta), 0.9 * pixels(around(right)));
    EXPECT_EQ(page().pixelsNear(around(middle), kYellow) + page().pixelsNear(around(middle), kMagenta), 0);
}

TEST_P(LibreOfficeShapes, TextBoxAndCalloutPrint) {
    // Inside the box, clear of the callout's outline at its right.
    const QRectF box = cells(page(), 14, 1, 17, 3).adjusted(3, 3, -3, -3);
    const auto ink = page().inkIn(box);
    ASSERT_TRUE(ink.has_value()) << "the text box's text";
    EXPECT_LT(std::abs(ink->center().x() - box.center().x()), 15) << "centred";

    // The callout's box over E15:G19 and its tail below, towards the left.
    const QRectF callout = cells(page(), 14, 4, 18, 6);
    EXPECT_GT(page().pixelsNear(around(callout.center(), 6), kOrange), 0.9 * pixels(around(callout.center(), 6)));
}

TEST_P(LibreOfficeShapes, HiddenShapesDoNotPrint) {
    if (QString::fromUtf8(GetParam()).endsWith(u"xlsx")) GTEST_SKIP() << "LibreOffice keeps the hidden flag only in .xls";
    EXPECT_EQ(page().pixelsNear(cells(page(), 9, 7, 11, 8), kRed), 0);
}

INSTANTIATE_TEST_SUITE_P(Formats, LibreOfficeShapes, ::testing::Values("lo_shapes.xls", "lo_shapes.xlsx"));

// LibreOffice's .xlsx anchors a rectangle turned a quarter by the box it covers once turned;
// the rectangle, 4 columns wide and 2 rows high before, stands upright about the same centre
// (the top of row 25).
TEST(ShapesTest, QuarterTurnedRectangleStandsUpright) {
    auto opened = openWorkbook(shapeFixture("lo_shapes.xlsx"));
    ASSERT_TRUE(opened.isOk());
    const RenderedPage page(*opened, QStringLiteral("Shapes"));
    const QImage& image = page.image();
    QRect cyan;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == QColor(kCyan).rgb()) cyan |= QRect(x, y, 1, 1);
    ASSERT_FALSE(cyan.isEmpty());
    const QRectF box = page.toPoints(cyan);
    EXPECT_GT(box.height(), 3 * box.width());
    EXPECT_NEAR(box.center().y(), page.cellBox(24, 0).top(), 8);
}

// XlsxWriter's text boxes: fill, line and bold blue text centred; a box that does not print
// and a hidden one leave nothing.
TEST(ShapesTest, TextBoxesFromXlsxWriter) {
    auto opened = openWorkbook(shapeFixture("xw_textbox.xlsx"));
    ASSERT_TRUE(opened.isOk()) << opened.status().toString().toStdString();
    const RenderedPage page(*opened, QStringLiteral("Boxes"));
    // 192 x 96 px from B2: 144 x 72 pt.
    const QRectF box(page.cellBox(1, 1).topLeft(), QSizeF(144, 72));
    const QPointF inside = box.topLeft() + QPointF(8, 8);
    EXPECT_GT(page.pixelsNear(around(inside), QColor(0xCC, 0xFF, 0xCC), 30), 0.9 * pixels(around(inside)));
    EXPECT_GT(page.pixelsNear(QRectF(box.left() - 1.5, box.center().y() - 5, 3, 10), kRed), 0) << "the 3 pt line";
    const QRectF middle(box.left() + 20, box.top() + 20, box.width() - 40, box.height() - 40);
    EXPECT_GT(page.pixelsNear(middle, kBlue), 0) << "its blue text, centred down and across";
    EXPECT_EQ(page.pixelsNear(QRectF(box.left() + 2, box.top() + 2, 14, 14), kBlue), 0);

    const QRectF turned(page.cellBox(9, 1).topLeft(), QSizeF(144, 72));
    EXPECT_TRUE(page.inkIn(turned).has_value()) << "the turned box's text";

    const QRectF noPrint(page.cellBox(1, 5).topLeft(), QSizeF(96, 48));
    const QRectF hidden(page.cellBox(9, 5).topLeft(), QSizeF(96, 48));
    EXPECT_EQ(page.pixelsNear(noPrint, kRed), 0);
    EXPECT_EQ(page.pixelsNear(hidden, kRed), 0);
}

}  // namespace
