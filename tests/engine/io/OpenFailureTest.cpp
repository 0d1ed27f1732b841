// SPDX-License-Identifier: GPL-3.0-or-later
// Bad input gives the user a Japanese message naming the file, never a crash.
#include <gtest/gtest.h>

#include "engine/io/WorkbookFile.h"
#include "engine/model/Workbook.h"
#include "tests/engine/QStringPrint.h"

using namespace pagrin::engine;

namespace {

TEST(OpenFailureTest, EveryBadFileGetsItsMessage) {
    const QString dir = QStringLiteral(PAGRIN_TEST_DATA "/xls/");
    struct Case {
        const char* file;
        StatusCode code;
        QString message;  // %1 is the path
    } cases[] = {
        {"no_such_file.xls", StatusCode::NotFound, "ファイルが見つかりません: %1"},
        {"broken_empty.xls", StatusCode::EmptyFile, "ファイルが空です (0 バイト): %1"},
        {"broken_text.xls", StatusCode::NotCompoundFile, "Excel 97-2003 形式のブックではありません: %1"},
        {"broken_xlsx_renamed.xls", StatusCode::ZipArchive,
         "Excel のブックではありません (zip 形式ですが .xlsx の部品がありません): %1"},
        {"broken_filepass.xls", StatusCode::Encrypted, "パスワードで保護されたブックは開けません: %1"},
        {"lo_password_secret.xls", StatusCode::Encrypted, "パスワードで保護されたブックは開けません: %1"},
        {"old_biff2.xls", StatusCode::OldWorkbook, "Excel 4.0 以前の形式のブックは開けません: %1"},
        {"old_biff3.xls", StatusCode::OldWorkbook, "Excel 4.0 以前の形式のブックは開けません: %1"},
        {"old_biff4.xls", StatusCode::OldWorkbook, "Excel 4.0 以前の形式のブックは開けません: %1"},
        {"old_biff4_workbook.xls", StatusCode::OldWorkbook, "Excel 4.0 以前の形式のブックは開けません: %1"},
        {"broken_truncated.xls", StatusCode::Corrupt, "ブックが壊れています (ファイルの先頭から 76 バイト目): %1"},
        {"broken_fat_cycle.xls", StatusCode::Corrupt, "ブックが壊れています (ブックのデータの先頭から 1024 バイト目): %1"},
        {"broken_zeroed_fat.xls", StatusCode::Corrupt, "ブックが壊れています (ファイルの管理情報): %1"},
        {"broken_record_length.xls", StatusCode::Corrupt, "ブックが壊れています (ブックのデータの先頭から %2 バイト目): %1"},
    };
    for (const auto& c : cases) {
        const QString path = dir + c.file;
        auto book = openWorkbook(path);
        ASSERT_FALSE(book) << c.file;
        EXPECT_EQ(book.status().code(), c.code) << c.file << ": " << book.status().toString().toStdString();
        QString expected = c.message.arg(path);
        if (expected.contains("%2")) expected = expected.arg(book.status().offset());
        EXPECT_EQ(book.status().message(), expected) << c.file;
    }
}

TEST(OpenFailureTest, DirectoryInsteadOfAFileIsNotFound) {
    auto book = openWorkbook(QStringLiteral(PAGRIN_TEST_DATA "/xls"));
    EXPECT_EQ(book.status().code(), StatusCode::NotFound);
}

}  // namespace
