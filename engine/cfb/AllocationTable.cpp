// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/cfb/AllocationTable.h"

#include "engine/core/ByteCursor.h"

namespace pagrin::engine::cfb {

namespace {
void appendEntries(std::span<const std::byte> sector, std::vector<uint32_t>& out) {
    ByteCursor in(sector);
    while (in.remaining() >= 4) out.push_back(in.readU32());
}
}  // namespace

Result<AllocationTable> AllocationTable::readFat(const CfbHeader& header, const SectorFile& file) {
    // More FAT sectors than the file has sectors is a lie that would make us allocate freely.
    if (header.fatSectorCount > file.sectorCount())
        return Status::corrupt({}, 44,
                               QStringLiteral("FAT sector count %1 exceeds the file").arg(header.fatSectorCount));
    if (header.difatSectorCount > file.sectorCount())
        return Status::corrupt({}, 72, QStringLiteral("DIFAT sector count exceeds the file"));

    std::vector<uint32_t> fatSectors;
    std::vector<int64_t> listedAt;  // file offset of each FAT sector number, for failures
    fatSectors.reserve(header.fatSectorCount);
    listedAt.reserve(header.fatSectorCount);
    for (size_t i = 0; i < header.difat.size() && fatSectors.size() < header.fatSectorCount; ++i) {
        fatSectors.push_back(header.difat[i]);
        listedAt.push_back(int64_t(kHeaderDifatOffset + 4 * i));
    }
    uint32_t difat = header.firstDifatSector;
    std::vector<bool> seen(file.sectorCount(), false);
    const size_t perSector = file.sectorSize() / 4 - 1;
    while (fatSectors.size() < header.fatSectorCount) {
        if (!file.exists(difat))
            return Status::corrupt({}, 68, QStringLiteral("DIFAT sector %1 outside the file").arg(difat));
        if (seen[difat]) return Status::corrupt({}, file.offsetOf(difat), QStringLiteral("DIFAT chain loops"));
        seen[difat] = true;
        ByteCursor in(file.sector(difat));
        for (size_t i = 0; i < perSector && fatSectors.size() < header.fatSectorCount; ++i) {
            listedAt.push_back(file.offsetOf(difat) + int64_t(4 * i));
            fatSectors.push_back(in.readU32());
        }
        in.seek(perSector * 4);
        difat = in.readU32();
        if (!in.ok()) return Status::corrupt({}, file.offsetOf(difat), QStringLiteral("DIFAT sector cut short"));
    }

    std::vector<uint32_t> entries;
    entries.reserve(fatSectors.size() * (file.sectorSize() / 4));
    for (size_t i = 0; i < fatSectors.size(); ++i) {
        if (!file.exists(fatSectors[i]))
            return Status::corrupt({}, listedAt[i],
                                   QStringLiteral("FAT sector %1 outside the file").arg(fatSectors[i]));
        appendEntries(file.sector(fatSectors[i]), entries);
    }
    return AllocationTable(std::move(entries));
}

Result<AllocationTable> AllocationTable::readMiniFat(const CfbHeader& header, const SectorFile& file,
                                                     const AllocationTable& fat) {
    if (header.miniFatSectorCount == 0 || header.firstMiniFatSector == kEndOfChain) return AllocationTable();
    if (header.miniFatSectorCount > file.sectorCount())
        return Status::corrupt({}, 64, QStringLiteral("mini FAT sector count exceeds the file"));
    auto sectors = fat.chain(header.firstMiniFatSector, header.miniFatSectorCount, header.miniFatSectorCount,
                             QStringLiteral("mini FAT"), file.sectorSize());
    if (!sectors) return sectors.status();
    std::vector<uint32_t> entries;
    entries.reserve(sectors->size() * (file.sectorSize() / 4));
    for (uint32_t s : *sectors) {
        if (!file.exists(s))
            return Status::corrupt(QStringLiteral("mini FAT"), -1, QStringLiteral("sector outside the file"));
        appendEntries(file.sector(s), entries);
    }
    return AllocationTable(std::move(entries));
}

Result<std::vector<uint32_t>> AllocationTable::chain(uint32_t start, size_t minimum, size_t limit,
                                                     const QString& stream, size_t sectorSize) const {
    std::vector<uint32_t> sectors;
    std::vector<bool> seen(m_entries.size(), false);
    uint32_t s = start;
    while (sectors.size() < limit && s != kEndOfChain) {
        if (s >= m_entries.size())
            return Status::corrupt(stream, int64_t(sectors.size() * sectorSize),
                                   QStringLiteral("sector %1 outside the allocation table").arg(s));
        if (seen[s])
            return Status::corrupt(stream, int64_t(sectors.size() * sectorSize),
                                   QStringLiteral("sector chain loops at %1").arg(s));
        seen[s] = true;
        sectors.push_back(s);
        s = m_entries[s];
    }
    if (sectors.size() < minimum)
        return Status::corrupt(stream, int64_t(sectors.size() * sectorSize), QStringLiteral("sector chain ends early"));
    return sectors;
}

}  // namespace pagrin::engine::cfb
