#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include "automation/ObjectRegistry.h"

namespace pagrin::engine {

inline constexpr const char* kApplicationProgId = "Excel.Application";

// Registers the engine's Application object under "Excel.Application".
void registerEngine(ObjectRegistry& registry);

}  // namespace pagrin::engine
