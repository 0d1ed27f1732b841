#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include "excel/OperationHost.h"

namespace pagrin {

// Claims the host's busy flag for one long operation, so that a second start while one runs
// (from a click handled inside the pump) does nothing:
//
//     LongOperationGuard guard(host);
//     if (!guard.acquired()) return RunOutcome::Ignored;
//
// The flag is released when the guard that claimed it goes out of scope, also by an error.
// An operation that runs another as one of its steps (the batch run's total count) calls the
// inner one's unguarded entry instead of taking a second guard.
class LongOperationGuard {
public:
    explicit LongOperationGuard(OperationHost& host);
    ~LongOperationGuard();
    LongOperationGuard(const LongOperationGuard&) = delete;
    LongOperationGuard& operator=(const LongOperationGuard&) = delete;

    bool acquired() const { return m_acquired; }

private:
    OperationHost& m_host;
    bool m_acquired;
};

}  // namespace pagrin
