// SPDX-License-Identifier: GPL-3.0-or-later
// Pages of xlwt_render.xls painted to images: where cells, texts, lines and colours land.
// Every sheet of the fixture has columns 52.5 pt wide and rows 20 pt high (see its script).
#include <gtest/gtest.h>

#include <QDir>
#include <algorithm>
#include <cmath>

#include "engine/io/WorkbookFile.h"
#include "engine/model/Workbook.h"
#include "tests/engine/QStringPrint.h"
#include "tests/engine/render/RenderedPage.h"

using namespace pagrin::engine;
using pagrin::testing::RenderedPage;

namespace {

constexpr double kColumn = 52.5;
constexpr double kRow = 20.0;

// The rectangle of a cell, 0-based, on a page that starts at A1 with nothing hidden.
QRectF cellRect(int row, int column, int rows = 1, int columns = 1) {
    return QRectF(column * kColumn, row * kRow, columns * kColumn, rows * kRow);
}

class SheetPainterTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        auto opened = openWorkbook(pagrin::testing::xlsFixture("xlwt_render.xls"));
        ASSERT_TRUE(opened.isOk()) << opened.status().message().toStdString();
        s_book = new Workbook(std::move(opened).value());
    }
    static void TearDownTestSuite() {
        delete s_book;
        s_book = nullptr;
    }
    static const Workbook& book() { return *s_book; }

private:
    static inline Workbook* s_book = nullptr;
};

TEST_F(SheetPainterTest, HiddenRowsAndColumnsTakeNoRoom) {
    // A1:C3 with column B and row 2 hidden: two columns, two rows; C3 comes right after A1.
    const RenderedPage page(book(), QStringLiteral("Grid"));
    EXPECT_DOUBLE_EQ(page.blockSize().width(), 2 * kColumn);
    EXPECT_DOUBLE_EQ(page.blockSize().height(), 2 * kRow);
    EXPECT_TRUE(page.inkIn(cellRect(1, 1).adjusted(1, 1, -1, -1)));
    // Nothing of the hidden B1 (12.5) shows where C1 now stands.
    EXPECT_FALSE(page.inkIn(cellRect(0, 1).adjusted(1, 1, -1, -1)));
}

