// SPDX-License-Identifier: GPL-3.0-or-later
// Workbooks whose formulas were written without results (python3-xlwt, Spreadsheet::WriteExcel),
// and one LibreOffice saved with shared formulas, calculated here and compared with what
// LibreOffice calculates for them (tests/data/formulas/make_formula_fixtures.sh).
#include <gtest/gtest.h>

#include <QFile>
#include <cmath>

#include "tests/engine/formula/BiffFormulaBook.h"

namespace pagrin::engine::formula {
namespace {

struct Expected {
    QString sheet;
    CellPos cell;
    Value value;
};

std::vector<Expected> expectedFor(const QString& file, const test::BiffFormulaBook& book) {
    QFile tsv(QStringLiteral(PAGRIN_TEST_DATA "/formulas/expected.tsv"));
    EXPECT_TRUE(tsv.open(QIODevice::ReadOnly));
    std::vector<Expected> out;
    for (const QString& line : QString::fromUtf8(tsv.readAll()).split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList f = line.split(u'\t');
        if (f.size() < 6 || f[0] != file) continue;
        Expected e;
        e.sheet = f[1];
        e.cell = CellPos{book.sheetIndex(f[1]), f[2].toUInt(), f[3].toUInt()};
        if (f[4] == u"n") e.value = Value::number(f[5].toDouble());
        else if (f[4] == u"b") e.value = Value::boolean(f[5] == u"1");
        else if (f[4] == u"e") e.value = Value::error(ErrorCode(f[5].toInt()));
        else e.value = Value::text(f.mid(5).join(u'\t'));
        out.push_back(e);
    }
    return out;
}

// Where LibreOffice and the application disagree, the application's answer (docs/formats/formulas.md,
// "Where LibreOffice differs").
struct Difference {
    const char* file;  // the expected-values file the cell belongs to
    const char* sheet;
    uint32_t row, col;  // 0-based
    double application;
    const char* why;
};
const Difference kDifferences[] = {
    {"xlwt_formulas.xls", "Report", 4, 1, 13, "COUNT skips TRUE in a range; LibreOffice's Booleans are numbers"},
    {"xlwt_formulas.xls", "Report", 35, 1, 2, "DATE(1900,3,1)-DATE(1900,2,28) spans the application's 1900-02-29"},
    {"writeexcel_formulas.xls", "Summary", 12, 1, 228, "serial 59 is 1900-02-28; LibreOffice counts 1899-12-30 as 0"},
};

void checkAgainstLibreOffice(const QString& file, const QString& expectedFile, int minimumFormulas) {
    auto book = test::BiffFormulaBook::open(QStringLiteral(PAGRIN_TEST_DATA "/formulas/") + file);
    ASSERT_TRUE(book) << book.status().toString().toStdString();
    EXPECT_TRUE((*book)->refused().isEmpty()) << (*book)->refused().join(u'\n').toStdString();
    EXPECT_GE(int((*book)->formulaCells().size()), minimumFormulas);
    const auto expected = expectedFor(expectedFile, **book);
    ASSERT_FALSE(expected.empty());
    int compared = 0;
    for (const Expected& e : expected) {
        if (!(*book)->calc().hasFormula(e.cell)) continue;
        ++compared;
        Value got = (*book)->calc().value(e.cell);
        Value want = e.value;
        for (const Difference& d : kDifferences)
            if (expectedFile == QLatin1String(d.file) && e.sheet == QLatin1String(d.sheet) && e.cell.row == d.row &&
                e.cell.col == d.col)
                want = Value::number(d.application);
        // LibreOffice has no Boolean type: its TRUE is the number 1.
        if (got.isBoolean() && want.isNumber()) got = Value::number(got.asBoolean() ? 1 : 0);
        const std::string where = QStringLiteral("%1 %2!R%3C%4").arg(file, e.sheet).arg(e.cell.row + 1).arg(e.cell.col + 1).toStdString();
        if (want.isNumber() && got.isNumber())
            EXPECT_NEAR(got.asNumber(), want.asNumber(), 1e-9 * std::max(1.0, std::fabs(want.asNumber()))) << where;
        else
            EXPECT_EQ(got.debugText().toStdString(), want.debugText().toStdString()) << where;
    }
    EXPECT_GE(compared, minimumFormulas);
}

TEST(FixtureFormulasTest, XlwtReportMatchesLibreOffice) {
    checkAgainstLibreOffice(QStringLiteral("xlwt_formulas.xls"), QStringLiteral("xlwt_formulas.xls"), 60);
}

TEST(FixtureFormulasTest, WriteExcelReportMatchesLibreOffice) {
    checkAgainstLibreOffice(QStringLiteral("writeexcel_formulas.xls"), QStringLiteral("writeexcel_formulas.xls"), 30);
}

// LibreOffice's own save of the xlwt workbook stores the column of B*C formulas as a shared
// formula; calculated again from its tokens it must give the same results.
TEST(FixtureFormulasTest, SharedFormulasSavedByLibreOfficeCalculateAlike) {
    checkAgainstLibreOffice(QStringLiteral("lo_xlwt_formulas.xls"), QStringLiteral("xlwt_formulas.xls"), 60);
}

}  // namespace
}  // namespace pagrin::engine::formula
