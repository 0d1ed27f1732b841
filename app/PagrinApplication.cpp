// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/PagrinApplication.h"

#include <QDir>
#include <QFileInfo>

#include "app/DesktopServices.h"
#include "automation/AutomationError.h"

namespace pagrin {

PagrinApplication::PagrinApplication(int& argc, char** argv, DesktopServices* services)
    : QApplication(argc, argv), m_services(services) {
    setApplicationName(QStringLiteral("Pagrin"));
}

bool PagrinApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const AutomationError& e) {
        reportError(e.message());
    } catch (const std::exception& e) {
        reportError(QString::fromUtf8(e.what()));
    }
    return false;
}

void PagrinApplication::reportError(const QString& message) {
    m_services->showError(activeWindow(), message);
}

QString settingsPathFor(const QString& executablePath) {
    const QFileInfo info(executablePath);
    QString name = info.fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0) name.truncate(dot);
    return info.absoluteDir().filePath(name + QStringLiteral(".ini"));
}

}  // namespace pagrin
