#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <cstddef>
#include <vector>

#include "engine/core/Status.h"

namespace pagrin::engine {

// Turns the plain workbook stream that a save builds into the bytes the file stores. A plain
// workbook needs none (a workbook without a codec); a workbook read through a decoder (an
// encrypted one) carries the matching encoder, so that it is saved the way it came.
class StreamCodec {
public:
    virtual ~StreamCodec() = default;
    // The stored form of `plain`. A failure's message is shown to the user as it is.
    virtual Result<std::vector<std::byte>> encode(std::vector<std::byte> plain) const = 0;
};

}  // namespace pagrin::engine
