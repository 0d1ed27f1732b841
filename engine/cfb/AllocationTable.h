#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <cstdint>
#include <vector>

#include "engine/cfb/CfbHeader.h"
#include "engine/cfb/SectorFile.h"
#include "engine/core/Status.h"

namespace pagrin::engine::cfb {

// A sector allocation table (the FAT, or the mini FAT over the mini stream): entry n names
// the sector that follows sector n in its chain.
class AllocationTable {
public:
    AllocationTable() = default;
    explicit AllocationTable(std::vector<uint32_t> entries) : m_entries(std::move(entries)) {}

    // The FAT, gathered from the sectors that the header's DIFAT and the DIFAT chain list.
    // Fails with Corrupt on a DIFAT cycle, a FAT sector outside the file, or a sector count
    // larger than the file could hold.
    static Result<AllocationTable> readFat(const CfbHeader& header, const SectorFile& file);
    // The mini FAT, stored as a chain of regular sectors.
    static Result<AllocationTable> readMiniFat(const CfbHeader& header, const SectorFile& file,
                                               const AllocationTable& fat);

    // The sectors of the chain that starts at `start`, at most `limit` of them (a stream needs
    // no more than its size allows; the rest of a longer chain is not followed). `stream`
    // names the chain in a failure. Fails with Corrupt on a cycle, a sector number outside the
    // table, or a chain that ends before `minimum` sectors; the failure's offset is the byte
    // offset inside the stream (sectors so far times `sectorSize`).
    Result<std::vector<uint32_t>> chain(uint32_t start, size_t minimum, size_t limit, const QString& stream,
                                        size_t sectorSize) const;

    size_t size() const { return m_entries.size(); }
    uint32_t next(uint32_t sector) const { return m_entries.at(sector); }

private:
    std::vector<uint32_t> m_entries;
};

}  // namespace pagrin::engine::cfb
