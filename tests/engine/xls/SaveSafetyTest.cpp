// SPDX-License-Identifier: GPL-3.0-or-later
// A save never replaces a workbook with a file that reads back differently: it reads back what
// was set, or it is refused and the file stays as it was. Custom views keep their own settings
// and are neither read as the sheet's nor edited; a record that appears twice is read and
// edited as the same one.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "engine/io/WorkbookFile.h"
#include "engine/xls/XlsSource.h"
#include "engine/layout/PageLayouter.h"
#include "engine/layout/SheetLayoutInput.h"
#include "engine/io/WorkbookSaver.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestData.h"

using namespace pagrin::engine;

namespace {

QByteArray contentOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

std::vector<std::byte> bytesOf(const QByteArray& a) {
    const auto* p = reinterpret_cast<const std::byte*>(a.constData());
    return {p, p + a.size()};
}

// What a run sets on a worksheet: a header and footer naming it (Japanese, and long enough to
// move the records after them), and a first page number at the limits.
struct Change {
    QString header;
    QString footer;
    int firstPage;
};
Change changeFor(size_t sheet) {
    return {QStringLiteral("&L左 %1&R").arg(sheet) + QString(100, QChar(u'x')),
            QStringLiteral("&C&P / 12 シート %1").arg(sheet), sheet % 2 ? 32767 : -32768 + int(sheet)};
}
void applyChanges(Workbook& book) {
    for (size_t i = 0; i < book.sheetCount(); ++i) {
        if (book.sheets()[i].kind() != SheetKind::Worksheet) continue;
        PageSetup& page = book.sheets()[i].pageSetup();
        const Change c = changeFor(i);
        page.headerText = c.header;
        page.header = HeaderFooter::split(c.header);
        page.footerText = c.footer;
        page.footer = HeaderFooter::split(c.footer);
        page.firstPageNumber = c.firstPage;
    }
}

// A copy of a fixture, opened.
struct Copy {
    pagrin::testing::TempDir dir;
    QString path;
    QByteArray original;
    Workbook book;

    explicit Copy(const char* fixture) : path(dir.file(QStringLiteral("book.xls"))) {
        QFile::copy(pagrin::testing::xlsFixture(fixture), path);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        original = contentOf(path);
        auto opened = openWorkbook(path);
        EXPECT_TRUE(opened) << fixture << ": " << opened.status().toString().toStdString();
        if (opened) book = std::move(opened.value());
    }
    Result<FileStamp> save(const WindowState& window = {}, const WorkbookSaver::Tamper& tamper = {}) {
        return WorkbookSaver::save(book, window, path, book.fileStamp(), FileOps::system(), tamper);
    }
    QStringList filesInFolder() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); }
};

// The bytes of every custom view block (USERSVIEWBEGIN ... USERSVIEWEND) of a sheet.
std::vector<QByteArray> customViews(const Workbook& book, size_t sheet) {
    std::vector<QByteArray> views;
    const XlsSource& xls = *XlsSource::of(book.source());
    const auto& stream = *xls.stream;
    uint32_t begin = 0;
    for (const biff::RecordRef& r : xls.sheetRecords(sheet)) {
        if (r.id() == biff::RecordId::UserSViewBegin) begin = r.offset;
        if (r.id() == biff::RecordId::UserSViewEnd)
            views.emplace_back(reinterpret_cast<const char*>(stream.data()) + begin, qsizetype(r.end() - begin));
    }
    return views;
}

int pageCount(const Workbook& book, size_t sheet) {
    return PageLayouter::layOut(SheetLayoutInput::fromSheet(book, sheet)).pageCount();
}

}  // namespace

TEST(SaveSafetyTest, ASaveReadsBackWhatWasSetOrIsRefusedWithTheFileUnchanged) {
    const struct {
        const char* fixture;
        bool saves;
    } cases[] = {
        {"xlwt_pagesetup.xls", true},
        {"writeexcel_print.xls", true},
        {"gnumeric95_pagesetup.xls", true},
        {"enc_cryptoapi.xls", true},
        {"nosetup_sheet.xls", true},
        {"customview.xls", true},
        // Found by fuzzing the whole save path. A sheet holding HEADER twice: the last one
        // counts, for the reader and the writer alike.
        {"fuzz_repeated_header.xls", true},
        {"fuzz_two_headers.xls", true},
        // Substreams that overlap, or an Excel 5.0/95 sheet whose position is no BOF: a save
        // would edit records twice or in the wrong place.
        {"fuzz_overlapping_sheets.xls", false},
        {"fuzz_two_sheets_one_position.xls", false},
        {"fuzz_excel95_sheet_position_not_bof.xls", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fixture);
        Copy copy(c.fixture);
        applyChanges(copy.book);
        auto saved = copy.save();
        EXPECT_EQ(bool(saved), c.saves) << (saved ? "" : saved.status().toString().toStdString());
        EXPECT_EQ(copy.filesInFolder(), QStringList{"book.xls"});
        if (!saved) {
            EXPECT_TRUE(saved.status().message().endsWith(QStringLiteral(": ") + copy.path)) << saved.status().message().toStdString();
            EXPECT_EQ(contentOf(copy.path), copy.original);
            continue;
        }
        auto reread = openWorkbook(copy.path);
        ASSERT_TRUE(reread) << reread.status().toString().toStdString();
        for (size_t i = 0; i < reread->sheetCount(); ++i) {
            if (reread->sheets()[i].kind() != SheetKind::Worksheet) continue;
            const PageSetup& page = reread->sheets()[i].pageSetup();
            const Change want = changeFor(i);
            EXPECT_EQ(page.headerText, want.header) << i;
            EXPECT_EQ(page.footerText, want.footer) << i;
            EXPECT_EQ(page.firstPageNumber, want.firstPage) << i;
        }
        // Saving the same settings again finds nothing to change.
        const QByteArray once = contentOf(copy.path);
        applyChanges(*reread);
        auto again = WorkbookSaver::build(*reread, {}, bytesOf(once), copy.path);
        ASSERT_TRUE(again) << again.status().toString().toStdString();
        EXPECT_TRUE(*again == bytesOf(once));
    }
}

