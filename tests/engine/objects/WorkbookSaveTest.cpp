// SPDX-License-Identifier: GPL-3.0-or-later
// Saving through the automation objects, on fixtures from every writer: what independent
// readers see afterwards, which records changed, and the saves that must be refused.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <functional>

#include "automation/AutomationError.h"
#include "tests/engine/objects/EngineSession.h"
#include "tests/engine/objects/SavedWorkbook.h"

using namespace pagrin;
using namespace pagrin::testing;

namespace {

const char* const kWriters[] = {"xlwt_visibility.xls", "xlwt_pagesetup.xls", "writeexcel_print.xls",
                                "lo_japanese.xls",     "gnumeric_book.xls",  "nosetup_sheet.xls"};

struct Sections {
    QString header, footer;
};
// All six sections set, so the composed texts do not depend on what the file held.
const char* const kSectionNames[] = {"LeftHeader", "CenterHeader", "RightHeader", "LeftFooter", "CenterFooter", "RightFooter"};
const char* const kSectionTexts[] = {"見出し&D", "Centre && Co", "&\"Arial,Bold\"R", "Page &P", "中央", "&P / &N"};
const QString kHeader = QStringLiteral("&L見出し&D&CCentre && Co&R&\"Arial,Bold\"R");
const QString kFooter = QStringLiteral("&LPage &P&C中央&R&P / &N");

bool readersAvailable() {
    return toolWorks("perl", {"-MSpreadsheet::ParseExcel", "-e", "1"}) &&
           toolWorks("/usr/bin/python3", {"-c", "import xlrd"});
}
}  // namespace

TEST(WorkbookSaveTest, SectionsAndFirstPagesReachIndependentReadersAndNothingElseChanges) {
    if (!readersAvailable()) GTEST_SKIP() << "Spreadsheet::ParseExcel or python3-xlrd is not installed";
    for (const char* writer : kWriters) {
        TempDir dir;
        const QString path = copyFixture(dir, writer);
        const auto before = streamsOf(path);
        const QString cellsBefore = runReader("/usr/bin/python3", "dump_cells.py", path);
        QStringList setupBefore = runReader("perl", "page_setup.pl", path).split('\n', Qt::SkipEmptyParts);

        EngineSession engine;
        Variant book = engine.open(path, false);
        const int count = book.read("WorkSheets").read("Count").toInt();
        QStringList expected;
        int visible = 0;
        for (int i = 1; i <= count; ++i) {
            const Variant sheet = EngineSession::sheet(book, i);
            if (sheet.read("Visible").toInt() != -1) {
                expected << setupBefore.value(i - 1);
                continue;
            }
            ++visible;
            const Variant page = sheet.read("PageSetup");
            for (int s = 0; s < 6; ++s) page.put(kSectionNames[s], QString::fromUtf8(kSectionTexts[s]));
            page.put("FirstPageNumber", int32_t(100 + 10 * i));
            expected << QStringLiteral("%1\t%2\t%3\t%4").arg(sheet.read("Name").toText(), kHeader, kFooter).arg(100 + 10 * i);
        }
        book.call("Save");
        book.call("Close");
        EXPECT_EQ(engine.workbooks().read("Count").toInt(), 0) << writer;

        EXPECT_EQ(runReader("perl", "page_setup.pl", path).split('\n', Qt::SkipEmptyParts), expected) << writer;
        EXPECT_EQ(runReader("/usr/bin/python3", "dump_cells.py", path), cellsBefore) << writer;

        // Every other stream as it was; in the workbook stream only the page setup records
        // and the offsets that they move.
        const auto after = streamsOf(path);
        ASSERT_EQ(after.size(), before.size()) << writer;
        for (const auto& [name, bytes] : before)
            if (name != "Workbook") {
                EXPECT_TRUE(after.at(name) == bytes) << writer << " " << name.toStdString();
            }
        const QStringList changes = recordChanges(before.at("Workbook"), after.at("Workbook"));
        int headers = 0, footers = 0, setups = 0;
        for (const QString& c : changes) {
            if (c.endsWith("0014")) ++headers;
            else if (c.endsWith("0015")) ++footers;
            else if (c.endsWith("00A1")) ++setups;
            else EXPECT_TRUE(c == "~0085" || c == "~020B") << writer << ": " << c.toStdString();
        }
        EXPECT_EQ(headers, visible) << writer << ": " << changes.join(QChar(32)).toStdString();
        EXPECT_EQ(footers, visible) << writer;
        EXPECT_EQ(setups, visible) << writer;

        // And the engine reads back what was put.
        book = engine.open(path, true);
        for (int i = 1; i <= count; ++i) {
            const Variant sheet = EngineSession::sheet(book, i);
            if (sheet.read("Visible").toInt() != -1) continue;
            const Variant page = sheet.read("PageSetup");
            for (int s = 0; s < 6; ++s) EXPECT_EQ(page.read(kSectionNames[s]).toText(), QString::fromUtf8(kSectionTexts[s]));
            EXPECT_EQ(page.read("FirstPageNumber").toInt(), 100 + 10 * i);
        }
        book.call("Close", {arg(false)});
    }
}

