// SPDX-License-Identifier: GPL-3.0-or-later
// The operations run unchanged on the built-in engine, over real workbooks.
#include <gtest/gtest.h>

#include <QFile>

#include "automation/AutomationError.h"
#include "engine/objects/EngineRegistration.h"
#include "excel/BatchRun.h"
#include "excel/HeaderFooterImport.h"
#include "excel/TotalPageCount.h"
#include "tests/support/FakeOperationHost.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestData.h"

using namespace pagrin;
using namespace pagrin::testing;

namespace {

Variant startEngine(ObjectRegistry& registry) {
    engine::registerEngine(registry);
    return Variant(registry.create("Excel.Application"));
}

}  // namespace

TEST(EngineOperationsTest, TotalPageCountSumsTheVisibleSheetsOfEveryWorkbook) {
    ObjectRegistry registry;
    const Variant excel = startEngine(registry);
    FakeOperationHost host;
    // Breaks: manual row breaks at 21 and 41 of 55 rows and a column break before H → 3 × 2.
    host.listFiles({xlsFixture("xlwt_visibility.xls"), xlsFixture("xlwt_pagesetup.xls")});
    host.indexes[OptionGroup::PrintSheets] = 0;  // counts all visible sheets all the same
    EXPECT_EQ(TotalPageCount(host).run(excel), RunOutcome::Completed);
    EXPECT_EQ(host.totalsWritten, (std::vector<int32_t>{1, 10}));
    EXPECT_EQ(host.statuses.back(), "総ページ数算出処理完了");
    EXPECT_EQ(excel.read("WorkBooks").read("Count").toInt(), 0);  // every workbook closed
    EXPECT_TRUE(excel.read("ScreenUpdating").toBool());
}

TEST(EngineOperationsTest, ImportReadsTheFirstSheetsSections) {
    ObjectRegistry registry;
    const Variant excel = startEngine(registry);
    FakeOperationHost host;
    host.listFiles({xlsFixture("lo_japanese.xls")});
    EXPECT_EQ(HeaderFooterImport(host).run(excel), RunOutcome::Completed);
    EXPECT_EQ(host.texts.value(HeaderFooterSection::LeftHeader), "左見出し");
    EXPECT_EQ(host.texts.value(HeaderFooterSection::RightHeader), "右見出し");
    EXPECT_EQ(host.texts.value(HeaderFooterSection::CenterFooter), "&P / &N");
    EXPECT_EQ(host.texts.value(HeaderFooterSection::CenterHeader), "");
}

// Everything that would stop the run half-way is found before anything is printed or saved:
// a read-only file, a first page number beyond 32767 and a header too long, all in one message
// that names each workbook and sheet.
TEST(EngineOperationsTest, BatchRunRefusesToStartListingEveryProblemOfEveryWorkbook) {
    TempDir dir;
    const auto copy = [&dir](const char* fixture, const QString& name) {
        const QString to = dir.file(name);
        QFile::copy(xlsFixture(fixture), to);
        QFile::setPermissions(to, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
        return to;
    };
    const QString readOnly = copy("xlwt_visibility.xls", "readonly.xls");
    const QString numbered = copy("xlwt_pagesetup.xls", "numbered.xls");
    QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ReadGroup);
    const auto bytes = [](const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray before = bytes(readOnly) + bytes(numbered);

    ObjectRegistry registry;
    const Variant excel = startEngine(registry);
    FakeOperationHost host;
    host.listFiles({readOnly, numbered});
    host.indexes[OptionGroup::ProcPattern] = 1;   // 更新: save without printing
    host.indexes[OptionGroup::FirstPageNum] = 1;  // consecutive numbering from 32766
    host.firstPage = 32766;
    host.check(HeaderFooterSection::RightHeader, QString(300, u'x'));
    QString message;
    try {
        BatchRun(host).run(excel);
    } catch (const AutomationError& e) {
        message = e.message();
    }
    const QStringList lines = message.split(u'\n');
    ASSERT_GE(lines.size(), 4) << message.toStdString();
    EXPECT_EQ(lines[0], "次の問題があるため処理を始めませんでした。どのブックも印刷・保存していません。");
    EXPECT_TRUE(lines.contains("・書き込みが許可されていないため保存できません: " + readOnly)) << message.toStdString();
    EXPECT_FALSE(lines.filter("「右ヘッダー」が長すぎます").filter(readOnly).isEmpty()) << message.toStdString();
    // The sheets of the second workbook start past 32767, each named.
    const QStringList numbering = lines.filter("は設定できません（-32768 から 32767 まで）");
    ASSERT_FALSE(numbering.isEmpty()) << message.toStdString();
    for (const QString& line : numbering) EXPECT_TRUE(line.contains(numbered + " のシート「")) << line.toStdString();
    EXPECT_TRUE(lines.filter(readOnly).filter("先頭ページ番号").isEmpty());  // 32766 fits

    EXPECT_EQ(bytes(readOnly) + bytes(numbered), before);
    EXPECT_TRUE(host.reports.empty());
    EXPECT_EQ(excel.read("WorkBooks").read("Count").toInt(), 0);
    EXPECT_EQ(host.statuses.last(), "処理を中止しました（事前確認で問題が見つかりました）");
}
