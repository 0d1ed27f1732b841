#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QApplication>

namespace pagrin {

class DesktopServices;

// The application object: title "Pagrin", and the one place where an error that ends a
// handler is reported. Whatever a handler did before the error stays done; the program goes on.
class PagrinApplication : public QApplication {
public:
    PagrinApplication(int& argc, char** argv, DesktopServices* services);

    bool notify(QObject* receiver, QEvent* event) override;

    // Shows the standard error box ("Pagrin", the error's own message).
    void reportError(const QString& message);

private:
    DesktopServices* m_services;
};

// The settings file: the executable's path with its extension (from the last "." of the file
// name on) replaced by ".ini", or ".ini" appended to a name without one.
QString settingsPathFor(const QString& executablePath);

}  // namespace pagrin