TEST_F(SheetPainterTest, TextSpillsIntoEmptyNeighboursOnly) {
    const RenderedPage page(book(), QStringLiteral("Overflow"));
    struct Case {
        const char* what;
        QRectF area;
        bool ink;
    };
    const Case cases[] = {
        {"A1 runs over the empty C1", cellRect(0, 2).adjusted(1, 2, -1, -2), true},
        {"A2 stops before the filled B2", cellRect(1, 2).adjusted(1, 2, -1, -2), false},
        {"A2's own text stays in A2", cellRect(1, 0).adjusted(1, 2, -1, -2), true},
        {"right aligned D3 runs left over B3", cellRect(2, 1).adjusted(1, 2, -1, -2), true},
        {"right aligned D3 does not run right into E3", cellRect(2, 4).adjusted(1, 2, -1, -2), false},
        {"centred C4 runs left over B4", cellRect(3, 1).adjusted(1, 2, -1, -2), true},
        {"centred C4 runs right over D4", cellRect(3, 3).adjusted(1, 2, -1, -2), true},
        {"wrapped A5 stays in its cell", cellRect(4, 1).adjusted(1, 2, -1, -2), false},
        {"F6 is cut at the page's right edge", QRectF(6 * kColumn + 0.5, 5 * kRow, 15, kRow), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(page.inkIn(c.area).has_value(), c.ink);
    }
}

TEST_F(SheetPainterTest, AWrappedWordWiderThanItsCellBreaksInsideTheWord) {
    // B8 (60 pt high) holds one centred word about twice as wide as the cell: it goes on over
    // lines inside the cell, its first letters not cut off at the cell's left edge.
    const QRectF cell(kColumn, 7 * kRow, kColumn, 60);
    const RenderedPage page(book(), QStringLiteral("Overflow"));
    const auto ink = page.inkIn(cell.adjusted(0.3, 0.3, -0.3, -0.3));
    ASSERT_TRUE(ink);
    EXPECT_GT(ink->height(), 20.0);
    EXPECT_GT(ink->left() - cell.left(), 1.0);
    EXPECT_GT(cell.right() - ink->right(), 1.0);
}

TEST_F(SheetPainterTest, TextTallerThanItsRowIsCutAtTheRow) {
    // Row 1 is 5 pt high, its top-aligned text 20 pt: what shows stays in row 1, none reaches A2.
    const RenderedPage page(book(), QStringLiteral("Short"));
    EXPECT_TRUE(page.inkIn(QRectF(0, 0, kColumn, 5)));
    EXPECT_FALSE(page.inkIn(QRectF(0.5, 5.5, kColumn - 1, kRow - 1)));
}

TEST_F(SheetPainterTest, TextLandsWhereItsAlignmentPutsIt) {
    const RenderedPage page(book(), QStringLiteral("Align"));
    enum Where { Left, Centre, Right, Top, Bottom };
    struct Case {
        const char* what;
        int row;
        Where where;
    };
    const Case cases[] = {
        {"left", 0, Left},           {"centre", 1, Centre},          {"right", 2, Right},
        {"General text", 3, Left},   {"General number", 4, Right},   {"General Boolean", 5, Centre},
        {"top", 6, Top},             {"bottom (the default)", 7, Bottom},
    };
    // C1 is centred across C1:E1, the empty cells with the same alignment.
    const auto across = page.inkIn(cellRect(0, 2, 1, 3).adjusted(0.3, 0.3, -0.3, -0.3));
    ASSERT_TRUE(across);
    EXPECT_NEAR(across->center().x(), cellRect(0, 3).center().x(), 1.5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QRectF cell = cellRect(c.row, 0);
        const auto ink = page.inkIn(cell.adjusted(0.3, 0.3, -0.3, -0.3));
        ASSERT_TRUE(ink);
        switch (c.where) {
        case Left:
            EXPECT_LT(ink->left() - cell.left(), 4.0);
            break;
        case Right:
            EXPECT_LT(cell.right() - ink->right(), 4.0);
            break;
        case Centre:
            EXPECT_NEAR(ink->center().x(), cell.center().x(), 1.5);
            break;
        case Top:
            EXPECT_LT(ink->top() - cell.top(), 5.0);
            break;
        case Bottom:
            EXPECT_LT(cell.bottom() - ink->bottom(), 3.0);
            break;
        }
    }
}

TEST_F(SheetPainterTest, MergedAreaIsOneBoxWithTheTopLeftValue) {
    const RenderedPage page(book(), QStringLiteral("Merged"));
    const QRectF merged = cellRect(1, 1, 2, 3);  // B2:D3
    // No gridline inside the area: not between B and C, not between rows 2 and 3.
    EXPECT_FALSE(page.inkIn(QRectF(2 * kColumn - 1, kRow + 2, 2, 5)));
    EXPECT_FALSE(page.inkIn(QRectF(kColumn + 2, 2 * kRow - 1, 10, 2)));
    // The value sits in the middle of the whole area.
    const auto ink = page.inkIn(merged.adjusted(2, 2, -2, -2));
    ASSERT_TRUE(ink);
    EXPECT_NEAR(ink->center().x(), merged.center().x(), 1.5);
    EXPECT_NEAR(ink->center().y(), merged.center().y(), 2.0);
    // A6's text stops where the merged B6:C6 begins.
    EXPECT_FALSE(page.inkIn(cellRect(5, 1).adjusted(2, 2, -2, -2)));
    EXPECT_TRUE(page.inkIn(cellRect(5, 0).adjusted(2, 2, -2, -2)));
}

TEST_F(SheetPainterTest, NumberTooWideForItsColumnShowsHashes) {
    const RenderedPage page(book(), QStringLiteral("Narrow"));
    const double narrow = 15.75;  // 768/256 characters of Arial 10: 21 px
    // 123456789 does not fit: the cell shows "#" signs and nothing spills into B1.
    EXPECT_FALSE(page.inkIn(QRectF(narrow + 0.5, 0.5, kColumn - 1, kRow - 1)));
    // The text in A2 spills into B2 instead.
    EXPECT_TRUE(page.inkIn(QRectF(narrow + 0.5, kRow + 0.5, kColumn - 1, kRow - 1)));
    // "#" signs fill the cell from padding to padding; the digits would be cut at the left.
    const auto hashes = page.inkIn(QRectF(0.3, 0.5, narrow - 0.6, kRow - 1));
    ASSERT_TRUE(hashes);
    EXPECT_GT(hashes->left(), 1.0);
}

TEST_F(SheetPainterTest, SharedEdgePrintsOnceInTheHeavierLine) {
    const RenderedPage page(book(), QStringLiteral("Borders"));
    // Line widths across, in points: thin 0.75, medium 1.5, thick 2.25; a double line is two
    // thin strokes with a gap, so the first dark run is a thin one.
    struct Case {
        const char* what;
        QPointF on;  // a point on the edge
        bool vertical;
        double width;
    };
    const Case cases[] = {
        {"B2 left, thin", {kColumn, 1.5 * kRow}, true, 0.75},
        {"B2 top, thin", {1.5 * kColumn, kRow}, false, 0.75},
        {"B4 right thin against C4 left thick: thick", {2 * kColumn, 3.5 * kRow}, true, 2.25},
        {"D6 left medium", {3 * kColumn, 5.5 * kRow}, true, 1.5},
        {"B6 bottom double: first stroke thin", {1.5 * kColumn, 6 * kRow}, false, 0.75},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const double run = c.vertical ? page.darkRunAcross(c.on.x(), c.on.y()) : page.darkRunDown(c.on.x(), c.on.y());
        EXPECT_NEAR(run, c.width, 0.3);
    }
    // The double line has a second stroke below the first, with white between.
    EXPECT_LT(qGray(page.colorAt(1.5 * kColumn, 6 * kRow + 0.75).rgb()), 128);
    EXPECT_GT(qGray(page.colorAt(1.5 * kColumn, 6 * kRow).rgb()), 128);
    // Coloured: D6's medium left edge is red.
    EXPECT_EQ(page.colorAt(3 * kColumn, 5.5 * kRow), QColor(Qt::red));
    // Dashed: the bottom of B8 (the page's last row: half the line is past the page) has gaps
    // along it; the diagonal of D8 crosses its middle.
    int dark = 0, light = 0;
    for (double x = kColumn + 2; x < 2 * kColumn - 2; x += 0.25)
        (qGray(page.colorAt(x, 8 * kRow - 0.2).rgb()) < 128 ? dark : light)++;
    EXPECT_GT(dark, 0);
    EXPECT_GT(light, 0);
    EXPECT_TRUE(page.inkIn(QRectF(3.5 * kColumn - 1, 7.5 * kRow - 1, 2, 2)));
}

TEST_F(SheetPainterTest, HeadingsPrintLettersAndNumbersBesideTheCells) {
    const RenderedPage page(book(), QStringLiteral("Headings"));
    // A1:B12: rows 1-8 are 20 pt, rows 9-12 have xlwt's default 255 twips.
    const double cellsHeight = 8 * kRow + 4 * 12.75;
    const double headingWidth = page.blockSize().width() - 2 * kColumn;
    const double headingHeight = page.blockSize().height() - cellsHeight;
    ASSERT_GT(headingWidth, 5);
    ASSERT_GT(headingHeight, 5);
    struct Case {
        const char* what;
        QRectF box;
    };
    const Case cases[] = {
        {"A over column A", QRectF(headingWidth, 0, kColumn, headingHeight)},
        {"B over column B", QRectF(headingWidth + kColumn, 0, kColumn, headingHeight)},
        {"1 beside row 1", QRectF(0, headingHeight, headingWidth, kRow)},
        {"12 beside row 12", QRectF(0, headingHeight + cellsHeight - 12.75, headingWidth, 12.75)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto ink = page.inkIn(c.box.adjusted(1, 1, -1, -1));
        ASSERT_TRUE(ink);
        EXPECT_NEAR(ink->center().x(), c.box.center().x(), 1.0);
        EXPECT_NEAR(ink->center().y(), c.box.center().y(), 1.5);
    }
    // The cells start after the headings: A1's "x" is in the cell, not under the numbers.
    const auto x = page.inkIn(QRectF(headingWidth + 1, headingHeight + 1, kColumn - 2, kRow - 2));
    ASSERT_TRUE(x);
    EXPECT_LT(x->left() - headingWidth, 4.0);
}

TEST_F(SheetPainterTest, FillsPaintTheirColours) {
    const RenderedPage page(book(), QStringLiteral("Fills"));
    EXPECT_EQ(page.colorAt(1.5 * kColumn, 1.5 * kRow), QColor(Qt::red));
    // A pattern shows both its colours inside the cell.
    bool blue = false, yellow = false;
    for (double x = kColumn + 1; x < 2 * kColumn - 1; x += 0.25) {
        for (double y = 3 * kRow + 1; y < 4 * kRow - 1; y += 0.25) {
            const QColor c = page.colorAt(x, y);
            blue |= c == QColor(Qt::blue);
            yellow |= c == QColor(Qt::yellow);
        }
    }
    EXPECT_TRUE(blue);
    EXPECT_TRUE(yellow);
    // Text stays readable on a fill: dark ink over the green.
    EXPECT_TRUE(page.inkIn(cellRect(5, 1).adjusted(1, 1, -1, -1)));
    EXPECT_EQ(page.colorAt(1.5 * kColumn, 5 * kRow + 2), QColor(0, 128, 0));
    // Cells without a fill stay white.
    EXPECT_EQ(page.colorAt(0.5 * kColumn, 1.5 * kRow), QColor(Qt::white));
}

}  // namespace

// lo_condfmt.xls (LibreOffice, from lo_condfmt.fods), sheet "Rules": A1:A3 1, 3, 5 with "between
// 2 and 4" giving red bold text; B1:B3 1, 5, -7 with "greater than 4" a yellow fill; C1:C3 "ok",
// "no", "OK" with "equal to "ok"" the same fill; D1:D3 1, 2, 3 with the formula rule
// MOD(D1,2)=0 written for D1, the fill again.
namespace {

const QColor kRuleRed(Qt::red), kRuleYellow(Qt::yellow);

// One cell of a conditional format fixture: whether the rule's colour prints in it.
struct RuleCase {
    int row, column;
    const QColor& colour;
    bool present;
    const char* why;
};

void expectRuleColours(const Workbook& book, std::initializer_list<RuleCase> cases) {
    const RenderedPage page(book, QStringLiteral("Rules"));
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.why);
        const QRectF inside = page.cellBox(c.row, c.column).adjusted(1, 1, -1, -1);
        EXPECT_EQ(page.pixelsNear(inside, c.colour, 60) > 0, c.present);
    }
}

}  // namespace

