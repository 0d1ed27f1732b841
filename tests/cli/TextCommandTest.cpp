// SPDX-License-Identifier: GPL-3.0-or-later
// pagrin-batch text: sheet choice, CSV form, failures, and the shown text of every fixture
// against LibreOffice's "as shown" CSV export (tests/data/text, made by make_expected_lo.sh).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "cli/TextCommand.h"
#include "cli/Usage.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TestData.h"

using namespace pagrin;
using pagrin::testing::xlsFixture;

namespace {

struct TextRun {
    int status;
    QString out;
    QString err;
};

TextRun text(const QStringList& args, cli::Language language = cli::Language::Japanese) {
    TextRun run{0, {}, {}};
    QTextStream out(&run.out), err(&run.err);
    run.status = cli::runText(args, language, out, err);
    out.flush();
    err.flush();
    return run;
}

using Grid = std::vector<std::vector<QString>>;

// RFC 4180 fields: quoted ones may hold commas, doubled quotes and line breaks.
Grid parseCsv(const QString& csv) {
    Grid rows;
    std::vector<QString> row;
    QString field;
    bool quoted = false;
    bool any = false;
    for (qsizetype i = 0; i < csv.size(); ++i) {
        const QChar c = csv[i];
        any = true;
        if (quoted) {
            if (c == QLatin1Char('"') && i + 1 < csv.size() && csv[i + 1] == QLatin1Char('"')) {
                field += c;
                ++i;
            } else if (c == QLatin1Char('"')) {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == QLatin1Char(',')) {
            row.push_back(std::exchange(field, {}));
        } else if (c == QLatin1Char('\r')) {
            continue;
        } else if (c == QLatin1Char('\n')) {
            row.push_back(std::exchange(field, {}));
            rows.push_back(std::exchange(row, {}));
            any = false;
        } else {
            field += c;
        }
    }
    if (any) {
        row.push_back(field);
        rows.push_back(row);
    }
    return rows;
}

QString at(const Grid& grid, size_t row, size_t col) {
    return row < grid.size() && col < grid[row].size() ? grid[row][col] : QString();
}

QString a1(size_t row, size_t col) { return QString(QChar(char16_t(u'A' + col))) + QString::number(row + 1); }

// Where LibreOffice shows another text than the spreadsheet application, and why.
struct Difference {
    const char* sheetFile;  // <workbook>-<sheet>
    const char* cell;
    const char* ours;
    const char* libreOffice;
    const char* reason;
};

const Difference kDifferences[] = {
    {"xlwt_ranges-Values", "A1", "TRUE", "1", "LibreOffice reads a Boolean cell as the number 1"},
    {"xlwt_formats-Narrow", "B2", "TRUE", "1", "LibreOffice reads a Boolean cell as the number 1"},
    {"xlwt_ranges-Values", "C1", "-123456.8", "-123456.75",
     "a General number narrows to its 64-pixel column; LibreOffice's CSV ignores column widths"},
    {"xlwt_ranges-A1Date", "A1", "########", "2024-03-31",
     "ten characters do not fit the default column: the application shows '#'; LibreOffice's CSV ignores widths"},
    {"xlwt_formats-Narrow", "A1", "#####", "123456789", "a number wider than its column shows '#'"},
    {"xlwt_formats-Narrow", "A2", "1235", "1234.5678", "General loses decimals to fit its column"},
    {"xlwt_formats-Narrow", "A4", "#####", "123456789012", "not even 1E+11 fits the column (38 of 37 pixels): '#'"},
    {"xlwt_formats-Narrow", "A5", "#####", "2026/12/16", "a date wider than its column shows '#'"},
    {"xlwt_formats-Numbers", "A4", "1.23457E+11", "123456789012",
     "General shows at most 11 characters in a cell, whatever the width"},
    {"xlwt_formats-Numbers", "A5", "-1.2345E-05", "-0.000012345",
     "General shows at most 11 characters in a cell: scientific keeps the digits"},
    {"xlwt_formats-Numbers", "A22", "Dec 16, 2026", "12月 16, 2026",
     "mmm without a locale tag spells English month names in the application"},
    {"xlwt_formats-Numbers", "A24", "1:05 PM", "1:05 午後", "AM/PM without a Japanese locale tag shows AM/PM"},
    {"writeexcel_formats-書式", "A11", "12:00:00 PM", "12:00:00 午後",
     "AM/PM without a Japanese locale tag shows AM/PM"},
    {"xlwt_formats-Numbers", "A36", "#############################", "1899/12/29",
     "the application has no dates before 1900: '#' fills the cell"},
    {"xlwt_formats-Numbers", "A32", "千二百三十四", "一千二百三十四", "[DBNum1] leaves out the 一 before 千"},
    {"writeexcel_formats-書式", "A3", "7.3%", "7.2%",
     "the application rounds the 15-digit decimal value (7.25), not the binary double"},
};

TEST(TextCommandTest, EveryFixtureShowsAsLibreOfficeShowsItOrAsListed) {
    const QDir dir(QStringLiteral(PAGRIN_TEST_DATA "/text"));
    const QStringList files = dir.entryList({QStringLiteral("*.csv")}, QDir::Files, QDir::Name);
    ASSERT_GE(files.size(), 20);
    std::vector<bool> seen(std::size(kDifferences), false);
    for (const QString& file : files) {
        const QString base = file.chopped(4);
        const qsizetype dash = base.indexOf(QLatin1Char('-'));
        const QString book = base.left(dash), sheet = base.mid(dash + 1);
        SCOPED_TRACE(base.toStdString());
        QFile expectedFile(dir.filePath(file));
        ASSERT_TRUE(expectedFile.open(QIODevice::ReadOnly));
        const Grid expected = parseCsv(QString::fromUtf8(expectedFile.readAll()));
        const TextRun run =
            text({QStringLiteral("--sheet"), sheet, xlsFixture((book + QStringLiteral(".xls")).toUtf8())});
        ASSERT_EQ(run.status, 0) << run.err.toStdString();
        const Grid ours = parseCsv(run.out);

        size_t rows = std::max(expected.size(), ours.size()), cols = 0;
        for (const auto& r : expected) cols = std::max(cols, r.size());
        for (const auto& r : ours) cols = std::max(cols, r.size());
        for (size_t r = 0; r < rows; ++r) {
            for (size_t c = 0; c < cols; ++c) {
                const QString mine = at(ours, r, c), theirs = at(expected, r, c);
                const QString cell = a1(r, c);
                const auto known =
                    std::find_if(std::begin(kDifferences), std::end(kDifferences), [&](const Difference& d) {
                        return base == QString::fromUtf8(d.sheetFile) && cell == QLatin1String(d.cell);
                    });
                if (known == std::end(kDifferences)) {
                    EXPECT_EQ(mine, theirs) << cell.toStdString();
                    continue;
                }
                seen[size_t(known - std::begin(kDifferences))] = true;
                EXPECT_EQ(mine, QString::fromUtf8(known->ours)) << cell.toStdString();
                EXPECT_EQ(theirs, QString::fromUtf8(known->libreOffice)) << cell.toStdString();
            }
        }
    }
    for (size_t i = 0; i < seen.size(); ++i) EXPECT_TRUE(seen[i]) << "unused difference " << kDifferences[i].sheetFile;
}

TEST(TextCommandTest, SheetsByNameOrPositionAndVisibleOnesWithNameLines) {
    const QString book = xlsFixture("xlwt_visibility.xls");
    const struct {
        QStringList args;
        const char* out;
    } cases[] = {
        {{book}, "# Shown\r\n1\r\n# Empty\r\n"},
        {{"--sheet", "2", book}, "hidden text\r\n"},                // hidden sheets count too
        {{"--sheet", "veryhidden", book}, "very hidden text\r\n"},  // names ignore case
        {{"--sheet", "4", book}, ""},                               // an empty sheet has no rows
    };
    for (const auto& c : cases) {
        const TextRun run = text(c.args);
        EXPECT_EQ(run.status, 0) << run.err.toStdString();
        EXPECT_EQ(run.out, QString::fromUtf8(c.out)) << c.args.join(' ').toStdString();
    }
}

TEST(TextCommandTest, FieldsAreQuotedWhenTheyMustBe) {
    const TextRun run = text({"--sheet", "1", xlsFixture("writeexcel_formats.xls")});
    ASSERT_EQ(run.status, 0);
    EXPECT_TRUE(run.out.contains(QStringLiteral("\r\n\"カンマ, と \"\"引用符\"\"\",\r\n"))) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("\r\n\"(1,234.50)\",")));
    EXPECT_TRUE(run.out.startsWith(QStringLiteral("1234.5,General\r\n")));
}

