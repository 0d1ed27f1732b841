#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

namespace pagrin {

// How a long operation ended, when it did not end by an AutomationError.
enum class RunOutcome {
    Completed,  // every row done and the final steps taken
    Stopped,    // the host asked to stop during a pump; the rows before were finished whole
    Ignored,    // another long operation was running on the host; nothing was done
};

}  // namespace pagrin