TEST(ConditionalFormatTest, RulesChangeHowCellsPrint) {
    auto opened = openWorkbook(pagrin::testing::xlsFixture("lo_condfmt.xls"));
    ASSERT_TRUE(opened) << opened.status().toString().toStdString();
    const QColor &red = kRuleRed, &yellow = kRuleYellow;
    expectRuleColours(*opened, {
        {0, 0, red, false, "1 is not between 2 and 4"},
        {1, 0, red, true, "3 is"},
        {2, 0, red, false, "5 is not"},
        {0, 1, yellow, false, "1 is not greater than 4"},
        {1, 1, yellow, true, "5 is"},
        {2, 1, yellow, false, "-7 is not"},
        {0, 2, yellow, true, "\"ok\" equals \"ok\""},
        {1, 2, yellow, false, "\"no\" does not"},
        {2, 2, yellow, true, "\"OK\" does, case aside"},
        {0, 3, yellow, false, "MOD(D1,2)=0 does not hold for 1"},
        {1, 3, yellow, true, "the rule's reference moves with the cell: MOD(D2,2)=0 holds for 2"},
        {2, 3, yellow, false, "nor for 3"},
    });
    // What the "between" rule says, as decoded: constant operands, bold red text.
    const auto& formats = opened->sheets()[0].conditionalFormats();
    ASSERT_EQ(formats.size(), 4u);
    const auto between = std::find_if(formats.begin(), formats.end(), [](const ConditionalFormat& f) {
        return f.covers(1, 0) && !f.rules.empty();
    });
    ASSERT_NE(between, formats.end());
    const CfRule& rule = between->rules.front();
    EXPECT_EQ(rule.comparison, 1);
    ASSERT_TRUE(rule.first && rule.second);
    EXPECT_EQ(rule.first->number, 2);
    EXPECT_EQ(rule.second->number, 4);
    EXPECT_EQ(rule.format.bold, true);
    EXPECT_EQ(rule.format.fontColor, 10);
}

