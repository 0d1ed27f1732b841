#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Status.h"

namespace pagrin::engine::zip {

// Raw DEFLATE (RFC 1951) through zlib. inflateRaw stops with Corrupt when the stream is bad,
// ends early, or would produce more than `maxOutput` bytes; the output is allocated as it
// grows, never beyond maxOutput.
Result<std::vector<std::byte>> inflateRaw(std::span<const std::byte> input, uint64_t expectedSize, uint64_t maxOutput);
std::vector<std::byte> deflateRaw(std::span<const std::byte> input);
uint32_t crc32Of(std::span<const std::byte> data);

}  // namespace pagrin::engine::zip
