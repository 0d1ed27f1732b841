#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QString>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace pagrin::testing {

// Writes small compound files in memory for tests: version 3 (512-byte sectors) or 4 (4096),
// streams under 4096 bytes in the mini stream, larger ones in regular sectors, FAT sectors
// listed in the header. Also remembers where it put things, so tests can break them on purpose.
class CompoundFileBuilder {
public:
    explicit CompoundFileBuilder(int majorVersion = 3)
        : m_version(majorVersion), m_sector(majorVersion == 4 ? 4096 : 512) {}

    CompoundFileBuilder& addStream(const QString& name, std::vector<std::byte> data) {
        m_streams.push_back({name, std::move(data)});
        return *this;
    }

    std::vector<std::byte> build();

    // Where build() put things.
    uint32_t streamStart(size_t index) const { return m_starts.at(index); }
    uint32_t firstFatSector() const { return m_fatSector; }
    size_t sectorSize() const { return m_sector; }
    size_t sectorOffset(uint32_t sector) const { return (sector + 1) * m_sector; }

private:
    struct Stream {
        QString name;
        std::vector<std::byte> data;
    };
    uint32_t allocate(std::vector<uint32_t>& table, std::vector<std::byte>& area, const std::vector<std::byte>& data,
                      size_t unit);

    int m_version;
    size_t m_sector;
    std::vector<Stream> m_streams;
    std::vector<uint32_t> m_starts;
    uint32_t m_fatSector = 0;
};

// Bytes from a list of small numbers, for inline fixtures.
std::vector<std::byte> bytesOf(std::initializer_list<int> values);
// Little-endian helpers for writing record data.
void putU16(std::vector<std::byte>& out, uint16_t v);
void putU32(std::vector<std::byte>& out, uint32_t v);

}  // namespace pagrin::testing
