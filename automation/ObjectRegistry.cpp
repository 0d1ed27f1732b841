// SPDX-License-Identifier: GPL-3.0-or-later
#include "automation/ObjectRegistry.h"

#include "automation/AutomationError.h"

namespace pagrin {

ObjectRegistry& ObjectRegistry::global() {
    static ObjectRegistry registry;
    return registry;
}

void ObjectRegistry::registerClass(const QString& progId, Factory factory) {
    m_factories.insert(progId.toLower(), std::move(factory));
}

bool ObjectRegistry::isRegistered(const QString& progId) const {
    return m_factories.contains(progId.toLower());
}

DispatchPtr ObjectRegistry::create(const QString& progId) const {
    const auto it = m_factories.constFind(progId.toLower());
    if (it == m_factories.constEnd())
        throw AutomationError(QStringLiteral("「%1」は登録されていません").arg(progId));
    DispatchPtr object = (*it)();
    if (!object) throw AutomationError(QStringLiteral("「%1」を起動できません").arg(progId));
    return object;
}

}  // namespace pagrin
