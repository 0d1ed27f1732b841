#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QString>
#include <stdexcept>

namespace pagrin {

// The failure of a late-bound call: the server's own message, ready to show to the user.
// Every layer above the engine lets it pass; the application's error handler shows it.
class AutomationError : public std::runtime_error {
public:
    explicit AutomationError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}

    const QString& message() const { return m_message; }

private:
    QString m_message;
};

}  // namespace pagrin
