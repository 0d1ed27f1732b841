// SPDX-License-Identifier: GPL-3.0-or-later
// Cropped, transparent and shadowed pictures and shapes, WordArt and line callouts, as
// LibreOffice wrote them (tests/data/shapes/make_lo_effects.py; its picture is four squares:
// red, green over blue, yellow).
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/io/WorkbookFile.h"
#include "engine/model/Shape.h"
#include "tests/engine/render/RenderedPage.h"

using namespace pagrin::engine;
using pagrin::testing::RenderedPage;

namespace {

QString shapeFixture(const QString& name) { return QStringLiteral(PAGRIN_TEST_DATA "/shapes/") + name; }

QRectF cells(const RenderedPage& page, int firstRow, int firstColumn, int lastRow, int lastColumn) {
    return QRectF(page.cellBox(firstRow, firstColumn).topLeft(), page.cellBox(lastRow, lastColumn).bottomRight());
}

// A part of a rectangle, given as fractions of its width and height.
QRectF partOf(const QRectF& r, double left, double top, double right, double bottom) {
    return QRectF(QPointF(r.left() + left * r.width(), r.top() + top * r.height()),
                  QPointF(r.left() + right * r.width(), r.top() + bottom * r.height()));
}

double area(const QRectF& r) { return r.width() * r.height() * RenderedPage::kPixelsPerPoint * RenderedPage::kPixelsPerPoint; }

const QColor kRed(255, 0, 0), kGreen(0, 255, 0), kBlue(0, 0, 255), kYellow(255, 255, 0), kBlack(0, 0, 0),
    kPink(255, 128, 128), kOrange(255, 165, 0);

// The first page of sheet "Effects" of a fixture, printed.
class EffectsPage {
public:
    void open(const QString& name) {
        auto opened = openWorkbook(shapeFixture(name));
        ASSERT_TRUE(opened.isOk()) << opened.status().toString().toStdString();
        m_book = std::make_unique<Workbook>(std::move(*opened));
        m_page = std::make_unique<RenderedPage>(*m_book, QStringLiteral("Effects"));
    }
    const RenderedPage& page() const { return *m_page; }

private:
    std::unique_ptr<Workbook> m_book;
    std::unique_ptr<RenderedPage> m_page;
};

class LibreOfficeEffects : public ::testing::TestWithParam<const char*>, public EffectsPage {
protected:
    void SetUp() override { open(QString::fromUtf8(GetParam())); }
};

// Cropped to its left half, the picture's red and blue squares fill the whole block.
TEST_P(LibreOfficeEffects, CroppedPictureShowsTheKeptPartOnly) {
    const QRectF picture = cells(page(), 1, 1, 4, 2);
    const QRectF topRight = partOf(picture, 0.6, 0.1, 0.9, 0.4);
    const QRectF bottomRight = partOf(picture, 0.6, 0.6, 0.9, 0.9);
    EXPECT_GT(page().pixelsNear(topRight, kRed), 0.95 * area(topRight));
    EXPECT_GT(page().pixelsNear(bottomRight, kBlue), 0.95 * area(bottomRight));
    EXPECT_EQ(page().pixelsNear(picture, kGreen) + page().pixelsNear(picture, kYellow), 0);
}

// A metafile cropped to its left half (tests/data/metafile's drawing): its red rectangle, from
// 5 % to 40 % of the drawing's width, now spans 10 % to 80 % of the block; the blue ellipse at
// 70 % to 80 % is cut off.
TEST_P(LibreOfficeEffects, CroppedMetafileIsClipped) {
    const QRectF block = cells(page(), 26, 1, 34, 4);
    const QRectF red = partOf(block, 0.2, 0.15, 0.7, 0.4);
    EXPECT_GT(page().pixelsNear(red, kRed), 0.95 * area(red));
    EXPECT_EQ(page().pixelsNear(block, kBlue), 0);
}

// Half transparent over the white page: pink where the picture is red.
TEST_P(LibreOfficeEffects, TransparentPictureLetsThePageThrough) {
    const QRectF picture = cells(page(), 1, 4, 4, 5);
    const QRectF topLeft = partOf(picture, 0.1, 0.1, 0.4, 0.4);
    EXPECT_GT(page().pixelsNear(topLeft, kPink, 40), 0.95 * area(topLeft));
}

// A shadow 3 mm (8.5 pt) right and down: black below the bottom edge and right of the right
// edge, over the shape's width less the offset; nothing above or left.
TEST_P(LibreOfficeEffects, ShadowsFallUnderShapesAndPictures) {
    for (const QRectF& shape : {cells(page(), 7, 1, 10, 2), cells(page(), 7, 4, 10, 5)}) {
        if (shape.left() < page().cellBox(0, 3).left() && QString::fromUtf8(GetParam()).endsWith(u"xlsx")) {
            // LibreOffice's .xlsx export keeps the shadow of its pictures only.
            continue;
        }
        const QRectF below(shape.left() + 12, shape.bottom() + 1, shape.width() - 24, 6);
        const QRectF right(shape.right() + 1, shape.top() + 12, 6, shape.height() - 24);
        const QRectF above(shape.left() + 12, shape.top() - 7, shape.width() - 24, 6);
        EXPECT_GT(page().pixelsNear(below, kBlack), 0.95 * area(below));
        EXPECT_GT(page().pixelsNear(right, kBlack), 0.95 * area(right));
        EXPECT_EQ(page().pixelsNear(above, kBlack), 0);
        EXPECT_GT(page().pixelsNear(partOf(shape, 0.1, 0.1, 0.3, 0.3), kRed), 0) << "the shape over its shadow";
    }
}

// LibreOffice's fontwork in .xls is a text effect shape (msosptTextPlainText) with its text in
// its TXO: the letters are drawn in the shape's blue fill, not a blue box with text in it.
TEST_P(LibreOfficeEffects, WordArtDrawsItsLettersInTheFill) {
    if (QString::fromUtf8(GetParam()).endsWith(u"xlsx")) GTEST_SKIP() << "LibreOffice's .xlsx keeps a text box";
    const auto ink = page().inkIn(cells(page(), 13, 1, 13, 5));
    ASSERT_TRUE(ink.has_value());
    const int blue = page().pixelsNear(*ink, kBlue);
    EXPECT_GT(blue, 0.1 * area(*ink));
    EXPECT_LT(blue, 0.7 * area(*ink)) << "letters, not a filled box";
}

// LibreOffice's line callout (msosptCallout1, callout1): its leg runs from 8 % of the box's
// width left of it at 19 % of its height to 38 % left and 113 % down; the box has no border.
TEST_P(LibreOfficeEffects, LineCalloutDrawsItsLeg) {
    const QRectF box = cells(page(), 19, 1, 23, 3);
    const QPointF middle(box.left() - 0.234 * box.width(), box.top() + 0.66 * box.height());
    EXPECT_GT(page().pixelsNear(QRectF(middle - QPointF(3, 3), QSizeF(6, 6)), kBlack), 0) << "the leg";
    EXPECT_GT(page().pixelsNear(partOf(box, 0.2, 0.2, 0.8, 0.8), kOrange), 0.95 * area(partOf(box, 0.2, 0.2, 0.8, 0.8)));
    EXPECT_EQ(page().pixelsNear(QRectF(box.center().x() - 10, box.top() - 1, 20, 2), kBlack), 0) << "no border";
}

INSTANTIATE_TEST_SUITE_P(Formats, LibreOfficeEffects, ::testing::Values("lo_effects.xls", "lo_effects.xlsx"));

// What only the application writes, in xml_effects.xlsx (make_xml_effects.py).
class HandWrittenEffects : public ::testing::Test, public EffectsPage {
protected:
    void SetUp() override { open(QStringLiteral("xml_effects.xlsx")); }
};

TEST_F(HandWrittenEffects, PictureColoursChangeAsStored) {
    const QRectF clear = cells(page(), 1, 1, 4, 2);
    const QRectF greenSquare = partOf(clear, 0.6, 0.1, 0.9, 0.4);
    EXPECT_EQ(page().pixelsNear(clear, kGreen), 0) << "the transparent colour";
    EXPECT_GT(page().pixelsNear(greenSquare, Qt::white, 0), 0.95 * area(greenSquare));
    EXPECT_GT(page().pixelsNear(partOf(clear, 0.1, 0.1, 0.4, 0.4), kRed), 0) << "the other colours stay";

    const QRectF grey = cells(page(), 1, 4, 4, 5);
    const QRectF redSquare = partOf(grey, 0.1, 0.1, 0.4, 0.4);
    EXPECT_EQ(page().pixelsNear(grey, kRed) + page().pixelsNear(grey, kBlue), 0);
    EXPECT_GT(page().pixelsNear(redSquare, QColor(87, 87, 87), 6), 0.95 * area(redSquare));
}

// l = -50 %: the picture takes the right two thirds of its block, the left third stays empty.
TEST_F(HandWrittenEffects, NegativeCropLeavesRoom) {
    const QRectF block = cells(page(), 7, 1, 10, 2);
    const QRectF room = partOf(block, 0.02, 0.02, 0.3, 0.98);
    const QRectF redSquare = partOf(block, 0.37, 0.05, 0.63, 0.45);
    EXPECT_GT(page().pixelsNear(room, Qt::white, 0), 0.99 * area(room));
    EXPECT_GT(page().pixelsNear(redSquare, kRed), 0.95 * area(redSquare));
}

// A blue shadow of half opacity over white is light blue, 6 pt right and 6 pt down (8.5 pt at
// 45°); a shadow 2^31 EMU away prints nowhere near its shape.
TEST_F(HandWrittenEffects, ShadowKeepsItsOpacity) {
    const QRectF shape = cells(page(), 7, 4, 10, 5);
    const QRectF below(shape.left() + 12, shape.bottom() + 1, shape.width() - 24, 4);
    EXPECT_GT(page().pixelsNear(below, QColor(127, 127, 255), 12), 0.95 * area(below));
    const QRectF yellow = partOf(cells(page(), 19, 1, 20, 3), 0.1, 0.1, 0.9, 0.9);
    EXPECT_GT(page().pixelsNear(yellow, kYellow), 0.95 * area(yellow));
    EXPECT_EQ(page().pixelsNear(cells(page(), 18, 0, 34, 8), kBlack), 0);
}

// A text the application shrank to fit its box (normAutofit) keeps the size it shrank it to.
TEST_F(HandWrittenEffects, AutofitTextKeepsItsShrunkSize) {
    auto book = openWorkbook(pagrin::testing::testData("shapes/xml_effects.xlsx"));
    ASSERT_TRUE(book) << book.status().toString().toStdString();
    const auto& drawings = book->sheets()[0].drawings();
    const auto shrunk = std::find_if(drawings.begin(), drawings.end(), [](const SheetDrawing& d) {
        return d.shape && d.shape->text && !d.shape->text->paragraphs.empty() &&
               !d.shape->text->paragraphs[0].runs.empty() && d.shape->text->paragraphs[0].runs[0].text == u"Shrunk";
    });
    ASSERT_NE(shrunk, drawings.end());
    EXPECT_EQ(shrunk->shape->text->paragraphs[0].runs[0].font.heightTwips, 500);  // 62.5 % of 40 pt
}

// WordArt warped as plain text prints as its text, in its colour.
TEST_F(HandWrittenEffects, WordArtPrintsItsText) {
    const QRectF block = cells(page(), 13, 1, 16, 5);
    EXPECT_GT(page().pixelsNear(block, kRed), 0.05 * area(block));
}

}  // namespace
