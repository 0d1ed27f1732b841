#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QStringList>

#include "app/DesktopServices.h"

namespace pagrin::testing {

// Records what the window would have shown or opened, so handlers run without a person.
class FakeDesktopServices : public DesktopServices {
public:
    void showMessage(QWidget*, const QString& text) override { messages << text; }
    void showError(QWidget*, const QString& text) override { errors << text; }
    void openUrl(const QString& address) override { openedUrls << address; }

    QStringList messages;
    QStringList errors;
    QStringList openedUrls;
};

}  // namespace pagrin::testing
