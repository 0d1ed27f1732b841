// SPDX-License-Identifier: GPL-3.0-or-later
// pagrin-batch run as a process, as scripts and users run it: exit statuses, the texts on
// both streams, and the files left on disk.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include "tests/support/ProcessRun.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestData.h"

namespace pagrin::testing {
namespace {

using Outcome = ProcessOutcome;

// Runs pagrin-batch with the locale variables given (all others of that kind removed).
Outcome batch(const QStringList& args, const QStringList& locale = {"LANG=C"}) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"LANG", "LC_ALL", "LC_MESSAGES"}) env.remove(QString::fromLatin1(name));
    for (const QString& setting : locale) env.insert(setting.section(u'=', 0, 0), setting.section(u'=', 1));
    const Outcome outcome = runProcess(QStringLiteral(PAGRIN_BATCH), args, 60000, env);
    EXPECT_NE(outcome.err, "did not finish") << args.join(' ').toStdString();
    return outcome;
}

QByteArray digest(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// Copies of fixtures in a fresh folder, so that a run that wrongly wrote would not harm them.
QStringList copies(const TempDir& dir, const QStringList& names) {
    QStringList paths;
    for (const QString& name : names) {
        paths << dir.file(name);
        EXPECT_TRUE(QFile::copy(xlsFixture(name.toUtf8().constData()), paths.last()));
    }
    return paths;
}

TEST(BatchProcess, HelpListsEveryCommandAndOptionInTheLocalesLanguage) {
    struct Case {
        QStringList locale;
        const char* marker;
    };
    const Case cases[] = {
        {{"LANG=C"}, "Exit status: 0"},
        {{}, "Exit status: 0"},
        {{"LANG=ja_JP.UTF-8"}, "終了コード: 0"},
        {{"LC_MESSAGES=ja_JP.UTF-8", "LANG=C"}, "終了コード: 0"},
        {{"LC_ALL=C", "LANG=ja_JP.UTF-8"}, "Exit status: 0"},
        {{"LC_ALL=ja", "LC_MESSAGES=C"}, "終了コード: 0"},
    };
    const QStringList everywhere = {"count [--json] [--quiet]",
                                    "run [",
                                    "import [--json]",
                                    "--sheets first|all",
                                    "--pattern print|update|print-update",
                                    "--numbering keep|continue",
                                    "--first-page N",
                                    "--keep-numbering",
                                    "--total keep|replace",
                                    "--total-pages N",
                                    "--keep-total",
                                    "--left-header",
                                    "--center-header",
                                    "--right-header",
                                    "--left-footer",
                                    "--center-footer",
                                    "--right-footer",
                                    "--printer",
                                    "--pdf",
                                    "--merged-pdf",
                                    "--dry-run",
                                    "--json",
                                    "--quiet",
                                    "--help"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale.join(' ').toStdString());
        const Outcome o = batch({"--help"}, c.locale);
        EXPECT_EQ(o.status, 0);
        EXPECT_TRUE(o.err.isEmpty());
        EXPECT_TRUE(o.out.contains(QString::fromUtf8(c.marker))) << o.out.toStdString();
        for (const QString& item : everywhere) EXPECT_TRUE(o.out.contains(item)) << item.toStdString();
        EXPECT_TRUE(o.out.contains(QRegularExpression("text \\[--sheet (NAME|名前)\\|(N|番号)\\]")));
    }
    EXPECT_EQ(batch({"run", "--help"}).status, 0);
}

