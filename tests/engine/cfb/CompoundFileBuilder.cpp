// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/engine/cfb/CompoundFileBuilder.h"

#include <cstring>

namespace pagrin::testing {

namespace {
constexpr uint32_t kEnd = 0xFFFFFFFE;
constexpr uint32_t kFree = 0xFFFFFFFF;
constexpr uint32_t kFatMark = 0xFFFFFFFD;

void putAt(std::vector<std::byte>& out, size_t at, uint32_t v, size_t n) {
    for (size_t i = 0; i < n; ++i) out[at + i] = std::byte((v >> (8 * i)) & 0xFF);
}
}  // namespace

std::vector<std::byte> bytesOf(std::initializer_list<int> values) {
    std::vector<std::byte> out;
    for (int v : values) out.push_back(std::byte(v));
    return out;
}

void putU16(std::vector<std::byte>& out, uint16_t v) {
    out.push_back(std::byte(v & 0xFF));
    out.push_back(std::byte(v >> 8));
}

void putU32(std::vector<std::byte>& out, uint32_t v) {
    putU16(out, uint16_t(v & 0xFFFF));
    putU16(out, uint16_t(v >> 16));
}

uint32_t CompoundFileBuilder::allocate(std::vector<uint32_t>& table, std::vector<std::byte>& area,
                                       const std::vector<std::byte>& data, size_t unit) {
    if (data.empty()) return kEnd;
    const uint32_t first = uint32_t(table.size());
    const size_t count = (data.size() + unit - 1) / unit;
    for (size_t i = 0; i < count; ++i) table.push_back(i + 1 == count ? kEnd : uint32_t(first + i + 1));
    const size_t at = area.size();
    area.resize(at + count * unit);
    std::memcpy(area.data() + at, data.data(), data.size());
    return first;
}

std::vector<std::byte> CompoundFileBuilder::build() {
    std::vector<uint32_t> fat, miniFat;
    std::vector<std::byte> sectors, mini;
    m_starts.clear();
    for (const auto& s : m_streams)
        m_starts.push_back(s.data.size() < 4096 ? allocate(miniFat, mini, s.data, 64)
                                                : allocate(fat, sectors, s.data, m_sector));

    std::vector<std::byte> miniFatBytes;
    for (uint32_t v : miniFat) putU32(miniFatBytes, v);
    const uint32_t miniFatStart = allocate(fat, sectors, miniFatBytes, m_sector);
    const uint32_t miniStreamStart = allocate(fat, sectors, mini, m_sector);

    // Directory: root, then the streams as a right-leaning chain of siblings.
    std::vector<std::byte> dir;
    auto entry = [&](const QString& name, uint8_t type, uint32_t right, uint32_t child, uint32_t start, uint32_t size) {
        const size_t at = dir.size();
        dir.resize(at + 128);
        for (qsizetype i = 0; i < name.size() && i < 31; ++i) putAt(dir, at + 2 * i, name.at(i).unicode(), 2);
        putAt(dir, at + 64, uint32_t((std::min<qsizetype>(name.size(), 31) + 1) * 2), 2);
        dir[at + 66] = std::byte(type);
        putAt(dir, at + 68, kFree, 4);
        putAt(dir, at + 72, right, 4);
        putAt(dir, at + 76, child, 4);
        putAt(dir, at + 116, start, 4);
        putAt(dir, at + 120, size, 4);
    };
    entry(QStringLiteral("Root Entry"), 5, kFree, m_streams.empty() ? kFree : 1, mini.empty() ? kEnd : miniStreamStart,
          uint32_t(mini.size()));
    for (size_t i = 0; i < m_streams.size(); ++i)
        entry(m_streams[i].name, 2, i + 1 < m_streams.size() ? uint32_t(i + 2) : kFree, kFree, m_starts[i],
              uint32_t(m_streams[i].data.size()));
    const uint32_t dirStart = allocate(fat, sectors, dir, m_sector);

    // FAT sectors go last and must list themselves.
    size_t fatCount = 1;
    const size_t perSector = m_sector / 4;
    while ((fat.size() + fatCount) > fatCount * perSector) ++fatCount;
    m_fatSector = uint32_t(fat.size());
    for (size_t i = 0; i < fatCount; ++i) fat.push_back(kFatMark);
    fat.resize(fatCount * perSector, kFree);
    for (uint32_t v : fat) putU32(sectors, v);

    std::vector<std::byte> file(m_sector);
    const uint8_t signature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    for (int i = 0; i < 8; ++i) file[i] = std::byte(signature[i]);
    putAt(file, 24, 0x3E, 2);
    putAt(file, 26, uint32_t(m_version), 2);
    putAt(file, 28, 0xFFFE, 2);
    putAt(file, 30, m_version == 4 ? 12 : 9, 2);
    putAt(file, 32, 6, 2);
    putAt(file, 44, uint32_t(fatCount), 4);
    putAt(file, 48, dirStart, 4);
    putAt(file, 56, 4096, 4);
    putAt(file, 60, miniFat.empty() ? kEnd : miniFatStart, 4);
    putAt(file, 64, uint32_t((miniFatBytes.size() + m_sector - 1) / m_sector), 4);
    putAt(file, 68, kEnd, 4);
    for (size_t i = 0; i < 109; ++i) putAt(file, 76 + 4 * i, i < fatCount ? uint32_t(m_fatSector + i) : kFree, 4);
    file.insert(file.end(), sectors.begin(), sectors.end());
    return file;
}

}  // namespace pagrin::testing
