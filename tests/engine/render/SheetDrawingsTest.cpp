// SPDX-License-Identifier: GPL-3.0-or-later
// Metafile pictures on a sheet: LibreOffice's workbook lo_metafiles.xls/.xlsx (its script in
// tests/data/metafile/) holds one drawing as an EMF over B2:E10 and as a WMF over B14:E22; the
// drawing is a red rectangle, a blue ellipse, a green line, black text and a magenta bitmap.
#include <gtest/gtest.h>

#include <QFile>
#include <QStandardPaths>

#include "engine/io/WorkbookFile.h"
#include "engine/layout/PageLayouter.h"
#include "engine/layout/SheetLayoutInput.h"
#include "engine/render/PdfPageSink.h"
#include "engine/render/SheetPrinter.h"
#include "tests/engine/render/RenderedPage.h"
#include "tests/support/ProcessRun.h"
#include "tests/support/TempDir.h"

using namespace pagrin::engine;
using pagrin::testing::RenderedPage;

namespace {

QString metafileFixture(const char* name) {
    return QStringLiteral(PAGRIN_TEST_DATA "/metafile/") + QString::fromUtf8(name);
}

// A part of a picture's rectangle, given as fractions of its width and height.
QRectF partOf(const QRectF& picture, double left, double top, double right, double bottom) {
    return QRectF(QPointF(picture.left() + left * picture.width(), picture.top() + top * picture.height()),
                  QPointF(picture.left() + right * picture.width(), picture.top() + bottom * picture.height()));
}

double area(const QRectF& r) {
    return r.width() * r.height() * RenderedPage::kPixelsPerPoint * RenderedPage::kPixelsPerPoint;
}

// The picture anchored from the top-left corner of `from` to the top-left corner of `to`.
QRectF anchored(const RenderedPage& page, int fromRow, int fromColumn, int toRow, int toColumn) {
    return QRectF(page.cellBox(fromRow, fromColumn).topLeft(), page.cellBox(toRow, toColumn).topLeft());
}

// The drawing of make_metafile_fixtures.py, 200 x 100 mm, stretched over `picture`: each shape
// lies where the drawing puts it, in its colour.
void expectDrawing(const RenderedPage& page, const QRectF& picture) {
    const QRectF red = partOf(picture, 0.07, 0.13, 0.38, 0.42);      // the rectangle (10,10)-(80,45) mm
    const QRectF blue = partOf(picture, 0.70, 0.20, 0.80, 0.36);     // the ellipse's middle
    const QRectF green = partOf(picture, 0.10, 0.885, 0.90, 0.915);  // the 3 mm line at y = 90 mm
    const QRectF magenta = partOf(picture, 0.07, 0.58, 0.18, 0.77);  // the bitmap (10,55)-(40,80)
    const QRectF text = partOf(picture, 0.46, 0.55, 0.60, 0.75);     // "Ab" from (95,55)
    const QRectF blank = partOf(picture, 0.42, 0.05, 0.52, 0.45);    // between rectangle and ellipse
    EXPECT_GT(page.pixelsNear(red, QColor(255, 0, 0)), 0.95 * area(red));
    EXPECT_GT(page.pixelsNear(blue, QColor(0, 0, 255)), 0.95 * area(blue));
    EXPECT_GT(page.pixelsNear(green, QColor(0, 160, 0)), 0.5 * area(green));
    EXPECT_GT(page.pixelsNear(magenta, QColor(255, 0, 255)), 0.95 * area(magenta));
    EXPECT_GT(page.pixelsNear(text, QColor(0, 0, 0)), 0.1 * area(text));
    EXPECT_LT(page.pixelsNear(text, QColor(0, 0, 0)), 0.6 * area(text));
    EXPECT_EQ(page.pixelsNear(blank, QColor(255, 0, 0)) + page.pixelsNear(blank, QColor(0, 0, 255)), 0);
    // Nothing of the drawing lands outside its rectangle.
    const QRectF below(picture.left(), picture.bottom() + 2, picture.width(), 8);
    EXPECT_EQ(page.pixelsNear(below, QColor(0, 160, 0)), 0);
}

TEST(SheetDrawingsTest, MetafilePicturesPrintAsDrawingsInTheirRectangles) {
    for (const char* file : {"lo_metafiles.xls", "lo_metafiles.xlsx"}) {
        SCOPED_TRACE(file);
        auto opened = openWorkbook(metafileFixture(file));
        ASSERT_TRUE(opened.isOk()) << opened.status().toString().toStdString();
        const RenderedPage page(*opened, QStringLiteral("Pictures"));
        {
            SCOPED_TRACE("EMF over B2:E10");
            expectDrawing(page, anchored(page, 1, 1, 9, 4));
        }
        {
            SCOPED_TRACE("WMF over B14:E22");
            expectDrawing(page, anchored(page, 13, 1, 21, 4));
        }
    }
}

// A PICT, and an EMF with no extent to play into, print a grey frame with a diagonal cross:
// grey where the diagonals meet, nothing else of a drawing.
TEST(SheetDrawingsTest, PicturesThatCannotBeDrawnPrintAPlaceholder) {
    auto opened = openWorkbook(metafileFixture("broken_metafiles.xlsx"));
    ASSERT_TRUE(opened.isOk()) << opened.status().toString().toStdString();
    const RenderedPage page(*opened, QStringLiteral("Pictures"));
    for (const QRectF& picture : {anchored(page, 1, 1, 9, 4), anchored(page, 13, 1, 21, 4)}) {
        const QPointF middle = picture.center();
        EXPECT_GT(page.pixelsNear(QRectF(middle - QPointF(2, 2), QSizeF(4, 4)), QColor(128, 128, 128), 150), 0);
        EXPECT_GT(page.pixelsNear(partOf(picture, 0.3, 0, 0.7, 0.02), QColor(128, 128, 128), 150), 0) << "top edge";
        EXPECT_EQ(page.pixelsNear(partOf(picture, 0.3, 0.1, 0.4, 0.2), QColor(128, 128, 128), 150), 0)
            << "off the diagonals nothing is drawn";
        EXPECT_EQ(page.pixelsNear(picture, QColor(255, 0, 0)), 0);
    }
}

// The printed PDF keeps the metafiles as vectors: its only images are the drawing's own 4 x 4
// bitmap, once per picture, not a rendering of the pictures.
TEST(SheetDrawingsTest, PdfKeepsMetafilesAsVectors) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdfimages")).isEmpty())
        GTEST_SKIP() << "pdfimages (poppler-utils) is not installed";
    auto book = openWorkbook(metafileFixture("lo_metafiles.xlsx"));
    ASSERT_TRUE(book.isOk());
    pagrin::testing::TempDir dir;
    const QString pdf = dir.file(QStringLiteral("out.pdf"));
    QFile out(pdf);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    {
        PdfPageSink sink(&out, QStringLiteral("Pictures"));
        const PageLayout layout = PageLayouter::layOut(SheetLayoutInput::fromSheet(*book, 0));
        SheetPrinter::print(sink, SheetToPrint{*book, 0, layout, metafileFixture("lo_metafiles.xlsx"), {}});
        sink.finish();
    }
    out.close();
    const QStringList lines = pagrin::testing::runProcess(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf})
                                  .out.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_GE(lines.size(), 2);  // two heading lines, then one line per image
    int images = 0;
    for (const QString& line : lines.mid(2)) {
        const QStringList fields = line.simplified().split(u' ');
        ASSERT_GE(fields.size(), 5) << line.toStdString();
        EXPECT_LE(fields[3].toInt(), 4) << "width of " << line.toStdString();
        EXPECT_LE(fields[4].toInt(), 4) << "height of " << line.toStdString();
        ++images;
    }
    EXPECT_EQ(images, 2);
}

}  // namespace
