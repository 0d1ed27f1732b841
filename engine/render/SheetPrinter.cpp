// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/render/SheetPrinter.h"

#include <QFileInfo>

#include "engine/layout/PrintedPages.h"
#include "engine/layout/SheetLayoutInput.h"
#include "engine/render/HeaderFooterPainter.h"
#include "engine/render/PageFrame.h"
#include "engine/render/SheetPainter.h"

namespace pagrin::engine {

namespace {
constexpr double kTwipsPerPoint = 20.0;

PageFields fieldsOf(const SheetToPrint& s, int pageCount) {
    const QFileInfo file(s.path);
    PageFields fields;
    fields.pageCount = pageCount;
    fields.printedAt = s.printedAt;
    fields.fileName = file.fileName();
    fields.folder = file.absolutePath();
    if (!fields.folder.endsWith(u'/')) fields.folder += u'/';
    fields.sheetName = s.book.sheets().at(s.sheetIndex).name();
    return fields;
}
}  // namespace

int SheetPrinter::print(PdfPageSink& sink, const SheetToPrint& s) {
    const std::vector<PrintedPage> pages = printedPages(s.layout, s.book.sheets().at(s.sheetIndex).pageSetup().acrossThenDown);
    if (pages.empty()) return 0;
    const PageSetup& setup = s.book.sheets().at(s.sheetIndex).pageSetup();
    const LayoutInput input = SheetLayoutInput::fromSheet(s.book, s.sheetIndex);
    const SheetPainter cells(s.book, s.sheetIndex, s.layout);

    HeaderFooterFont base;
    base.family = s.book.defaultFont().name;
    base.pointSize = s.book.defaultFont().height / kTwipsPerPoint;
    const HeaderFooterPainter headers(setup, base);
    PageFields fields = fieldsOf(s, int(pages.size()));
    const int firstNumber = setup.firstPageNumber.value_or(1);

    for (const PrintedPage& page : pages) {
        const PageFrame frame = PageFrame::compute(input, s.layout.scalePercent, cells.blockSize(page),
                                                   setup.centerHorizontally, setup.centerVertically);
        QPainter& painter = sink.beginPage(frame.paperSize);
        painter.save();
        painter.setClipRect(frame.printable);
        if (page.commentPage) {
            painter.translate(frame.printable.topLeft());
        } else {
            painter.translate(frame.blockOrigin);
            painter.scale(frame.scale, frame.scale);
        }
        cells.paint(painter, page);
        painter.restore();

        fields.pageNumber = firstNumber + page.indexInSheet;
        headers.paint(painter, frame, fields, page.indexInSheet == 0);
    }
    return int(pages.size());
}

}  // namespace pagrin::engine
