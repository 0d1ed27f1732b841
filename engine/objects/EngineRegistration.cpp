// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/objects/EngineRegistration.h"

#include "engine/objects/ApplicationObject.h"

namespace pagrin::engine {

void registerEngine(ObjectRegistry& registry) {
    registry.registerClass(QString::fromLatin1(kApplicationProgId),
                           [] { return std::make_shared<ApplicationObject>(); });
}

}  // namespace pagrin::engine
