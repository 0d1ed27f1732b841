// SPDX-License-Identifier: GPL-3.0-or-later
#include "excel/LongOperationGuard.h"

namespace pagrin {

LongOperationGuard::LongOperationGuard(OperationHost& host) : m_host(host), m_acquired(!host.m_longOperationRunning) {
    if (m_acquired) m_host.m_longOperationRunning = true;
}

LongOperationGuard::~LongOperationGuard() {
    if (m_acquired) m_host.m_longOperationRunning = false;
}

}  // namespace pagrin
