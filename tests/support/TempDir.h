#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QDir>
#include <QTemporaryDir>

#include "tests/support/QtPrinters.h"

namespace pagrin::testing {

// A fresh folder for one test, removed with it.
class TempDir {
public:
    QString path() const { return m_dir.path(); }
    QString file(const QString& name) const { return QDir(m_dir.path()).filePath(name); }

private:
    QTemporaryDir m_dir;
};

}  // namespace pagrin::testing