TEST(SaveSafetyTest, CustomViewsAreNeitherReadAsTheSheetsSettingsNorEdited) {
    Copy copy("customview.xls");
    const Workbook& book = copy.book;
    const PageSetup& report = book.sheets()[0].pageSetup();
    EXPECT_EQ(report.headerText, "&CSheet header");
    EXPECT_EQ(report.footerText, "&CSheet footer");
    EXPECT_EQ(report.firstPageNumber, 3);
    EXPECT_EQ(report.scale, 100);
    EXPECT_FALSE(report.fitToPage);
    // 120 rows by 12 columns at full size; the view's 10% would fit on one page.
    EXPECT_GT(pageCount(book, 0), 2);
    EXPECT_EQ(book.sheets()[0].view().activeRow, 2u);  // C3, not the view's B5
    EXPECT_EQ(book.sheets()[0].view().activeCol, 2);
    EXPECT_EQ(book.sheets()[1].pageSetup().headerText, "");  // the view's header is not the sheet's

    const std::vector<QByteArray> views0 = customViews(book, 0);
    const std::vector<QByteArray> views1 = customViews(book, 1);
    ASSERT_EQ(views0.size(), 1u);
    ASSERT_EQ(views1.size(), 1u);
    WindowState window;
    window.selections = {CellRange{9, 9, 4, 4}, std::nullopt};  // E10 on "Report"
    applyChanges(copy.book);
    ASSERT_TRUE(copy.save(window));

    auto reread = openWorkbook(copy.path);
    ASSERT_TRUE(reread);
    EXPECT_EQ(customViews(*reread, 0), views0);
    EXPECT_EQ(customViews(*reread, 1), views1);
    EXPECT_EQ(reread->sheets()[1].pageSetup().headerText, changeFor(1).header);  // inserted in the sheet
    // The selection behind the unknown record was edited, not joined by a second one.
    EXPECT_EQ(reread->sheets()[0].view().selection, std::vector<CellRange>{CellRange(9, 9, 4, 4)});
    int selections = 0;
    for (const biff::RecordRef& r : XlsSource::of(reread->source())->sheetRecords(0))
        selections += r.id() == biff::RecordId::Selection;
    EXPECT_EQ(selections, 2);  // the sheet's and the view's
}

TEST(SaveSafetyTest, AFileThatWouldNotReadBackAsIntendedIsNeverWritten) {
    const struct {
        const char* what;
        WorkbookSaver::Tamper tamper;
    } cases[] = {
        {"cut short", [](std::vector<std::byte>& file) { file.resize(file.size() / 2); }},
        {"the new footer's last character changed",
         [](std::vector<std::byte>& file) {
             // "12" of the footer, stored as UTF-16 after the characters "/ 1".
             const std::byte needle[] = {std::byte{'/'}, std::byte{0}, std::byte{' '}, std::byte{0}, std::byte{'1'},
                                         std::byte{0}, std::byte{'2'}};
             auto at = std::search(file.begin(), file.end(), std::begin(needle), std::end(needle));
             ASSERT_NE(at, file.end());
             at[6] = std::byte{'3'};
         }},
        {"a cell's value changed",
         [](std::vector<std::byte>& file) {
             // The first RK record (0x027E, 10 bytes): a bit of its number flipped.
             const std::byte rk[] = {std::byte{0x7E}, std::byte{0x02}, std::byte{10}, std::byte{0}};
             auto at = std::search(file.begin(), file.end(), std::begin(rk), std::end(rk));
             ASSERT_NE(at, file.end());
             at[4 + 9] ^= std::byte{0x01};
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Copy copy("xlwt_ranges.xls");
        applyChanges(copy.book);
        auto saved = copy.save({}, c.tamper);
        ASSERT_FALSE(saved);
        EXPECT_EQ(saved.status().message(),
                  QStringLiteral("保存するファイルを読み直すと内容が一致しないため保存を取りやめました "
                                 "(ファイルは変更していません): ") +
                      copy.path);
        EXPECT_EQ(contentOf(copy.path), copy.original);
        EXPECT_EQ(copy.filesInFolder(), QStringList{"book.xls"});
    }
}
