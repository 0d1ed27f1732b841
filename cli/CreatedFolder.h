#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QString>

namespace pagrin::cli {

// The folder of "pdf:FOLDER" (--pdf), empty for any other printer.
QString pdfFolderOf(const QString& activePrinter);

// Creates a folder with the folders above it that are missing (nothing for an empty path or
// one that exists). removeIfEmpty() takes back what was created, as far as it is still empty,
// for a run that failed before it printed anything. A folder that cannot be created is left
// for the printer to report, naming it.
class CreatedFolder {
public:
    explicit CreatedFolder(const QString& path);
    void removeIfEmpty() const;

private:
    QString m_path;
    QString m_topCreated;  // the highest folder this created; empty when none
};

}  // namespace pagrin::cli
