#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QString>

#include "engine/model/FileStamp.h"

namespace pagrin::engine {

// Why saving a workbook over the file at `path` would be refused if it were tried now, as a
// Japanese message naming the file; empty when nothing stands in the way. `opened` is the
// file as the workbook read it. Looked at, in this order: the folder is there, the file is
// there, the file may be written (a file without any write permission bit counts as
// read-only, also for root), the folder takes the new file that a save writes beside the old
// one, no other process holds a lock on the file, and the file still holds what was read.
// Nothing is written; a full disk only shows when writing.
QString saveObstacle(const QString& path, const FileStamp& opened);

}  // namespace pagrin::engine
