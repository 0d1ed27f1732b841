#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QHash>
#include <functional>

#include "automation/Dispatch.h"

namespace pagrin {

// Creates automation objects from their programmatic identifier ("Excel.Application"),
// as the system's class registry does. Identifiers are matched without regard to case.
class ObjectRegistry {
public:
    using Factory = std::function<DispatchPtr()>;

    // The program's registry; the engine registers itself here at start.
    static ObjectRegistry& global();

    void registerClass(const QString& progId, Factory factory);
    bool isRegistered(const QString& progId) const;
    // Raises AutomationError when the identifier is unknown or the factory fails to start
    // the server (its own AutomationError passes through unchanged).
    DispatchPtr create(const QString& progId) const;

private:
    QHash<QString, Factory> m_factories;
};

}  // namespace pagrin
