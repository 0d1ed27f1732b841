#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QString>

namespace pagrin {

// A chosen workbook path as the list holds it: the folder up to and including the last "/",
// and the file name after it. folder + name is always the path given, character for
// character; a path without "/" has an empty folder. Splitting works on characters, not bytes,
// so no byte of a multi-byte character is ever taken for a separator.
struct WorkbookPath {
    QString folder;
    QString name;

    static WorkbookPath split(const QString& path);
    QString joined() const { return folder + name; }
};

}  // namespace pagrin
