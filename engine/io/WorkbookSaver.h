#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QString>
#include <cstddef>
#include <functional>
#include <vector>

#include "engine/core/FileOps.h"
#include "engine/core/Status.h"
#include "engine/model/FileStamp.h"
#include "engine/model/WindowState.h"
#include "engine/model/Workbook.h"

namespace pagrin::engine {

// Saves a workbook over the file it was read from, in five steps: (1) to (3) its format's
// writer builds the new file from the one on disk (for .xls: the new workbook stream as edits of
// the one read, its stored form, the compound file with that stream in place), (4) that file is
// read back and compared with the workbook (checkSavedFile), (5) the file is replaced at once
// (writeFileAtomically). The file must still be what was read: its current bytes are the base
// of the new file, so every other stream and the directory come from there.
class WorkbookSaver {
public:
    // Writes `book` with `window` to `path`. `opened` is the file's stamp when it was read
    // (or last saved). Returns the stamp of the file written. Fails, the file untouched,
    // with a Status whose message is Japanese and names `path`: the file changed, moved or
    // deleted since `opened` (StatusCode::WriteError), a header or footer too long, the file
    // no longer a sound compound file, a workbook whose structure a save cannot keep, a file
    // that would not read back as `book`, or any write failure of writeFileAtomically.
    static Result<FileStamp> save(const Workbook& book, const WindowState& window, const QString& path,
                                  const FileStamp& opened, FileOps& ops = FileOps::system());

    // A seam for tests: changes the new file's bytes between steps (3) and (4).
    using Tamper = std::function<void(std::vector<std::byte>&)>;
    // Steps (1) to (4) in memory: the file that save() would write over `current`, the bytes of
    // the file as it is now. Fails as save() does, `path` only naming the file in messages.
    static Result<std::vector<std::byte>> build(const Workbook& book, const WindowState& window,
                                                std::vector<std::byte> current, const QString& path,
                                                const Tamper& tamper = {});
    // save() with a Tamper, for tests.
    static Result<FileStamp> save(const Workbook& book, const WindowState& window, const QString& path,
                                  const FileStamp& opened, FileOps& ops, const Tamper& tamper);
};

}  // namespace pagrin::engine
