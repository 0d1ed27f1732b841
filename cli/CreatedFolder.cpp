// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CreatedFolder.h"

#include <QDir>
#include <QFileInfo>

namespace pagrin::cli {

QString pdfFolderOf(const QString& activePrinter) {
    const QString prefix = QStringLiteral("pdf:");
    return activePrinter.startsWith(prefix) ? activePrinter.mid(prefix.size()) : QString();
}

CreatedFolder::CreatedFolder(const QString& path) : m_path(QDir::cleanPath(path)) {
    if (m_path.isEmpty() || QFileInfo::exists(m_path)) return;
    QString top = m_path;
    for (QString up = QFileInfo(top).path(); up != top && !QFileInfo::exists(up); up = QFileInfo(up).path()) top = up;
    if (QDir().mkpath(m_path)) m_topCreated = top;
}

void CreatedFolder::removeIfEmpty() const {
    if (m_topCreated.isEmpty()) return;
    // rmdir refuses a folder that holds anything, so nothing written is lost.
    for (QString folder = m_path; QDir().rmdir(folder) && folder != m_topCreated;) folder = QFileInfo(folder).path();
}

}  // namespace pagrin::cli
