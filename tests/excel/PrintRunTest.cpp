// SPDX-License-Identifier: GPL-3.0-or-later
// The batch run prints on the built-in engine: real workbooks in, PDF pages out.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include "automation/AutomationError.h"
#include "engine/objects/EngineRegistration.h"
#include "excel/BatchRun.h"
#include "excel/CountSheetPages.h"
#include "tests/support/FakeOperationHost.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestData.h"

using namespace pagrin;
using namespace pagrin::testing;

namespace {

bool havePoppler() { return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(); }

QString run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The text of a PDF, pages separated by form feeds. Blanks are dropped: how many a reader puts
// between runs depends on its guess at word spacing.
QString pdfText(const QString& pdf) { return run("pdftotext", {pdf, "-"}).remove(u' '); }

int pdfPages(const QString& pdf) {
    const auto m = QRegularExpression("Pages:\\s+(\\d+)").match(run("pdfinfo", {pdf}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// "W x H pts (NAME)" of one page.
QString pdfPageSize(const QString& pdf, int page) {
    const QString info = run("pdfinfo", {"-f", QString::number(page), "-l", QString::number(page), pdf});
    const auto m = QRegularExpression("Page\\s+\\d+ size:\\s+(.*)").match(info);
    return m.hasMatch() ? m.captured(1).trimmed() : QString();
}

QByteArray digest(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

class PrintRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        // No print queue of the machine running the tests is ever reached: this process's CUPS
        // client talks to a server that does not exist.
        qputenv("CUPS_SERVER", "/nonexistent/pagrin-tests-cups.sock");
        if (!havePoppler()) GTEST_SKIP() << "pdftotext/pdfinfo (poppler-utils) are not installed";
        for (const char* name : {"print_book_a.xls", "print_book_b.xls"}) {
            const QString copy = dir.file(QString::fromUtf8(name));
            ASSERT_TRUE(QFile::copy(xlsFixture(name), copy));
            books << copy;
        }
        QDir(dir.path()).mkdir("out");
        engine::registerEngine(registry);
        excel = Variant(registry.create("Excel.Application"));
        host.listFiles(books);
        host.indexes[OptionGroup::FirstPageNum] = 1;  // 全シートで連番
        host.indexes[OptionGroup::TotalPageNum] = 1;  // 右の総ページ数で置換
        host.total = 0;                               // counted first
    }

    // The pages CountSheetPages gives each visible sheet, in list order.
    std::vector<int> countedPages() {
        std::vector<int> pages;
        for (const QString& path : books) {
            const Variant book = excel.read("WorkBooks").call("Open", {named("FileName", path), named("readOnly", true)});
            const int count = book.read("WorkSheets").read("Count").toInt();
            for (int i = 1; i <= count; ++i) {
                const Variant sheet = book.get("WorkSheets", {arg(int32_t(i))});
                if (sheet.read("Visible").toInt() == -1) pages.push_back(CountSheetPages(excel, sheet));
            }
            book.call("Close", {arg(false)});
        }
        return pages;
    }

    // A failed run leaves its workbook open, as the application would.
    void closeEveryWorkbook() {
        const Variant workbooks = excel.read("WorkBooks");
        while (workbooks.read("Count").toInt() > 0) workbooks.get("Item", {arg(int32_t(1))}).call("Close", {arg(false)});
    }

    TempDir dir;
    QStringList books;
    ObjectRegistry registry;
    Variant excel;
    FakeOperationHost host;
};

TEST_F(PrintRunTest, MergedPdfShowsEveryFooterInOrderAndLeavesTheWorkbooksUntouched) {
    const QByteArray before[] = {digest(books[0]), digest(books[1])};
    const QString merged = dir.file("out/all.pdf");
    excel.put("ActivePrinter", "merged-pdf:" + merged);
    ASSERT_EQ(BatchRun(host).run(excel), RunOutcome::Completed);
    EXPECT_FALSE(QFile::exists(merged)) << "the merged PDF appears only when the session ends";
    excel.call("Quit");

    // 表紙 1 + 明細 3, then 集計 2; the hidden 控え prints nothing.
    EXPECT_EQ(host.totalsWritten.back(), 6);
    ASSERT_EQ(pdfPages(merged), 6);
    const QString text = pdfText(merged);
    const QStringList pages = text.split(u'\f', Qt::SkipEmptyParts);
    ASSERT_EQ(pages.size(), 6);
    for (int k = 1; k <= 6; ++k)
        EXPECT_TRUE(pages[k - 1].contains(QStringLiteral("%1/6").arg(k))) << "page " << k << ": " << pages[k - 1].toStdString();
    // Japanese cell text, sheet names (&A), file names (&F) and header text come back out.
    EXPECT_TRUE(pages[0].contains("月次報告書"));
    EXPECT_TRUE(pages[0].contains("表紙"));
    EXPECT_TRUE(pages[1].contains("print_book_a.xls"));
    EXPECT_TRUE(pages[4].contains("日本語の見出し"));
    EXPECT_FALSE(text.contains("控え"));
    EXPECT_TRUE(pdfPageSize(merged, 1).contains("(A4)"));
    EXPECT_TRUE(pdfPageSize(merged, 5).contains(QRegularExpression("^842 x 595 pts .*A4")))
        << pdfPageSize(merged, 5).toStdString();

    EXPECT_EQ(digest(books[0]), before[0]);
    EXPECT_EQ(digest(books[1]), before[1]);
}

TEST_F(PrintRunTest, PdfFolderGetsOneFileForEachSheetWithTheCountedPagesNeverReplacingOne) {
    const QString out = dir.file("out");
    // A file of the name the first job would take stays as it is.
    QFile taken(out + "/print_book_a_表紙_001.pdf");
    ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
    taken.write("not ours");
    taken.close();

    excel.put("ActivePrinter", "pdf:" + out);
    ASSERT_EQ(BatchRun(host).run(excel), RunOutcome::Completed);

    const QStringList files = QDir(out).entryList({"*.pdf"}, QDir::Files, QDir::Name);
    EXPECT_EQ(files, (QStringList{"print_book_a_明細_003.pdf", "print_book_a_表紙_001.pdf", "print_book_a_表紙_002.pdf",
                                  "print_book_b_集計_004.pdf"}));
    EXPECT_EQ(digest(taken.fileName()), QCryptographicHash::hash("not ours", QCryptographicHash::Sha256));
    const std::vector<int> counted = countedPages();
    ASSERT_EQ(counted, (std::vector<int>{1, 3, 2}));
    EXPECT_EQ(pdfPages(out + "/print_book_a_表紙_002.pdf"), counted[0]);
    EXPECT_EQ(pdfPages(out + "/print_book_a_明細_003.pdf"), counted[1]);
    EXPECT_EQ(pdfPages(out + "/print_book_b_集計_004.pdf"), counted[2]);
    EXPECT_TRUE(pdfText(out + "/print_book_b_集計_004.pdf").contains("6/6"));
    EXPECT_TRUE(QDir(out).entryList({".pagrin-*"}, QDir::Files | QDir::Hidden).isEmpty());
}

TEST_F(PrintRunTest, FailuresNameWorkbookAndSheetAndLeaveNoFile) {
    struct Case {
        const char* what;
        QString printer;
        QString message;
    };
    const Case cases[] = {
        {"no print queue at all", "", "使用できるプリンターがありません"},
        {"missing folder", "pdf:" + dir.file("nowhere"), "PDF の保存先フォルダに書き込めません"},
        {"empty folder name", "pdf:", "PDF の保存先フォルダに書き込めません"},
        {"merged PDF in a missing folder", "merged-pdf:" + dir.file("nowhere/all.pdf"), "PDF を作れません"},
    };
    for (const Case& c : cases) {
        excel.put("ActivePrinter", c.printer);
        try {
            BatchRun(host).run(excel);
            ADD_FAILURE() << c.what << ": no error";
        } catch (const AutomationError& e) {
            EXPECT_TRUE(e.message().startsWith("印刷できません（ブック print_book_a.xls のシート「表紙」）")) << c.what;
            EXPECT_TRUE(e.message().contains(c.message)) << c.what << ": " << e.message().toStdString();
        }
        closeEveryWorkbook();
    }
    EXPECT_FALSE(QFile::exists(dir.file("nowhere")));
    EXPECT_THROW(excel.put("ActivePrinter", "pagrin-no-such-queue"), AutomationError);
}

TEST_F(PrintRunTest, ChangingThePrinterCompletesTheMergedPdf) {
    const QString merged = dir.file("out/first.pdf");
    excel.put("ActivePrinter", "merged-pdf:" + merged);
    const Variant book = excel.read("WorkBooks").call("Open", {named("FileName", books[0]), named("readOnly", true)});
    book.get("WorkSheets", {arg(int32_t(2))}).call("PrintOut");
    book.get("WorkSheets", {arg(int32_t(1))}).call("PrintOut");
    EXPECT_FALSE(QFile::exists(merged));
    excel.put("ActivePrinter", "pdf:" + dir.file("out"));
    ASSERT_EQ(pdfPages(merged), 4);
    const QStringList pages = pdfText(merged).split(u'\f', Qt::SkipEmptyParts);
    ASSERT_EQ(pages.size(), 4);
    EXPECT_TRUE(pages[0].contains("1/3"));  // 明細 first, as printed, then 表紙
    EXPECT_TRUE(pages[3].contains("1/1"));
}

// A sheet that holds nothing but a picture: CountSheetPages takes its used range, A1 and empty,
// for an untouched sheet and counts 0, yet the sheet prints the page its picture stands on. The
// batch logic's numbering does not move past that page, so the next sheet repeats its number;
// the breaks answer the one page that prints (no break).
TEST_F(PrintRunTest, SheetOfOnlyADrawingPrintsItsPageThatTheCountLeavesOut) {
    const QString path = dir.file("drawing_only.xls");
    ASSERT_TRUE(QFile::copy(xlsFixture("writeexcel_drawing_only.xls"), path));
    books = {path};
    host.listFiles(books);
    host.check(HeaderFooterSection::CenterFooter, "&P/&N");
    ASSERT_EQ(countedPages(), (std::vector<int>{1, 0, 1}));

    const Variant book = excel.read("WorkBooks").call("Open", {named("FileName", path), named("readOnly", true)});
    const Variant drawing = book.get("WorkSheets", {arg(int32_t(2))});
    EXPECT_EQ(drawing.read("UsedRange").read("Address").toText(), "$A$1");
    EXPECT_EQ(drawing.read("HPageBreaks").read("Count").toInt(), 0);  // one page prints: no break
    EXPECT_EQ(drawing.read("VPageBreaks").read("Count").toInt(), 0);
    book.call("Close", {arg(false)});

    const QString merged = dir.file("out/all.pdf");
    excel.put("ActivePrinter", "merged-pdf:" + merged);
    ASSERT_EQ(BatchRun(host).run(excel), RunOutcome::Completed);
    excel.call("Quit");
    EXPECT_EQ(host.totalsWritten.back(), 2);
    ASSERT_EQ(pdfPages(merged), 3);
    const QStringList pages = pdfText(merged).split(u'\f', Qt::SkipEmptyParts);
    ASSERT_EQ(pages.size(), 3);
    EXPECT_TRUE(pages[0].contains("before") && pages[0].contains("1/2"));
    EXPECT_TRUE(pages[1].contains("2/2")) << pages[1].toStdString();
    EXPECT_TRUE(pages[2].contains("after") && pages[2].contains("2/2"));
}

}  // namespace
