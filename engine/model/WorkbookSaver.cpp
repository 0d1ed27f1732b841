// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/model/WorkbookSaver.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "engine/cfb/CfbWriter.h"
#include "engine/core/AtomicFile.h"
#include "engine/model/SavedFileCheck.h"
#include "engine/model/WorkbookWriter.h"

namespace pagrin::engine {

namespace {
Status refused(const QString& message) {
    return Status::failure(StatusCode::WriteError, QStringLiteral("save refused")).setMessage(message);
}

Result<std::vector<std::byte>> readCurrent(const QString& path) {
    const QFileInfo info(path);
    if (!info.absoluteDir().exists())
        return refused(QStringLiteral("保存先のフォルダが見つからないため保存できません: %1").arg(path));
    QFile file(path);
    if (!info.exists())
        return refused(QStringLiteral("ブックを開いた後にファイルが移動または削除されたため保存できません: %1").arg(path));
    if (!file.open(QIODevice::ReadOnly))
        return refused(QStringLiteral("保存の前にファイルを読み込めません: %1").arg(path));
    std::vector<std::byte> bytes(size_t(file.size()));
    if (file.read(reinterpret_cast<char*>(bytes.data()), qint64(bytes.size())) != qint64(bytes.size()))
        return refused(QStringLiteral("保存の前にファイルを読み込めません: %1").arg(path));
    return bytes;
}
}  // namespace

Result<FileStamp> WorkbookSaver::save(const Workbook& book, const WindowState& window, const QString& path,
                                      const FileStamp& opened, FileOps& ops) {
    return save(book, window, path, opened, ops, {});
}

Result<FileStamp> WorkbookSaver::save(const Workbook& book, const WindowState& window, const QString& path,
                                      const FileStamp& opened, FileOps& ops, const Tamper& tamper) {
    auto file = readCurrent(path);
    if (!file) return file.status();
    if (FileStamp::of(*file) != opened)
        return refused(
            QStringLiteral("ブックを開いた後にほかで変更されたため保存できません (上書きするとその変更が失われます): %1")
                .arg(path));
    auto built = build(book, window, std::move(file.value()), path, tamper);
    if (!built) return built.status();
    // (5) written.
    if (Status s = writeFileAtomically(path, *built, ops); !s.isOk()) return s;
    return FileStamp::of(*built);
}

Result<std::vector<std::byte>> WorkbookSaver::build(const Workbook& book, const WindowState& window,
                                                    std::vector<std::byte> current, const QString& path,
                                                    const Tamper& tamper) {
    // (1) the new plain stream, as edits of the one read; (2) its stored form.
    auto splice = WorkbookWriter::edits(book, window, path);
    if (!splice) return splice.status();
    const std::span<const std::byte> plain = WorkbookWriter::streamToEdit(book);
    cfb::StreamContent content{splice->splicedSize(plain.size()), [&](size_t from, std::span<std::byte> out) {
                                   splice->copyOut(plain, from, out);
                               }};
    // Without a codec the new stream is never held whole: the sectors are filled from the
    // edits and the original. A codec needs it whole.
    std::vector<std::byte> encoded;
    if (book.codec()) {
        auto stored = book.codec()->encode(splice->apply(plain));
        if (!stored) return stored.status();
        encoded = std::move(stored.value());
        content = cfb::StreamContent::of(encoded);
    }
    // (3) placed in the compound file as it is on disk now.
    auto placed = cfb::CfbWriter::replaceStream(std::move(current), book.streamName(), content);
    if (!placed) {
        Status status = placed.status();
        return status.setMessage(openFailureMessage(status, path));
    }
    if (tamper) tamper(*placed);
    // (4) read back before anything is replaced.
    if (Status s = checkSavedFile(book, *placed, path); !s.isOk()) return s;
    return placed;
}

}  // namespace pagrin::engine