TEST(WorkbookSaveTest, RecordListingShowsExactlyTheExpectedEdits) {
    const struct {
        const char* why;
        const char* file;
        std::function<void(const Variant& book)> change;
        QStringList edits;
    } cases[] = {
        {"nothing changed", "xlwt_pagesetup.xls", [](const Variant&) {}, {}},
        {"a footer section and the first page number of a sheet with both records", "xlwt_pagesetup.xls",
         [](const Variant& book) {
             const Variant page = EngineSession::sheet(book, 2).read("PageSetup");
             page.put("LeftFooter", QStringLiteral("x"));
             page.put("FirstPageNumber", int32_t(9));
         },
         {"~0085", "~0085", "~0015", "~00A1"}},
        {"automatic numbering clears the flag in place", "xlwt_pagesetup.xls",
         [](const Variant& book) { EngineSession::sheet(book, 1).read("PageSetup").put("FirstPageNumber", int32_t(-4105)); },
         {"~00A1"}},
        {"a header where the sheet has none is inserted", "gnumeric_book.xls",
         [](const Variant& book) { EngineSession::sheet(book, 2).read("PageSetup").put("CenterHeader", QStringLiteral("&A")); },
         {"~0085", "~020B", "+0014", "~020B"}},  // the INDEX of each sheet from the edited one on
        {"a sheet without SETUP gets one after its page setup records", "nosetup_sheet.xls",
         [](const Variant& book) { EngineSession::sheet(book, 1).read("PageSetup").put("FirstPageNumber", int32_t(5)); },
         {"~0085", "~0085", "~0085", "+00A1"}},
        {"a section set to what it was is no change", "lo_japanese.xls",
         [](const Variant& book) {
             const Variant page = EngineSession::sheet(book, 1).read("PageSetup");
             page.put("LeftHeader", page.read("LeftHeader"));
         },
         {}},
    };
    for (const auto& c : cases) {
        TempDir dir;
        const QString path = copyFixture(dir, c.file);
        const auto before = streamsOf(path);
        EngineSession engine;
        const Variant book = engine.open(path, false);
        c.change(book);
        book.call("Close", {arg(true)});
        const auto after = streamsOf(path);
        QStringList edits = recordChanges(before.at("Workbook"), after.at("Workbook"));
        EXPECT_EQ(edits, c.edits) << c.why;
        if (c.edits.isEmpty()) {
            EXPECT_TRUE(before == after) << c.why;
        }
    }
}

