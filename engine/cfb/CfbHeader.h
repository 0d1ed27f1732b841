#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Status.h"

namespace pagrin::engine::cfb {

// Sector numbers with a meaning of their own (see docs/formats/compound-file.md).
inline constexpr uint32_t kMaxRegularSector = 0xFFFFFFFA;  // highest number naming a real sector
inline constexpr uint32_t kDifatSector = 0xFFFFFFFC;       // the sector holds DIFAT entries
inline constexpr uint32_t kFatSector = 0xFFFFFFFD;         // the sector holds FAT entries
inline constexpr uint32_t kEndOfChain = 0xFFFFFFFE;        // last sector of a chain
inline constexpr uint32_t kFreeSector = 0xFFFFFFFF;        // unallocated
inline constexpr uint32_t kNoStream = 0xFFFFFFFF;          // no sibling/child directory entry

inline constexpr size_t kHeaderSize = 512;
inline constexpr size_t kHeaderDifatEntries = 109;
inline constexpr size_t kHeaderDifatOffset = 76;  // where the header lists the first FAT sectors

// The compound-file header: the first 512 bytes. Only what reading needs is kept.
struct CfbHeader {
    uint16_t majorVersion = 0;  // 3 (512-byte sectors) or 4 (4096-byte sectors)
    uint16_t sectorShift = 0;
    uint16_t miniSectorShift = 0;
    uint32_t fatSectorCount = 0;
    uint32_t firstDirectorySector = kEndOfChain;
    uint32_t miniStreamCutoff = 4096;
    uint32_t firstMiniFatSector = kEndOfChain;
    uint32_t miniFatSectorCount = 0;
    uint32_t firstDifatSector = kEndOfChain;
    uint32_t difatSectorCount = 0;
    std::array<uint32_t, kHeaderDifatEntries> difat{};

    size_t sectorSize() const { return size_t(1) << sectorShift; }
    size_t miniSectorSize() const { return size_t(1) << miniSectorShift; }

    // True when the bytes begin with the compound-file signature D0 CF 11 E0 A1 B1 1A E1.
    static bool hasSignature(std::span<const std::byte> bytes);
    // Decodes and checks the header. Fails with NotCompoundFile when the signature is missing,
    // Corrupt when versions, byte order or sector shifts are not the ones the format allows.
    static Result<CfbHeader> parse(std::span<const std::byte> bytes);
};

}  // namespace pagrin::engine::cfb
