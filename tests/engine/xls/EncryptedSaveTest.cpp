// SPDX-License-Identifier: GPL-3.0-or-later
// A workbook encrypted with the default password is saved encrypted the same way: same
// FILEPASS, the new stream encrypted where its records now lie, and it opens again with the
// change.
#include <QFile>
#include <gtest/gtest.h>

#include "engine/io/WorkbookFile.h"
#include "engine/xls/XlsSource.h"
#include "engine/biff/StreamCipher.h"
#include "engine/cfb/CfbReader.h"
#include "engine/io/WorkbookSaver.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestData.h"

using namespace pagrin::engine;

namespace {

std::vector<std::byte> storedStream(const QString& path, std::u16string_view name = u"Workbook") {
    auto file = cfb::CfbReader::open(path);
    if (!file) return {};
    auto entry = file->findStream(name);
    if (!entry || !entry.value()) return {};
    auto stream = file->readStream(*entry.value());
    return stream ? std::move(stream.value()) : std::vector<std::byte>{};
}

TEST(EncryptedSaveTest, SavesWithTheSameEncryptionAndOpensAgainWithTheChange) {
    const struct {
        const char* file;
        biff::EncryptionMethod method;
    } cases[] = {
        {"lo_default_password.xls", biff::EncryptionMethod::Rc4},
        {"enc_xor.xls", biff::EncryptionMethod::XorObfuscation},
        {"enc_cryptoapi.xls", biff::EncryptionMethod::Rc4CryptoApi},
    };
    // Longer than the header it replaces, so that every record after it moves.
    const QString header = QStringLiteral("&L左側の見出し&C中央&R右側の見出しを長くする");
    for (const auto& c : cases) {
        pagrin::testing::TempDir dir;
        const QString path = dir.file(QString::fromUtf8(c.file));
        ASSERT_TRUE(QFile::copy(pagrin::testing::xlsFixture(c.file), path));
        const auto original = storedStream(path);

        auto book = openWorkbook(path);
        ASSERT_TRUE(book) << c.file << ": " << book.status().toString().toStdString();
        book->sheets()[0].pageSetup().headerText = header;
        WindowState window;
        window.selectedSheets = {0};
        auto saved = WorkbookSaver::save(*book, window, path, book->fileStamp());
        ASSERT_TRUE(saved) << c.file << ": " << saved.status().toString().toStdString();

        // Still encrypted, with the FILEPASS record as it was.
        auto stored = storedStream(path);
        ASSERT_GT(stored.size(), original.size()) << c.file;
        auto plain = stored;
        auto cipher = biff::decryptWorkbookStream(plain);
        ASSERT_TRUE(cipher && cipher->has_value()) << c.file;
        EXPECT_EQ((*cipher)->method(), c.method) << c.file;
        EXPECT_TRUE(std::equal(original.begin(), original.begin() + ptrdiff_t((*cipher)->start()), stored.begin()))
            << c.file << ": the bytes up to the end of FILEPASS changed";

        auto again = openWorkbook(path);
        ASSERT_TRUE(again) << c.file << ": " << again.status().toString().toStdString();
        EXPECT_EQ(again->sheets()[0].pageSetup().headerText, header) << c.file;
        for (size_t i = 0; i < again->sheetCount(); ++i)
            EXPECT_EQ(again->sheets()[i].name(), book->sheets()[i].name()) << c.file;
        const Cell* cell = again->sheets()[0].cell(1, 2);
        ASSERT_NE(cell, nullptr) << c.file;
        EXPECT_EQ(cell->number(), 1234.5) << c.file;
    }
}

// Excel 5.0/95 obfuscates its "Book" stream with a FILEPASS of its own (key and verifier only):
// the save edits the plain original and obfuscates it again the same way.
TEST(EncryptedSaveTest, AnObfuscatedExcel95WorkbookIsSavedObfuscated) {
    pagrin::testing::TempDir dir;
    const QString path = dir.file(QStringLiteral("enc_xor95.xls"));
    ASSERT_TRUE(QFile::copy(pagrin::testing::xlsFixture("enc_xor95.xls"), path));
    const auto original = storedStream(path, u"Book");
    auto book = openWorkbook(path);
    ASSERT_TRUE(book) << book.status().toString().toStdString();
    ASSERT_NE(XlsSource::of(book->source())->codec, nullptr);
    const QString header = QStringLiteral("&LLeft header, longer than before&RPage &P");
    book->sheets()[0].pageSetup().headerText = header;
    WindowState window;
    window.selectedSheets = {0};
    auto saved = WorkbookSaver::save(*book, window, path, book->fileStamp());
    ASSERT_TRUE(saved) << saved.status().toString().toStdString();

    auto stored = storedStream(path, u"Book");
    ASSERT_GT(stored.size(), original.size());
    auto plain = stored;
    auto cipher = biff::decryptWorkbookStream(plain, true);
    ASSERT_TRUE(cipher && cipher->has_value());
    EXPECT_EQ((*cipher)->method(), biff::EncryptionMethod::XorObfuscation);
    EXPECT_TRUE(std::equal(original.begin(), original.begin() + ptrdiff_t((*cipher)->start()), stored.begin()));
    // Obfuscated: the header's text is not in the stored bytes as it is in the plain ones.
    const auto contains = [](const std::vector<std::byte>& bytes, const char* text) {
        const std::string_view needle(text);
        const std::string_view haystack(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        return haystack.find(needle) != std::string_view::npos;
    };
    EXPECT_TRUE(contains(plain, "longer than before"));
    EXPECT_FALSE(contains(stored, "longer than before"));

    auto again = openWorkbook(path);
    ASSERT_TRUE(again) << again.status().toString().toStdString();
    EXPECT_EQ(again->sheets()[0].pageSetup().headerText, header);
    const Cell* cell = again->sheets()[0].cell(1, 2);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->number(), 1234.5);
}

}  // namespace