TEST(WorkbookSaveTest, WindowStateIsWhatTheSavedFileOpensWith) {
    TempDir dir;
    const QString path = copyFixture(dir, "xlwt_pagesetup.xls");
    const auto before = streamsOf(path);
    {
        EngineSession engine;
        const Variant book = engine.open(path, false);
        const Variant third = EngineSession::sheet(book, 3);
        third.call("Select");
        third.get("Range", {arg(QStringLiteral("B3:C4"))}).call("Select");
        engine.app().read("ActiveWindow").put("View", int32_t(2));
        book.call("Save");
        book.call("Close");
    }
    const auto after = streamsOf(path);
    // WINDOW1, WINDOW2 of the sheet that was active and of the third, the third's selection.
    const QStringList edits = recordChanges(before.at("Workbook"), after.at("Workbook"));
    EXPECT_EQ(edits.filter("003D").size(), 1) << edits.join(' ').toStdString();
    EXPECT_EQ(edits.filter("023E").size(), 2) << edits.join(' ').toStdString();
    EXPECT_EQ(edits.filter("001D").size(), 1) << edits.join(' ').toStdString();

    EngineSession engine;
    const Variant book = engine.open(path, true);
    EXPECT_EQ(engine.app().read("ActiveWindow").read("View").toInt(), 2);
    if (toolWorks("/usr/bin/python3", {"-c", "import xlrd"})) {
        QProcess p;
        p.start("/usr/bin/python3", {"-c", R"(
import sys, xlrd
b = xlrd.open_workbook(sys.argv[1], formatting_info=True)
for s in b.sheets(): print(s.name, s.sheet_selected, s.sheet_visible, s.show_in_page_break_preview)
)", path});
        p.waitForFinished(60000);
        EXPECT_EQ(QString::fromUtf8(p.readAllStandardOutput()),
                  "Landscape 0 0 0\nFitTo 0 0 0\nBreaks 1 1 1\nSizes 0 0 0\n");
    }
}

TEST(WorkbookSaveTest, SavingTwiceKeepsBothChangesAndCloseFalseDiscards) {
    TempDir dir;
    const QString path = copyFixture(dir, "writeexcel_print.xls");
    EngineSession engine;
    Variant book = engine.open(path, false);
    Variant page = EngineSession::sheet(book, 1).read("PageSetup");
    page.put("LeftHeader", QStringLiteral("first"));
    book.call("Save");
    page.put("RightFooter", QStringLiteral("second"));
    page.put("FirstPageNumber", int32_t(40));
    book.call("Save");
    const auto saved = fileBytes(path);
    page.put("CenterHeader", QStringLiteral("discarded"));
    book.call("Close", {arg(false)});
    EXPECT_TRUE(fileBytes(path) == saved);

    book = engine.open(path, true);
    page = EngineSession::sheet(book, 1).read("PageSetup");
    EXPECT_EQ(page.read("LeftHeader").toText(), "first");
    EXPECT_EQ(page.read("RightFooter").toText(), "second");
    EXPECT_EQ(page.read("FirstPageNumber").toInt(), 40);
    EXPECT_NE(page.read("CenterHeader").toText(), "discarded");
}

TEST(WorkbookSaveTest, QuitAndCloseWithoutSavingWriteNothing) {
    TempDir dir;
    const QString path = copyFixture(dir, "lo_japanese.xls");
    const auto original = fileBytes(path);
    const QDateTime modified = QFileInfo(path).lastModified();
    for (int step = 0; step < 2; ++step) {
        EngineSession engine;
        const Variant book = engine.open(path, false);
        EngineSession::sheet(book, 1).read("PageSetup").put("CenterFooter", QStringLiteral("changed"));
        EngineSession::sheet(book, 1).call("Activate");
        if (step == 0) engine.app().call("Quit");
        else book.call("Close", {arg(false)});
    }
    EXPECT_TRUE(fileBytes(path) == original);
    EXPECT_EQ(QFileInfo(path).lastModified(), modified);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST(WorkbookSaveTest, OpeningAnOpenFileGivesTheSameWorkbook) {
    TempDir dir;
    const QString path = copyFixture(dir, "xlwt_visibility.xls");
    QFile::link(path, dir.file("link.xls"));
    EngineSession engine;
    const Variant book = engine.open(path, false);
    EngineSession::sheet(book, 1).read("PageSetup").put("LeftHeader", QStringLiteral("one writer"));
    for (const QString& other : {path, dir.path() + "/./xlwt_visibility.xls", dir.file("link.xls")}) {
        const Variant again = engine.open(other, true);
        EXPECT_EQ(EngineSession::sheet(again, 1).read("PageSetup").read("LeftHeader").toText(), "one writer") << other.toStdString();
        EXPECT_FALSE(again.read("ReadOnly").toBool());
    }
    EXPECT_EQ(engine.workbooks().read("Count").toInt(), 1);
}

TEST(WorkbookSaveTest, RefusedSavesLeaveTheFileAsItWas) {
    const struct {
        const char* why;
        std::function<void(const QString& path, const Variant& book)> meanwhile;
        const char* message;  // before ": <path>"
        bool folderRemains;
    } cases[] = {
        {"someone else saved the file",
         [](const QString& path, const Variant&) {
             QFile f(path);
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             f.seek(600);
             f.write("edit");
         },
         "ブックを開いた後にほかで変更されたため保存できません (上書きするとその変更が失われます)", true},
        {"the file was made read-only",
         [](const QString& path, const Variant&) { QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup); },
         "書き込みが許可されていないため保存できません", true},
        {"the file was deleted", [](const QString& path, const Variant&) { QFile::remove(path); },
         "ブックを開いた後にファイルが移動または削除されたため保存できません", true},
        {"the folder is gone",
         [](const QString& path, const Variant&) { QDir(QFileInfo(path).path()).removeRecursively(); },
         "保存先のフォルダが見つからないため保存できません", false},
        {"a header too long",
         [](const QString&, const Variant& book) {
             EngineSession::sheet(book, 1).read("PageSetup").put("LeftHeader", QString(200, u'x'));
             EngineSession::sheet(book, 1).read("PageSetup").put("RightHeader", QString(60, u'y'));
         },
         "「右ヘッダー」が長すぎます（ヘッダー全体で 264 文字になり、ヘッダー・フッターは 255 文字まで）", true},
    };
    for (const auto& c : cases) {
        TempDir dir;
        const QString path = copyFixture(dir, "xlwt_pagesetup.xls");
        EngineSession engine;
        const Variant book = engine.open(path, false);
        EngineSession::sheet(book, 1).read("PageSetup").put("CenterFooter", QStringLiteral("mine"));
        QString message;
        message = failureOf([&] { c.meanwhile(path, book); });
        if (message == "(no error)") message = failureOf([&] { book.call("Save"); });
        const QString name = QStringLiteral("xlwt_pagesetup.xls");
        if (QString::fromUtf8(c.message).startsWith(QStringLiteral("「右ヘッダー」"))) {
            EXPECT_EQ(message, QString::fromUtf8(c.message) + ": " + path + " のシート「Landscape」") << c.why;
        } else {
            EXPECT_EQ(message, QString::fromUtf8(c.message) + ": " + path) << c.why;
            // The batch run asks this before it starts, to refuse the run rather than this save.
            EXPECT_EQ(book.read("SaveObstacle").toText(), message) << c.why;
        }
        // Nothing new beside the file.
        if (c.folderRemains) {
            EXPECT_LE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1) << c.why;
        }
        book.call("Close", {arg(false)});
    }
}
