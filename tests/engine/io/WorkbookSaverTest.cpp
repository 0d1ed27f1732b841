// SPDX-License-Identifier: GPL-3.0-or-later
// Saves that fail or die part-way: the file is always the original or the complete new one,
// and a failure leaves nothing behind and names the file in Japanese.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/io/WorkbookFile.h"
#include "engine/io/WorkbookSaver.h"
#include "tests/support/FailingFileOps.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestData.h"

using namespace pagrin::engine;
using pagrin::testing::FailingFileOps;
using Step = FailingFileOps::Step;
using Outcome = FailingFileOps::Outcome;

namespace {

QByteArray contentOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

// A copy of a fixture, opened, with a footer and a first page number set on its first sheet.
struct ChangedCopy {
    pagrin::testing::TempDir dir;
    QString path;
    Workbook book;
    QByteArray original;

    explicit ChangedCopy(const char* fixture) : path(dir.file("book.xls")) {
        const QString name = QString::fromUtf8(fixture);
        QFile::copy(name.endsWith(QLatin1String(".xlsx")) ? QStringLiteral(PAGRIN_TEST_DATA "/xlsx/") + name
                                                           : pagrin::testing::xlsFixture(fixture),
                    path);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        original = contentOf(path);
        auto opened = openWorkbook(path);
        EXPECT_TRUE(opened) << opened.status().toString().toStdString();
        book = std::move(opened.value());
        PageSetup& page = book.sheets().at(0).pageSetup();
        page.footer.center = QStringLiteral("&P / &N");
        page.footerText = page.footer.compose();
        page.firstPageNumber = 12;
    }
    Result<FileStamp> save(FileOps& ops) { return WorkbookSaver::save(book, {}, path, book.fileStamp(), ops); }
    QStringList filesInFolder() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); }
};

// What an uninterrupted save of the same change writes.
QByteArray completeSave(const char* fixture) {
    ChangedCopy copy(fixture);
    auto saved = copy.save(FileOps::system());
    EXPECT_TRUE(saved) << saved.status().toString().toStdString();
    return contentOf(copy.path);
}

}  // namespace

TEST(WorkbookSaverTest, FailureAtAnyStepLeavesTheOriginalAndNoTemporaryFile) {
    const QByteArray complete = completeSave("xlwt_pagesetup.xls");
    const size_t size = size_t(complete.size());
    const struct {
        Step step;
        int error;
        size_t limit;
        const char* message;
    } cases[] = {
        {Step::CreateTemp, EACCES, 0, "書き込みが許可されていないため保存できません"},
        {Step::CreateTemp, ENOENT, 0, "保存先のフォルダが見つからないため保存できません"},
        {Step::Write, ENOSPC, 0, "ディスクの空き容量が足りないため保存できません"},
        {Step::Write, ENOSPC, 1, "ディスクの空き容量が足りないため保存できません"},
        {Step::Write, ENOSPC, 511, "ディスクの空き容量が足りないため保存できません"},
        {Step::Write, ENOSPC, 512, "ディスクの空き容量が足りないため保存できません"},
        {Step::Write, ENOSPC, size / 2, "ディスクの空き容量が足りないため保存できません"},
        {Step::Write, EDQUOT, size - 1, "ディスクの空き容量が足りないため保存できません"},
        {Step::Write, EIO, size / 3, "ブックを保存できませんでした (エラー番号 5)"},
        {Step::Fsync, EIO, 0, "ブックを保存できませんでした (エラー番号 5)"},
        {Step::Close, ENOSPC, 0, "ディスクの空き容量が足りないため保存できません"},
        {Step::Rename, EACCES, 0, "書き込みが許可されていないため保存できません"},
    };
    for (const auto& c : cases) {
        ChangedCopy copy("xlwt_pagesetup.xls");
        FailingFileOps ops(c.step, Outcome::Fail, c.error, c.limit);
        auto saved = copy.save(ops);
        ASSERT_FALSE(saved) << int(c.step) << " after " << c.limit;
        EXPECT_EQ(saved.status().message(), QString::fromUtf8(c.message) + ": " + copy.path) << c.limit;
        EXPECT_EQ(contentOf(copy.path), copy.original) << int(c.step) << " after " << c.limit;
        EXPECT_EQ(copy.filesInFolder(), QStringList{"book.xls"}) << int(c.step) << " after " << c.limit;
    }
    // And the same change saves when nothing fails, keeping the file's permissions.
    ChangedCopy copy("xlwt_pagesetup.xls");
    QFile::setPermissions(copy.path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    ASSERT_TRUE(copy.save(FileOps::system()));
    EXPECT_EQ(contentOf(copy.path), complete);
    EXPECT_EQ(QFile::permissions(copy.path), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadUser |
                                                 QFile::WriteUser);
}

TEST(WorkbookSaverTest, AProcessKilledMidSaveLeavesTheOriginalOrTheWholeNewFile) {
    for (const char* fixture : {"xlwt_pagesetup.xls", "writeexcel_print.xls", "xlsxwriter_print.xlsx"}) {
        const QByteArray complete = completeSave(fixture);
        const size_t size = size_t(complete.size());
        std::vector<std::pair<Step, size_t>> points{{Step::CreateTemp, 0}, {Step::Fsync, 0}, {Step::Close, 0},
                                                    {Step::Rename, 0}};
        for (size_t n = 0; n <= size; n += size / 7 + 1) points.emplace_back(Step::Write, n);
        for (const auto& [step, limit] : points) {
            ChangedCopy copy(fixture);
            std::fflush(nullptr);
            const pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                FailingFileOps ops(step, Outcome::Kill, 0, limit);
                copy.save(ops);
                _exit(0);  // past the point: the save finished
            }
            int status = 0;
            waitpid(child, &status, 0);
            const QByteArray now = contentOf(copy.path);
            EXPECT_TRUE(now == copy.original || now == complete) << fixture << " step " << int(step) << " at " << limit;
            // Killed at or before the rename: always the original.
            if (step == Step::Rename || (step == Step::Write && limit < size)) {
                EXPECT_EQ(now, copy.original) << limit;
            }
        }
    }
}
