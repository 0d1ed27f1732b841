// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/objects/SaveObstacle.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <vector>

namespace pagrin::engine {

namespace {
// True when another process holds a lock (fcntl, or the BSD flock that Linux reports to
// fcntl on a local file system) that would conflict with writing the file.
bool lockedElsewhere(const QByteArray& file) {
    const int fd = ::open(file.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct flock probe {};
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    const bool locked = ::fcntl(fd, F_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
    ::close(fd);
    return locked;
}

bool holdsWhatWasRead(const QString& path, const FileStamp& opened) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QByteArray bytes = file.readAll();
    const auto* data = reinterpret_cast<const std::byte*>(bytes.constData());
    return FileStamp::of({data, size_t(bytes.size())}) == opened;
}
}  // namespace

QString saveObstacle(const QString& path, const FileStamp& opened) {
    const QFileInfo info(path);
    const QByteArray file = QFile::encodeName(info.absoluteFilePath());
    const QByteArray folder = QFile::encodeName(info.absolutePath());
    if (!info.absoluteDir().exists())
        return QStringLiteral("保存先のフォルダが見つからないため保存できません: %1").arg(path);
    struct stat st {};
    if (::stat(file.constData(), &st) != 0)
        return QStringLiteral("ブックを開いた後にファイルが移動または削除されたため保存できません: %1").arg(path);
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(file.constData(), W_OK) != 0)
        return QStringLiteral("書き込みが許可されていないため保存できません: %1").arg(path);
    if (::access(folder.constData(), W_OK) != 0)
        return QStringLiteral("フォルダに書き込みが許可されていないため保存できません: %1").arg(path);
    if (lockedElsewhere(file)) return QStringLiteral("ほかのプログラムが使用中のため保存できません: %1").arg(path);
    if (opened.isSet() && !holdsWhatWasRead(path, opened))
        return QStringLiteral(
                   "ブックを開いた後にほかで変更されたため保存できません (上書きするとその変更が失われます): %1")
            .arg(path);
    return {};
}

}  // namespace pagrin::engine