// openpyxl_condfmt.xlsx (python3-openpyxl, tests/data/xlsx/make_condfmt_openpyxl.py), sheet
// "Rules": the same kinds of rule in .xlsx, with a formula operand ($D$1, which holds 4) and a
// containsText rule stated as its formula; two rules on one range, which combine unless the
// first stops the rest.
TEST(ConditionalFormatTest, XlsxRulesChangeHowCellsPrint) {
    auto opened = openWorkbook(pagrin::testing::testData("xlsx/openpyxl_condfmt.xlsx"));
    ASSERT_TRUE(opened) << opened.status().toString().toStdString();
    const QColor &red = kRuleRed, &yellow = kRuleYellow;
    expectRuleColours(*opened, {
        {0, 0, red, false, "1 is not between 2 and 4"},
        {1, 0, red, true, "3 is"},
        {1, 1, yellow, true, "5 is greater than $D$1"},
        {2, 1, yellow, false, "-7 is not"},
        {0, 2, yellow, false, "MOD(C1,2)=0 does not hold for 1"},
        {1, 2, yellow, true, "MOD(C2,2)=0 holds for 2"},
        {0, 4, yellow, true, "\"ok\" contains ok"},
        {1, 4, yellow, false, "\"no\" does not"},
        {2, 4, yellow, true, "\"OK\" does: SEARCH ignores case"},
        {1, 5, red, true, "20 is greater than 15"},
        {1, 5, yellow, false, "but not than 25"},
        {2, 5, red, true, "30 takes the first rule's text"},
        {2, 5, yellow, true, "and the second rule's fill"},
        {2, 6, red, true, "the first rule holds for 30"},
        {2, 6, yellow, false, "and stops the second"},
    });
}

