#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QHash>
#include <QString>
#include <QStringView>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Status.h"

namespace pagrin::engine::zip {

// One entry of a ZIP archive as its central directory describes it, with the spans of its
// local record that a rewriter copies unchanged. Offsets are from the start of the archive.
struct ZipEntry {
    QString name;                   // decoded: UTF-8 when general-purpose bit 11 is set, else CP437
    uint16_t versionMadeBy = 0;
    uint16_t versionNeeded = 0;
    uint16_t flags = 0;             // general-purpose bit flag
    uint16_t method = 0;            // 0 stored, 8 deflated
    uint16_t modTime = 0;           // MS-DOS time and date
    uint16_t modDate = 0;
    uint32_t crc32 = 0;
    uint64_t compressedSize = 0;
    uint64_t uncompressedSize = 0;
    uint64_t localHeaderOffset = 0;
    uint64_t dataOffset = 0;        // first byte of the compressed data
    uint64_t recordEnd = 0;         // one past the data and its data descriptor, if any
    bool zip64 = false;             // the central record or the local header carries a ZIP64 extra field
    uint32_t centralOffset = 0;     // this entry's central record inside centralDirectory()
    uint32_t centralSize = 0;
};

// A ZIP archive held in memory (PKWARE APPNOTE 6.3.x): end of central directory (ZIP64 too),
// central directory, local headers, data descriptors. Every offset and size is checked against
// the bytes; a contradiction fails with StatusCode::Corrupt, and no read or allocation goes
// past what the bytes and a bounded inflate ratio allow. Encrypted entries and methods other
// than stored and deflate are listed but cannot be read.
class ZipArchive {
public:
    // Parses the archive's directory. Keeps a view of `bytes`, which must outlive the archive.
    // Fails with Corrupt when no end-of-central-directory record is found or the structures
    // contradict themselves (an entry overlapping another, a local header that disagrees).
    static Result<ZipArchive> parse(std::span<const std::byte> bytes);

    // Entries in central-directory order.
    const std::vector<ZipEntry>& entries() const { return m_entries; }
    // The entry whose name equals `name` ignoring ASCII case (no leading '/'), or null.
    const ZipEntry* find(QStringView name) const;
    // The entry's data, inflated, checked against its size and CRC-32. Fails with Corrupt
    // (bad data, wrong CRC, more output than the declared size or the ratio bound allows) or
    // with Corrupt and a detail naming the unsupported method or encryption.
    Result<std::vector<std::byte>> read(const ZipEntry& entry) const;

    std::span<const std::byte> bytes() const { return m_bytes; }
    // The central directory exactly as stored.
    std::span<const std::byte> centralDirectory() const;
    bool usesZip64() const { return m_zip64; }           // the archive has a ZIP64 end record
    std::span<const std::byte> comment() const;           // the archive comment

private:
    ZipArchive() = default;
    Status readCentralDirectory(uint64_t offset, uint64_t size, uint64_t count);
    Status checkLocalRecords();

    std::span<const std::byte> m_bytes;
    std::vector<ZipEntry> m_entries;
    QHash<QString, size_t> m_byName;  // lower-case name -> first entry of that name
    uint64_t m_centralOffset = 0;
    uint64_t m_centralSize = 0;
    uint64_t m_commentOffset = 0;
    uint16_t m_commentSize = 0;
    bool m_zip64 = false;
};

// The most one entry may inflate to for each compressed byte; a larger ratio is refused as a
// zip bomb. Real worksheets compress about 10 to 30 times; the bound leaves room for sheets of
// repeated rows.
inline constexpr uint64_t kMaxInflateRatio = 1000;
// The most any entry may inflate to, whatever its ratio.
inline constexpr uint64_t kMaxEntrySize = uint64_t(2) << 30;

}  // namespace pagrin::engine::zip
