#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/cfb/CfbHeader.h"

namespace pagrin::engine::cfb {

// The file as numbered sectors: sector n starts at (n + 1) * sector size, after the header
// sector. A view over bytes that must outlive it.
class SectorFile {
public:
    SectorFile(std::span<const std::byte> bytes, size_t sectorSize) : m_bytes(bytes), m_sectorSize(sectorSize) {}

    size_t sectorSize() const { return m_sectorSize; }
    size_t fileSize() const { return m_bytes.size(); }
    // How many sectors start inside the file (the last may be cut short).
    size_t sectorCount() const { return m_bytes.size() <= m_sectorSize ? 0 : (m_bytes.size() - 1) / m_sectorSize; }
    bool exists(uint32_t sector) const { return sector < sectorCount(); }
    int64_t offsetOf(uint32_t sector) const { return int64_t(sector + 1) * int64_t(m_sectorSize); }

    // The bytes of an existing sector; a last sector cut short by the end of the file is
    // returned shorter (writers commonly omit its padding). Precondition: exists(sector).
    std::span<const std::byte> sector(uint32_t sector) const {
        const size_t begin = size_t(sector + 1) * m_sectorSize;
        return m_bytes.subspan(begin, std::min(m_sectorSize, m_bytes.size() - begin));
    }

private:
    std::span<const std::byte> m_bytes;
    size_t m_sectorSize;
};

}  // namespace pagrin::engine::cfb
