// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target over the whole save path: open a workbook from arbitrary bytes, change every
// sheet as a batch run does (all six sections, with 255-character and Japanese texts, first
// page numbers at their limits, the active tab, the view and the selection), save it through
// the real save path into memory, open the result again and check that it reads back what was
// set, that saving the same changes again changes nothing, and print the first pages of each
// sheet to PDF. A crash, a sanitizer report, a save that succeeds but reads back otherwise, or
// a refusal without a message for the user is a fault; a refused open or save is an outcome.
#include <QBuffer>
#include <QGuiApplication>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "engine/io/WorkbookFile.h"
#include "engine/layout/PageLayouter.h"
#include "engine/layout/SheetLayoutInput.h"
#include "engine/io/WorkbookSaver.h"
#include "engine/render/SheetPrinter.h"

using namespace pagrin::engine;

namespace {
const QString kPath = QStringLiteral("fuzz.xls");

// The texts a run may set, picked by a byte of the input.
QString sectionText(uint8_t pick, int section) {
    switch ((pick + section) % 4) {
        case 0:
            return {};
        case 1:
            return QStringLiteral("ページ &P / &N 売上");
        case 2:
            return QString(80, QChar(u'あ'));  // three of these make a 255-character header
        default:
            return QStringLiteral("&\"ＭＳ ゴシック,太字\"&14表題 && 日付 &D");
    }
}

struct Plan {
    std::vector<PageSetup> pages;  // what each sheet is set to
    WindowState window;
};

// A change of every sheet of `book` derived from `seed`; refused texts (over 255 characters)
// are left out as the automation objects refuse them.
Plan change(Workbook& book, uint8_t seed) {
    Plan plan;
    const size_t n = book.sheetCount();
    plan.window.activeSheet = n ? seed % n : 0;
    plan.window.openedActiveSheet = book.activeSheet();
    plan.window.selectedSheets = {plan.window.activeSheet};
    plan.window.selections.resize(n);
    plan.window.views.resize(n);
    for (size_t i = 0; i < n; ++i) {
        Sheet& sheet = book.sheets()[i];
        if (sheet.kind() == SheetKind::Worksheet) {
            PageSetup& page = sheet.pageSetup();
            const uint8_t pick = uint8_t(seed + i);
            HeaderFooter header{sectionText(pick, 0), sectionText(pick, 1), sectionText(pick, 2)};
            HeaderFooter footer{sectionText(pick, 3), sectionText(pick, 4), sectionText(pick, 5)};
            if (header.compose().size() <= 255) {
                page.header = header;
                page.headerText = header.compose();
            }
            if (footer.compose().size() <= 255) {
                page.footer = footer;
                page.footerText = footer.compose();
            }
            const int firsts[] = {-32768, 1, 32767, 0};
            page.firstPageNumber = pick % 5 == 4 ? std::nullopt : std::optional<int>(firsts[pick % 4]);
            plan.window.selections[i] = CellRange{uint32_t(pick) * 7, uint32_t(pick) * 7 + 2, uint16_t(pick % 200),
                                                  uint16_t(pick % 200 + 1)};
            plan.window.views[i] = 1 + pick % 2;
        }
        plan.pages.push_back(sheet.pageSetup());
    }
    return plan;
}

void check(bool ok) {
    if (!ok) __builtin_trap();
}

void printFirstPages(const Workbook& book) {
    for (size_t i = 0; i < book.sheetCount(); ++i) {
        if (book.sheets()[i].kind() != SheetKind::Worksheet) continue;
        const PageLayout layout = PageLayouter::layOut(SheetLayoutInput::fromSheet(book, i));
        if (layout.pageCount() > 4) continue;  // the first pages of a long sheet are alike
        QBuffer pdf;
        pdf.open(QIODevice::WriteOnly);
        PdfPageSink sink(&pdf, book.sheets()[i].name());
        SheetPrinter::print(sink, SheetToPrint{book, i, layout, kPath, {}});
        sink.finish();
    }
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const std::byte> bytes(reinterpret_cast<const std::byte*>(data), size);
    auto book = parseWorkbook(bytes, kPath);
    if (!book) return 0;
    const uint8_t seed = size ? data[size / 2] : 0;
    const Plan plan = change(*book, seed);
    auto saved = WorkbookSaver::build(*book, plan.window, {bytes.begin(), bytes.end()}, kPath);
    if (!saved) {
        check(!saved.status().message().isEmpty());
        return 0;
    }
    auto reread = parseWorkbook(*saved, kPath);
    check(reread.isOk() && reread->sheetCount() == book->sheetCount());
    for (size_t i = 0; i < reread->sheetCount(); ++i) {
        if (reread->sheets()[i].kind() != SheetKind::Worksheet) continue;
        const PageSetup& page = reread->sheets()[i].pageSetup();
        check(page.headerText == plan.pages[i].headerText && page.footerText == plan.pages[i].footerText &&
              page.firstPageNumber == plan.pages[i].firstPageNumber);
    }
    // The same changes once more: nothing left to change.
    Plan again = change(*reread, seed);
    again.window.openedActiveSheet = reread->activeSheet();
    auto second = WorkbookSaver::build(*reread, again.window, *saved, kPath);
    check(second.isOk() && *second == *saved);
    printFirstPages(*reread);
    return 0;
}
