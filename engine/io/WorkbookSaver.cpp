// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/io/WorkbookSaver.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "engine/core/AtomicFile.h"
#include "engine/io/SavedFileCheck.h"
#include "engine/io/WorkbookFile.h"
#include "engine/xls/XlsFile.h"
#include "engine/xlsx/XlsxFile.h"
#include "engine/xlsx/XlsxSource.h"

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
    // (1) to (3): the format's writer.
    auto placed = XlsxSource::of(book.source()) ? xlsx::build(book, window, std::move(current), path)
                                                : xls::build(book, window, std::move(current), path);
    if (!placed) {
        Status status = placed.status();
        if (status.message().isEmpty()) status.setMessage(openFailureMessage(status, path));
        return status;
    }
    if (tamper) tamper(*placed);
    // (4) read back before anything is replaced.
    if (Status s = checkSavedFile(book, *placed, path); !s.isOk()) return s;
    return placed;
}

}  // namespace pagrin::engine