TEST(TextCommandTest, FailuresNameTheFileAndUsageErrorsShowTheUsage) {
    const QString book = xlsFixture("xlwt_visibility.xls");
    const struct {
        QStringList args;
        int status;
        QString err;
        cli::Language language = cli::Language::Japanese;
    } cases[] = {
        {{"--sheet", "nosuch", book}, 1, QStringLiteral("シート「nosuch」が見つかりません: ") + book},
        {{"--sheet", "5", book}, 1, QStringLiteral("シート「5」が見つかりません: ") + book},
        {{"/no/such/file.xls"}, 1, QStringLiteral("ファイルが見つかりません: /no/such/file.xls")},
        {{xlsFixture("broken_text.xls")},
         1,
         QStringLiteral("Excel 97-2003 形式のブックではありません: ") + xlsFixture("broken_text.xls")},
        {{}, 2, QStringLiteral("使い方: pagrin-batch text")},
        {{book, book}, 2, QStringLiteral("使い方: pagrin-batch text")},
        {{"--sheet"}, 2, QStringLiteral("--sheet にはシート名か番号が必要です")},
        {{"--all", book}, 2, QStringLiteral("不明なオプションです: --all")},
        {{"--sheet", "nosuch", book}, 1, "no sheet \"nosuch\": " + book, cli::Language::English},
        {{"--sheet"},
         2,
         "pagrin-batch: --sheet needs a sheet name or number\nusage: pagrin-batch text",
         cli::Language::English},
        {{"--all", book}, 2, "pagrin-batch: unknown option: --all\nusage: pagrin-batch text", cli::Language::English},
    };
    for (const auto& c : cases) {
        const TextRun run = text(c.args, c.language);
        EXPECT_EQ(run.status, c.status) << c.args.join(' ').toStdString();
        EXPECT_TRUE(run.err.contains(c.err)) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty());
        // One language throughout: no English usage line under a Japanese message.
        if (c.language == cli::Language::Japanese) EXPECT_FALSE(run.err.contains("usage")) << run.err.toStdString();
    }
}

TEST(TextCommandTest, HelpLikeTheOtherCommands) {
    const QString book = xlsFixture("xlwt_visibility.xls");
    for (const auto language : {cli::Language::English, cli::Language::Japanese}) {
        const TextRun help = text({"--help", book}, language);
        EXPECT_EQ(help.status, 0);
        EXPECT_EQ(help.out, cli::helpText(language));
        EXPECT_TRUE(help.err.isEmpty());
    }
    EXPECT_EQ(text({"--", "--help"}).status, 1);  // after "--" it names a file
}

}  // namespace