namespace {

// The rectangle (in points) of the pixels close to `colour`, if any.
std::optional<QRectF> areaOf(const RenderedPage& page, const QColor& colour, int tolerance = 60) {
    const QImage& image = page.image();
    int left = INT_MAX, right = -1, top = INT_MAX, bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
                    std::abs(c.blue() - colour.blue()) > tolerance)
                continue;
            left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
        }
    }
    if (right < 0) return std::nullopt;
    return page.toPoints(QRect(QPoint(left, top), QPoint(right, bottom)));
}

TEST(CellLookTest, FontColoursAndPaletteFillsReachThePage) {
    auto opened = openWorkbook(pagrin::testing::xlsFixture("xlwt_formats.xls"));
    ASSERT_TRUE(opened.isOk()) << opened.status().message().toStdString();
    const RenderedPage page(*opened, QStringLiteral("Looks"));
    const QColor red(255, 0, 0), black(0, 0, 0), paletteColour(251, 228, 228);
    const auto inside = [&page](int row, int column) { return page.cellBox(row, column).adjusted(1, 1, -1, -1); };
    // B2 "I": italic struck red, nothing black.
    EXPECT_GT(page.pixelsNear(inside(1, 1), red), 0);
    EXPECT_EQ(page.pixelsNear(inside(1, 1), black), 0);
    // B10: a solid fill in the colour the workbook's PALETTE gives index 33, edge to edge.
    const QRectF filled = page.cellBox(9, 1);
    EXPECT_EQ(page.colorAt(filled.left() + 1, filled.center().y()), paletteColour);
    EXPECT_EQ(page.colorAt(filled.right() - 1, filled.bottom() - 1), paletteColour);
    // B11 "plain bold red" is cut where the page ends, after column B: its red run is not shown.
    EXPECT_GT(page.pixelsNear(inside(10, 1), black), 0);
    EXPECT_EQ(page.pixelsNear(inside(10, 1), red), 0);
}

