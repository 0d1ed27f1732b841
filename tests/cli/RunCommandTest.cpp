// SPDX-License-Identifier: GPL-3.0-or-later
// pagrin-batch run over a scripted application: what it sets, what it prints, what it reports.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "cli/RunCommand.h"
#include "tests/support/FakeExcel.h"

namespace pagrin::testing {
namespace {

const QString kA = QStringLiteral("/data/a.xls");
const QString kB = QStringLiteral("/data/b.xls");
const QString kC = QStringLiteral("/data/c.xls");

struct Result {
    int status;
    QString out;
    QString err;
};

class RunCommandTest : public ::testing::Test {
protected:
    Result run(cli::RunOptions options, cli::Language language = cli::Language::English) {
        Result result{0, {}, {}};
        QTextStream out(&result.out), err(&result.err);
        cli::Progress quiet(cli::Progress::Style::None, err);
        result.status = cli::runBatch(excel.app(), options, language, quiet, out, err);
        out.flush();
        err.flush();
        return result;
    }

    // a.xls: 3 pages and a hidden sheet; b.xls: 2 and 1 pages.
    cli::RunOptions listExample() {
        excel.addFile(
            kA, {FakeSheet::ofPages(3).section("CenterFooter", "&P / &N"), FakeSheet::ofPages(5, "Hidden").hide()});
        excel.addFile(kB, {FakeSheet::ofPages(2, "表紙"), FakeSheet::ofPages(1, "明細")});
        cli::RunOptions options;
        options.files = {kA, kB};
        return options;
    }

    FakeExcel excel;
};

TEST_F(RunCommandTest, UpdateRunKeepsWhatItWasToldToAndListsEverySheet) {
    cli::RunOptions options = listExample();
    options.pattern = 1;  // update
    options.numbering = 1;
    options.firstPage = 11;
    options.keepNumbering = true;
    options.total = 1;  // replace, taken back: not kept
    options.sections[0] = QStringLiteral("社外秘");
    options.sections[5] = QString();  // "" clears the right footer
    const Result r = run(options);

    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.out,
              "/data/a.xls (saved)\n"
              "  Sheet1: first page 11, 3 pages, LeftHeader \"社外秘\", CenterFooter \"&P / 6\", RightFooter \"\"\n"
              "/data/b.xls (saved)\n"
              "  表紙: first page 14, 2 pages, LeftHeader \"社外秘\", RightFooter \"\"\n"
              "  明細: first page 16, 1 page, LeftHeader \"社外秘\", RightFooter \"\"\n"
              "total: 6 pages in 3 sheets; total pages for &N: 6\n");
    EXPECT_TRUE(r.err.isEmpty());
    // Kept: sections from the fields and the numbering; the replaced total was taken back.
    EXPECT_EQ(excel.file(kA)[0].sections.value("LeftHeader"), QStringLiteral("社外秘"));
    EXPECT_EQ(excel.file(kA)[0].sections.value("CenterFooter"), QStringLiteral("&P / &N"));
    EXPECT_EQ(excel.file(kB)[1].firstPageNumber, 16);
    EXPECT_EQ(excel.file(kA)[1].firstPageNumber, 1);  // hidden: untouched
    EXPECT_TRUE(excel.printouts().empty());
}

TEST_F(RunCommandTest, PrintRunWritesNoFileAndReportsAsJson) {
    cli::RunOptions options = listExample();
    options.numbering = 1;
    options.total = 1;
    options.totalPages = 40;
    options.keepTotal = true;  // no effect: pattern print saves nothing
    options.json = true;
    const Result r = run(options);

    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(excel.log().linesFor({"Save"}).isEmpty());
    EXPECT_EQ(excel.file(kA)[0].sections.value("CenterFooter"), QStringLiteral("&P / &N"));
    ASSERT_EQ(excel.printouts().size(), 3u);
    EXPECT_EQ(excel.printouts()[0].sections.value("CenterFooter"), QStringLiteral("&P / 40"));

    const QJsonObject doc = QJsonDocument::fromJson(r.out.toUtf8()).object();
    EXPECT_TRUE(doc["completed"].toBool());
    EXPECT_FALSE(doc["dryRun"].toBool());
    EXPECT_EQ(doc["pages"].toInt(), 6);
    EXPECT_EQ(doc["totalPages"].toInt(), 40);
    const QJsonArray books = doc["workbooks"].toArray();
    ASSERT_EQ(books.size(), 2);
    EXPECT_FALSE(books[0]["saved"].toBool());
    const QJsonObject first = books[0]["sheets"].toArray()[0].toObject();
    EXPECT_EQ(first["name"].toString(), "Sheet1");
    EXPECT_EQ(first["firstPageNumber"].toInt(), 1);
    EXPECT_TRUE(first["printed"].toBool());
    EXPECT_EQ(first["sections"].toObject(), QJsonObject({{"CenterFooter", "&P / 40"}}));
    EXPECT_EQ(books[1]["sheets"].toArray()[1].toObject()["firstPageNumber"].toInt(), 6);
}

TEST_F(RunCommandTest, NumberingKeptAsItIsReportsNoFirstPage) {
    cli::RunOptions options = listExample();
    options.totalPages = 9;
    options.json = true;
    const QJsonObject doc = QJsonDocument::fromJson(run(options).out.toUtf8()).object();
    const QJsonObject sheet = doc["workbooks"][0]["sheets"][0].toObject();
    EXPECT_TRUE(sheet["firstPageNumber"].isNull());
    EXPECT_EQ(sheet["sections"].toObject(), QJsonObject());
}

TEST_F(RunCommandTest, AFailingWorkbookEndsTheRunNamedWithWhatWasDoneAndWhatWasNot) {
    FakeSheet broken = FakeSheet::ofPages(1);
    broken.failingMember = QStringLiteral("PrintOut");
    excel.addFile(kA, {FakeSheet::ofPages(2)});
    excel.addFile(kB, {broken});
    excel.addFile(kC, {FakeSheet::ofPages(1)});
    cli::RunOptions options;
    options.files = {kA, kB, kC};
    options.pattern = 2;
    options.totalPages = 3;
    options.sections[1] = QStringLiteral("見積書");

    for (const auto language : {cli::Language::English, cli::Language::Japanese}) {
        SCOPED_TRACE(static_cast<int>(language));
        const Result r = run(options, language);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, language == cli::Language::English ? "/data/a.xls (saved)\n  Sheet1: first page unchanged, 2 "
                                                              "pages, printed, CenterHeader \"見積書\"\n"
                                                            : "/data/a.xls (保存)\n  Sheet1: 先頭ページ番号そのまま、2 "
                                                              "ページ、印刷、CenterHeader \"見積書\"\n");
        const QString failure = "pagrin-batch: b.xls!Sheet1 の PrintOut に失敗しました: /data/b.xls\n";
        EXPECT_EQ(r.err, language == cli::Language::English
                             ? failure + "done: /data/a.xls\nnot done: /data/b.xls, /data/c.xls\n"
                             : failure + "処理済み: /data/a.xls\n未処理: /data/b.xls、/data/c.xls\n");
        EXPECT_TRUE(excel.log().linesFor({"Open"}).filter("c.xls").filter("readOnly:=False").isEmpty());
        EXPECT_EQ(excel.file(kB)[0].sections.value("CenterHeader"), QString());
        excel.log().clear();
    }
}