TEST(BatchProcess, UsageErrorsExitWith2AndTheUsageText) {
    struct Case {
        QStringList args;
        const char* message;  // the first line on standard error
    };
    const Case cases[] = {
        {{"run", "--unknown", "a.xls"}, "pagrin-batch: unknown option: --unknown"},
        {{"run", "--first-page", "x", "a.xls"}, "pagrin-batch: --first-page needs a whole number: x"},
        {{"run"}, "pagrin-batch: no workbook given"},
        {{"run", "--left-header", "--help"}, "pagrin-batch: no workbook given"},
        {{"count", "--dry-run", "a.xls"}, "pagrin-batch: unknown option: --dry-run"},
        {{"import", "a.xls", "b.xls"}, "pagrin-batch: import takes one workbook"},
        {{"import"}, "pagrin-batch: import takes one workbook"},
        {{"print", "a.xls"}, "pagrin-batch: unknown command: print"},
        {{}, "usage: pagrin-batch count [--json] [--quiet] FILE..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const Outcome o = batch(c.args);
        EXPECT_EQ(o.status, 2);
        EXPECT_TRUE(o.out.isEmpty());
        EXPECT_EQ(o.err.section(u'\n', 0, 0), QString::fromUtf8(c.message));
        EXPECT_TRUE(o.err.contains("pagrin-batch run [options] FILE...\n")) << o.err.toStdString();
    }
    const Outcome ja = batch({"run", "--pattern", "印刷", "a.xls"}, {"LANG=ja_JP.UTF-8"});
    EXPECT_EQ(ja.status, 2);
    EXPECT_TRUE(ja.err.startsWith(
        "pagrin-batch: --pattern には print、update、print-update のどれかを指定してください: 印刷\n使い方:"))
        << ja.err.toStdString();
}

TEST(BatchProcess, ImportPrintsTheSixSectionsOfTheFirstWorksheet) {
    struct Case {
        const char* fixture;
        const char* out;
    };
    // The texts the fixtures' own scripts wrote (tests/data/xls/README.md).
    const Case cases[] = {
        {"writeexcel_print.xls",
         "LeftHeader: \nCenterHeader: &\"Arial,Bold\"Title && More\nRightHeader: \n"
         "LeftFooter: Page &P of &N\nCenterFooter: \nRightFooter: &D\n"},
        {"xlwt_pagesetup.xls",
         "LeftHeader: 左\nCenterHeader: \nRightHeader: 右\nLeftFooter: \nCenterFooter: &P / &N\nRightFooter: \n"},
        {"lo_japanese.xls",
         "LeftHeader: 左見出し\nCenterHeader: \nRightHeader: 右見出し\nLeftFooter: \nCenterFooter: &P / &N\n"
         "RightFooter: \n"},
        {"xlwt_visibility.xls",
         "LeftHeader: \nCenterHeader: \nRightHeader: \nLeftFooter: \nCenterFooter: \nRightFooter: \n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        const QString path = xlsFixture(c.fixture);
        const QByteArray before = digest(path);
        const Outcome o = batch({"import", path});
        EXPECT_EQ(o.status, 0) << o.err.toStdString();
        EXPECT_EQ(o.out, QString::fromUtf8(c.out));
        EXPECT_TRUE(o.err.isEmpty());
        EXPECT_EQ(digest(path), before);
    }
    const Outcome json = batch({"import", "--json", xlsFixture("xlwt_pagesetup.xls")});
    const QJsonObject sections = QJsonDocument::fromJson(json.out.toUtf8())["sections"].toObject();
    EXPECT_EQ(sections.size(), 6);
    EXPECT_EQ(sections["LeftHeader"].toString(), "左");
    EXPECT_EQ(sections["CenterFooter"].toString(), "&P / &N");
}

TEST(BatchProcess, ImportOfAWorkbookThatCannotBeReadNamesItAndExitsWith1) {
    for (const char* fixture : {"broken_filepass.xls", "broken_truncated.xls", "no_such_file.xls"}) {
        SCOPED_TRACE(fixture);
        const Outcome o = batch({"import", xlsFixture(fixture)});
        EXPECT_EQ(o.status, 1);
        EXPECT_TRUE(o.out.isEmpty());
        EXPECT_TRUE(o.err.startsWith("pagrin-batch: ")) << o.err.toStdString();
        EXPECT_TRUE(o.err.contains(xlsFixture(fixture))) << o.err.toStdString();
    }
}

TEST(BatchProcess, DryRunShowsTheNumberingPlanAndLeavesEveryFileAsItWas) {
    TempDir dir;
    const QStringList files = copies(dir, {"xlwt_pagesetup.xls", "lo_japanese.xls", "writeexcel_print.xls"});
    std::vector<QByteArray> before;
    for (const QString& f : files) before.push_back(digest(f));

    const Outcome o = batch({"run", "--dry-run", "--pattern", "print-update", "--numbering", "continue", "--first-page",
                             "3", "--keep-numbering", "--total", "replace", "--keep-total", "--center-footer",
                             "&P / &N", files[0], files[1], files[2]});
    EXPECT_EQ(o.status, 0) << o.err.toStdString();
    const QStringList lines = o.out.split(u'\n');
    EXPECT_EQ(lines.first(), "dry run: nothing printed, no file written");
    // Each sheet starts where the one before ended, across the three workbooks.
    const QStringList plan = lines.filter(QRegularExpression("^  "));
    int32_t expected = 3;
    for (const QString& line : plan) {
        const QRegularExpressionMatch m = QRegularExpression("first page (\\d+), (\\d+) pages?").match(line);
        ASSERT_TRUE(m.hasMatch()) << line.toStdString();
        EXPECT_EQ(m.captured(1).toInt(), expected) << line.toStdString();
        expected += m.captured(2).toInt();
    }
    EXPECT_GE(plan.size(), 6);
    const QRegularExpressionMatch total = QRegularExpression("total: (\\d+) pages").match(o.out);
    ASSERT_TRUE(total.hasMatch());
    EXPECT_EQ(total.captured(1).toInt(), expected - 3);
    EXPECT_TRUE(plan.first().contains(QStringLiteral("CenterFooter \"&P / %1\"").arg(expected - 3)));
    // Standard error is no terminal here: one plain progress line per workbook and stage
    // (the check, the total count, the run).
    EXPECT_EQ(o.err.count(u'\n'), 9) << o.err.toStdString();
    EXPECT_TRUE(o.err.startsWith("[1/3] checking xlwt_pagesetup.xls\n")) << o.err.toStdString();
    EXPECT_TRUE(o.err.contains("[3/3] planning writeexcel_print.xls\n"));
    for (qsizetype i = 0; i < files.size(); ++i) EXPECT_EQ(digest(files[i]), before[i]) << files[i].toStdString();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 3);  // nothing left beside them

    const Outcome quiet = batch({"run", "--dry-run", "--quiet", files[0]});
    EXPECT_EQ(quiet.status, 0);
    EXPECT_TRUE(quiet.err.isEmpty());
}

TEST(BatchProcess, WorkbooksThatWouldFailAreAllNamedBeforeAnythingIsDone) {
    TempDir dir;
    const QStringList files = copies(dir, {"xlwt_pagesetup.xls", "broken_record_length.xls", "lo_japanese.xls"});
    QFile::setPermissions(files[2], QFile::ReadOwner);
    const QByteArray before = digest(files[0]) + digest(files[2]);
    for (const char* dryRun : {"--dry-run", "--quiet"}) {
        const Outcome o = batch({"run", dryRun, "--pattern", "update", "--total-pages", "9", "--quiet", "--first-page",
                                 "32767", "--numbering", "continue", files[0], files[1], files[2]},
                                {"LANG=ja_JP.UTF-8"});
        EXPECT_EQ(o.status, 1);
        EXPECT_FALSE(o.out.contains(files[0])) << dryRun;
        const QStringList err = o.err.split(u'\n');
        ASSERT_GE(err.size(), 6) << o.err.toStdString();
        EXPECT_EQ(err[0],
                  "pagrin-batch: 次の問題があるため処理を始めませんでした。どのブックも印刷・保存していません。");
        // xlwt_pagesetup.xls numbers its second sheet past 32767; the broken one does not open;
        // the last is read-only.
        EXPECT_TRUE(err[1].startsWith("・先頭ページ番号 ")) << err[1].toStdString();
        EXPECT_TRUE(err[1].endsWith(files[0] + " のシート「FitTo」")) << err[1].toStdString();
        EXPECT_EQ(err.filter("・ブックが壊れています").filter(files[1]).size(), 1) << o.err.toStdString();
        EXPECT_EQ(err.filter("・書き込みが許可されていないため保存できません: " + files[2]).size(), 1)
            << o.err.toStdString();
        EXPECT_EQ(err.filter("未処理: ").size(), 1);
        EXPECT_EQ(digest(files[0]) + digest(files[2]), before);
    }
}

// Under one locale every text of an invocation is in that language, from the progress lines
// to the totals, and every command takes --help.
TEST(BatchProcess, EachInvocationSpeaksTheLocalesLanguageAndEveryCommandTakesHelp) {
    const QString book = xlsFixture("xlwt_visibility.xls");
    for (const QString& command : {"count", "run", "text", "import"}) {
        const Outcome help = batch({command, "--help"});
        EXPECT_EQ(help.status, 0) << command.toStdString() << help.err.toStdString();
        EXPECT_TRUE(help.out.startsWith("pagrin-batch: the batch run of Pagrin")) << command.toStdString();
    }
    const QRegularExpression japanese("[\\x{3040}-\\x{30ff}\\x{4e00}-\\x{9fff}]");
    const QRegularExpression english("[A-Za-z]{4,}");
    struct Case {
        QStringList args;
        int status;
    };
    const Case cases[] = {
        {{"count", book}, 0},
        {{"text", "--sheet"}, 2},
        {{"text", "--bogus", book}, 2},
        {{"run", "--dry-run", "--numbering", "continue", book}, 0},
    };
    for (const Case& c : cases) {
        const Outcome en = batch(c.args, {"LANG=C.UTF-8"});
        EXPECT_EQ(en.status, c.status);
        EXPECT_FALSE((en.out + en.err).contains(japanese)) << (en.out + en.err).toStdString();
        const Outcome ja = batch(c.args, {"LANG=ja_JP.UTF-8"});
        EXPECT_EQ(ja.status, c.status);
        // File, sheet and option names aside, no English words.
        QString said = ja.out + ja.err;
        said.remove(book)
            .remove("pagrin-batch")
            .remove(QRegularExpression("--[a-z-]+"))
            .remove(QRegularExpression("xlwt_visibility|Shown|Empty|\\.xls| text "));
        EXPECT_FALSE(said.contains(english)) << said.toStdString();
    }
}

TEST(BatchProcess, PdfFolderIsCreatedWhenMissingAndTakenBackWhenTheRunDoesNotStart) {
    TempDir dir;
    const QStringList files = copies(dir, {"xlwt_visibility.xls"});
    const QString folder = dir.file("out/pdf");
    const Outcome ok = batch({"run", "--quiet", "--sheets", "first", "--pdf", folder, files[0]});
    EXPECT_EQ(ok.status, 0) << ok.err.toStdString();
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 1);

    const QString refused = dir.file("other/pdf");
    const Outcome failed = batch({"run", "--quiet", "--pdf", refused, files[0], dir.file("missing.xls")});
    EXPECT_EQ(failed.status, 1);
    EXPECT_FALSE(QFileInfo::exists(dir.file("other")));
}

}  // namespace
}  // namespace pagrin::testing