TEST(SheetDrawingsTest, PicturesPrintAtTheirAnchors) {
    auto opened = openWorkbook(pagrin::testing::xlsFixture("writeexcel_pictures.xls"));
    ASSERT_TRUE(opened.isOk()) << opened.status().message().toStdString();
    const RenderedPage page(*opened, QStringLiteral("Pictures"));
    const double column = 56.25, row = 30;  // 75 px, 30 pt
    struct Case {
        const char* what;
        QColor colour;
        QRectF expected;
    };
    const Case cases[] = {
        {"PNG at B2, 40 x 40 px", QColor(255, 0, 0), QRectF(column, row, 30, 30)},
        {"JPEG at D4 + (10 px, 20 px)", QColor(0, 0, 255), QRectF(3 * column + 7.5, 3 * row + 15, 30, 30)},
        {"BMP at B7, stretched to 40 x 20 px", QColor(0, 160, 0), QRectF(column, 6 * row, 30, 15)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto found = areaOf(page, c.colour);
        ASSERT_TRUE(found);
        EXPECT_NEAR(found->left(), c.expected.left(), 0.8);
        EXPECT_NEAR(found->top(), c.expected.top(), 0.8);
        EXPECT_NEAR(found->right(), c.expected.right(), 0.8);
        EXPECT_NEAR(found->bottom(), c.expected.bottom(), 0.8);
    }
}

}  // namespace

namespace {

TEST(SheetPainterFixturesTest, EveryPageOfEveryFixturePaints) {
    // Whatever a writer put in a workbook, painting its pages never fails and stays within the
    // block the painter announced.
    const QDir dir(QStringLiteral(PAGRIN_TEST_DATA "/xls"));
    int painted = 0;
    for (const QString& name : dir.entryList({QStringLiteral("*.xls")}, QDir::Files, QDir::Name)) {
        auto opened = openWorkbook(dir.filePath(name));
        if (!opened.isOk()) continue;  // the refused fixtures
        SCOPED_TRACE(name.toStdString());
        for (size_t s = 0; s < opened->sheetCount(); ++s) {
            if (opened->sheets()[s].kind() != SheetKind::Worksheet) continue;
            const PageLayout layout = PageLayouter::layOut(SheetLayoutInput::fromSheet(*opened, s));
            const SheetPainter painter(*opened, s, layout);
            const auto pages = printedPages(layout, opened->sheets()[s].pageSetup().acrossThenDown);
            for (size_t p = 0; p < pages.size() && p < 8; ++p) {
                const QSizeF block = painter.blockSize(pages[p]);
                ASSERT_TRUE(std::isfinite(block.width()) && std::isfinite(block.height()));
                ASSERT_GE(block.width(), 0);
                ASSERT_GE(block.height(), 0);
                QImage image(int(block.width()) + 10, int(block.height()) + 10, QImage::Format_RGB32);
                image.fill(Qt::white);
                QPainter qp(&image);
                qp.translate(5, 5);
                painter.paint(qp, pages[p]);
                ++painted;
            }
        }
    }
    EXPECT_GT(painted, 20);
}

}  // namespace
