#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include "automation/Variant.h"

namespace pagrin {

// An automation object: members are invoked by name, case-insensitively. A failure of the
// call raises AutomationError carrying the server's message.
class Dispatch {
public:
    virtual ~Dispatch() = default;
    virtual Variant invoke(const QString& member, InvokeKind kind, const Arguments& args) = 0;
};

}  // namespace pagrin