TEST_F(RunCommandTest, WorkbooksThatCannotBeProcessedAreAllNamedByTheCheckBeforeAnythingIsDone) {
    excel.addFile(kA, {FakeSheet::ofPages(2)});
    excel.addFile(kC, {FakeSheet::ofPages(1)});
    excel.refuseSaving(kC, QStringLiteral("書き込みが許可されていないため保存できません: /data/c.xls"));
    cli::RunOptions options;
    options.files = {kA, kB, kC};  // b.xls does not exist
    options.pattern = 1;
    options.json = true;
    const Result r = run(options);
    EXPECT_EQ(r.status, 1);
    const QJsonObject failure = QJsonDocument::fromJson(r.out.toUtf8())["failure"].toObject();
    EXPECT_TRUE(failure["path"].isNull());
    EXPECT_EQ(failure["stage"].toString(), "check");
    EXPECT_EQ(failure["message"].toString(),
              "the run did not start because of these problems; nothing was printed or saved:\n"
              "・「/data/b.xls」が見つかりません\n"
              "・書き込みが許可されていないため保存できません: /data/c.xls");
    EXPECT_TRUE(excel.log().linesFor({"Open", "Save"}).filter("readOnly:=False").isEmpty());
    EXPECT_EQ(QJsonDocument::fromJson(r.out.toUtf8())["totalPages"].toInt(), 0);
    EXPECT_TRUE(r.err.contains("not done: /data/a.xls, /data/b.xls, /data/c.xls\n"));
    EXPECT_TRUE(excel.printouts().empty());
}

TEST_F(RunCommandTest, PrinterOptionsSetTheActivePrinterBeforeAnyWorkbookButNotForADryRun) {
    std::dynamic_pointer_cast<ScriptedObject>(excel.app().toObject())->set("ActivePrinter", QString());
    struct Case {
        const char* printer;
        bool dryRun;
        QStringList puts;
    };
    const Case cases[] = {
        {"Office-3F", false, {"Excel.ActivePrinter put(\"Office-3F\")"}},
        {"pdf:/tmp/out", false, {"Excel.ActivePrinter put(\"pdf:/tmp/out\")"}},
        {"merged-pdf:/tmp/all.pdf", false, {"Excel.ActivePrinter put(\"merged-pdf:/tmp/all.pdf\")"}},
        {"merged-pdf:/tmp/all.pdf", true, {}},
    };
    cli::RunOptions options = listExample();
    options.totalPages = 6;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.printer);
        excel.log().clear();
        options.activePrinter = QString::fromUtf8(c.printer);
        options.dryRun = c.dryRun;
        EXPECT_EQ(run(options).status, 0);
        EXPECT_EQ(excel.log().linesFor({"ActivePrinter"}), c.puts);
        if (!c.dryRun) {
            EXPECT_EQ(excel.log().lines().indexOf(c.puts.first()), 0);
        }
    }
}

TEST_F(RunCommandTest, DryRunSaysSoAndOpensEveryFileReadOnly) {
    cli::RunOptions options = listExample();
    options.pattern = 2;
    options.numbering = 1;
    options.dryRun = true;
    const Result r = run(options, cli::Language::Japanese);
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(r.out.startsWith("試行のみ: 印刷せず、ファイルにも書き込んでいません\n/data/a.xls\n"));
    EXPECT_TRUE(r.out.endsWith("合計: 3 シート 6 ページ、&N の総ページ数: 6\n"));
    EXPECT_EQ(excel.log().linesFor({"Open"}).filter("readOnly:=False").size(), 0);
    EXPECT_TRUE(excel.log().linesFor({"Save", "PrintOut"}).isEmpty());
}

}  // namespace
}  // namespace pagrin::testing
