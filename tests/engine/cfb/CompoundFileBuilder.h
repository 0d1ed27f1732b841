#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QString>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace pagrin::testing {

// Writes small version-3 compound files in memory for tests: streams under 4096 bytes go to
// the mini stream, larger ones to regular sectors; one FAT sector per 128 sectors, listed in
// the header. Also remembers where it put things, so tests can break them on purpose.
class CompoundFileBuilder {
public:
    static constexpr size_t kSector = 512;

    CompoundFileBuilder& addStream(const QString& name, std::vector<std::byte> data) {
        m_streams.push_back({name, std::move(data)});
        return *this;
    }

    std::vector<std::byte> build();

    // Where build() put things.
    uint32_t streamStart(size_t index) const { return m_starts.at(index); }
    uint32_t firstFatSector() const { return m_fatSector; }
    static size_t sectorOffset(uint32_t sector) { return (sector + 1) * kSector; }

private:
    struct Stream {
        QString name;
        std::vector<std::byte> data;
    };
    uint32_t allocate(std::vector<uint32_t>& table, std::vector<std::byte>& area, const std::vector<std::byte>& data,
                      size_t unit);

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
