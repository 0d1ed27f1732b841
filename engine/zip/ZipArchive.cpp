// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/zip/ZipArchive.h"

#include <QStringDecoder>
#include <algorithm>

#include "engine/core/ByteCursor.h"
#include "engine/zip/Inflate.h"
#include "engine/zip/ZipRecords.h"

namespace pagrin::engine::zip {

namespace {

// The offset counts from the start of the archive, so callers that read through a cursor over a
// part of it add that part's start first.
Status corruptAt(uint64_t offset, QString detail) {
    return Status::corrupt(QStringLiteral("ZIP archive"), int64_t(offset), std::move(detail));
}

// Names flagged UTF-8 are UTF-8; others are CP437 by the letter of APPNOTE, but the writers of
// these packages put UTF-8 there without the flag, so valid UTF-8 is taken as such and
// anything else byte for byte as Latin-1.
QString decodeName(std::span<const std::byte> raw) {
    const QByteArrayView view(reinterpret_cast<const char*>(raw.data()), qsizetype(raw.size()));
    // Stateless makes a multi-byte sequence cut off at the end of the name an error, instead of
    // being held back for a next call. Such a name then takes the Latin-1 path, which accepts any
    // bytes.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString name = utf8(view);
    if (!utf8.hasError()) return name;
    return QString::fromLatin1(view);
}

// The ZIP64 extra field's values replace those 32-bit fields that hold 0xFFFFFFFF, in the
// order uncompressed size, compressed size, local header offset (APPNOTE §4.5.3).
bool applyZip64Extra(std::span<const std::byte> extra, uint64_t& uncompressed, uint64_t& compressed, uint64_t* offset,
                     bool& found) {
    ByteCursor c(extra);
    // Each block is an id, a size and a body. Fewer than four bytes left over cannot hold a block
    // header and are ignored, while a block longer than the field is a failure.
    while (c.remaining() >= 4) {
        const uint16_t id = c.readU16();
        const uint16_t size = c.readU16();
        auto body = c.readBytes(size);
        if (!c.ok()) return false;
        if (id != kZip64ExtraId) continue;
        found = true;
        ByteCursor z(body);
        // Only saturated fields have a value in the block, so each read depends on the ones before
        // it. If just the offset holds 0xFFFFFFFF, both sizes are skipped and the first eight
        // bytes are the offset. A block too short for the values needed makes z.ok() false.
        if (uncompressed == kMax32) uncompressed = z.readU64();
        if (compressed == kMax32) compressed = z.readU64();
        if (offset && *offset == kMax32) *offset = z.readU64();
        return z.ok();
    }
    return true;
}

}  // namespace

// Works from the end of the file backwards: end record, optional ZIP64 records, central directory,
// then local headers. The result keeps a view of `bytes`, not a copy, so the caller's buffer must
// outlive the archive.
Result<ZipArchive> ZipArchive::parse(std::span<const std::byte> bytes) {
    ZipArchive zip;
    zip.m_bytes = bytes;
    // Also keeps the subtraction that starts the search below from wrapping.
    if (bytes.size() < kEndSize) return corruptAt(0, QStringLiteral("too short for a ZIP archive"));
    // The end record lies within the last 64 KiB + 22 bytes; the last signature whose comment
    // length reaches exactly to the end wins, else the last signature at all.
    std::optional<size_t> end;
    const size_t lowest = bytes.size() > kEndSize + 0xFFFF ? bytes.size() - kEndSize - 0xFFFF : 0;
    // The decrement happens in the test, so the body first sees the last position where a whole
    // end record fits and finally `lowest` itself, even when that is 0. For a file of 100000 bytes
    // the search runs from 99978 down to 34443.
    for (size_t at = bytes.size() - kEndSize + 1; at-- > lowest;) {
        ByteCursor c(bytes.subspan(at));
        if (c.readU32() != kEndSig) continue;
        c.skip(16);
        const uint16_t commentSize = c.readU16();
        // The search runs backwards, so the first hit is the last signature in the file. It is
        // kept as the fallback while earlier positions are tried for an exact fit.
        if (!end) end = at;
        if (at + kEndSize + commentSize == bytes.size()) {
            end = at;
            break;
        }
    }
    if (!end) return corruptAt(0, QStringLiteral("no end-of-central-directory record (not a ZIP archive, or truncated)"));
    ByteCursor e(bytes.subspan(*end));
    e.skip(4);
    const uint16_t disk = e.readU16();
    const uint16_t cdDisk = e.readU16();
    e.readU16();
    uint64_t count = e.readU16();
    uint64_t cdSize = e.readU32();
    uint64_t cdOffset = e.readU32();
    // A fallback record may claim a longer comment than the file holds. If it says 10 bytes and 4
    // remain, the size becomes 4, which keeps comment() within the archive.
    zip.m_commentSize = std::min<uint64_t>(e.readU16(), bytes.size() - *end - kEndSize);
    zip.m_commentOffset = *end + kEndSize;
    // The directory must end at or before this point. It moves down to the ZIP64 end record when
    // there is one, because that record lies between the directory and the ordinary end record.
    uint64_t endOfCentral = *end;
    if (*end >= kZip64LocatorSize) {
        ByteCursor l(bytes.subspan(*end - kZip64LocatorSize));
        if (l.readU32() == kZip64LocatorSig) {
            l.readU32();
            const uint64_t z64 = l.readU64();
            if (z64 > bytes.size() - kZip64EndSize || z64 > *end - kZip64LocatorSize)
                return corruptAt(*end - kZip64LocatorSize, QStringLiteral("ZIP64 locator points outside the archive"));
            ByteCursor z(bytes.subspan(size_t(z64)));
            if (z.readU32() != kZip64EndSig) return corruptAt(z64, QStringLiteral("no ZIP64 end record where the locator points"));
            z.skip(8 + 2 + 2);
            const uint32_t z64Disk = z.readU32();
            const uint32_t z64CdDisk = z.readU32();
            z.readU64();
            // Once a ZIP64 record is found, its count, size and offset replace those of the end
            // record, whether or not the short fields were saturated.
            count = z.readU64();
            cdSize = z.readU64();
            cdOffset = z.readU64();
            if (z64Disk != 0 || z64CdDisk != 0) return corruptAt(z64, QStringLiteral("multi-volume archives are not read"));
            zip.m_zip64 = true;
            endOfCentral = z64;
        }
    }
    // With a ZIP64 record the disk numbers were already checked in their 32-bit form, so the
    // 16-bit ones are ignored.
    if (!zip.m_zip64 && (disk != 0 || cdDisk != 0)) return corruptAt(*end, QStringLiteral("multi-volume archives are not read"));
    // Subtracting after the first comparison avoids adding two 64-bit values from the file, whose
    // sum could wrap round to a small number and pass.
    if (cdOffset > endOfCentral || cdSize > endOfCentral - cdOffset)
        return corruptAt(*end, QStringLiteral("central directory lies outside the archive"));
    // Every entry takes at least a fixed header, so the directory's size limits the count. This
    // must come before readCentralDirectory, which reserves memory for `count` entries.
    if (count > cdSize / kCentralHeaderSize)
        return corruptAt(*end, QStringLiteral("%1 entries cannot fit a central directory of %2 bytes").arg(count).arg(cdSize));
    zip.m_centralOffset = cdOffset;
    zip.m_centralSize = cdSize;
    // The order matters: checkLocalRecords goes through the entries gathered here and uses
    // m_centralOffset as the upper limit for local records.
    if (Status s = zip.readCentralDirectory(cdOffset, cdSize, count); !s.isOk()) return s;
    if (Status s = zip.checkLocalRecords(); !s.isOk()) return s;
    return zip;
}

// Relies on parse having checked that offset and size lie within the archive. The cursor sees only
// the directory, so its positions count from the directory's start.
Status ZipArchive::readCentralDirectory(uint64_t offset, uint64_t size, uint64_t count) {
    ByteCursor c(m_bytes.subspan(size_t(offset), size_t(size)));
    m_entries.reserve(size_t(count));
    for (uint64_t i = 0; i < count; ++i) {
        const size_t start = c.position();
        if (c.readU32() != kCentralHeaderSig)
            return corruptAt(offset + start, QStringLiteral("central directory entry %1 has no signature").arg(i));
        ZipEntry entry;
        entry.versionMadeBy = c.readU16();
        entry.versionNeeded = c.readU16();
        entry.flags = c.readU16();
        entry.method = c.readU16();
        entry.modTime = c.readU16();
        entry.modDate = c.readU16();
        entry.crc32 = c.readU32();
        entry.compressedSize = c.readU32();
        entry.uncompressedSize = c.readU32();
        const uint16_t nameSize = c.readU16();
        const uint16_t extraSize = c.readU16();
        const uint16_t commentSize = c.readU16();
        c.skip(2 + 2 + 4);
        entry.localHeaderOffset = c.readU32();
        const auto name = c.readBytes(nameSize);
        const auto extra = c.readBytes(extraSize);
        c.skip(commentSize);
        // One check after all the reads and skips covers the fixed fields, the name, the extra
        // field and the comment.
        if (!c.ok()) return corruptAt(offset + start, QStringLiteral("central directory entry %1 runs past the directory").arg(i));
        // Sizes and offset are still the 32-bit values here and become final only after this call.
        if (!applyZip64Extra(extra, entry.uncompressedSize, entry.compressedSize, &entry.localHeaderOffset, entry.zip64))
            return corruptAt(offset + start, QStringLiteral("central directory entry %1 has a damaged ZIP64 field").arg(i));
        entry.name = decodeName(name);
        // Relative to the directory, not the archive, so it indexes the span that
        // centralDirectory() returns. The size takes in the name, extra field and comment.
        entry.centralOffset = uint32_t(start);
        entry.centralSize = uint32_t(c.position() - start);
        // Lower case makes lookup case-insensitive, and find() folds its argument the same way. A
        // later duplicate stays in m_entries but cannot be found by name.
        const QString key = entry.name.toLower();
        if (!m_byName.contains(key)) m_byName.insert(key, m_entries.size());  // of duplicates, the first
        m_entries.push_back(std::move(entry));
    }
    return Status::ok();
}

// Each local header must agree with its central entry, and the records must not overlap one
// another or the central directory: overlapping entries are how some zip bombs multiply.
Status ZipArchive::checkLocalRecords() {
    for (ZipEntry& entry : m_entries) {
        const uint64_t at = entry.localHeaderOffset;
        // The fixed part of the header must fit before the central directory. The first test keeps
        // the subtraction from wrapping.
        if (at > m_centralOffset || m_centralOffset - at < kLocalHeaderSize)
            return corruptAt(at, QStringLiteral("local header of \"%1\" lies outside the archive").arg(entry.name));
        ByteCursor c(m_bytes.subspan(size_t(at), size_t(m_centralOffset - at)));
        if (c.readU32() != kLocalHeaderSig) return corruptAt(at, QStringLiteral("no local header for \"%1\"").arg(entry.name));
        // Passes over the fields up to the name length at offset 26. The CRC and sizes used later
        // are those of the central entry.
        c.skip(22);
        const uint16_t nameSize = c.readU16();
        const uint16_t extraSize = c.readU16();
        const auto name = c.readBytes(nameSize);
        const auto extra = c.readBytes(extraSize);
        if (!c.ok() || decodeName(name) != entry.name)
            return corruptAt(at, QStringLiteral("local header disagrees with the directory about \"%1\"").arg(entry.name));
        // Computed from the local header's own name and extra lengths, since the local extra field
        // may differ in length from the central one.
        entry.dataOffset = at + c.position();
        if (entry.compressedSize > m_centralOffset - entry.dataOffset)
            return corruptAt(at, QStringLiteral("data of \"%1\" runs past the archive").arg(entry.name));
        entry.recordEnd = entry.dataOffset + entry.compressedSize;
        // A data descriptor follows the data and belongs to the record, so it has to count in the
        // overlap check.
        if (entry.flags & kFlagDataDescriptor) {
            ByteCursor d(m_bytes.subspan(size_t(entry.recordEnd), size_t(m_centralOffset - entry.recordEnd)));
            uint64_t u = 0, cs = 0;
            bool localZip64 = false;
            // Marks both sizes as saturated so that the call looks for 64-bit values. The values
            // are discarded; what matters is whether a ZIP64 block exists, which decides the width
            // of the descriptor's sizes.
            u = cs = kMax32;
            applyZip64Extra(extra, u, cs, nullptr, localZip64);
            entry.zip64 = entry.zip64 || localZip64;
            // A CRC and two sizes take 4 + 4 + 4 = 12 bytes, or 4 + 8 + 8 = 20 with ZIP64. The
            // optional signature adds 4.
            size_t length = localZip64 ? 20 : 12;
            if (d.readU32() == kDataDescriptorSig) length += 4;
            // A descriptor cut off by the directory is tolerated: the central entry has the truth.
            entry.recordEnd += std::min<uint64_t>(length, m_centralOffset - entry.recordEnd);
        }
    }
    std::vector<const ZipEntry*> byOffset;
    byOffset.reserve(m_entries.size());
    for (const ZipEntry& e : m_entries) byOffset.push_back(&e);
    std::sort(byOffset.begin(), byOffset.end(),
              [](const ZipEntry* a, const ZipEntry* b) { return a->localHeaderOffset < b->localHeaderOffset; });
    // After sorting by start, comparing neighbours is enough to rule out any overlap. If a record
    // ends at 100, the next may start at 100 but not at 99; gaps are allowed, and two entries
    // sharing one header fail.
    for (size_t i = 1; i < byOffset.size(); ++i) {
        if (byOffset[i]->localHeaderOffset < byOffset[i - 1]->recordEnd)
            return corruptAt(byOffset[i]->localHeaderOffset,
                             QStringLiteral("entries \"%1\" and \"%2\" overlap").arg(byOffset[i - 1]->name, byOffset[i]->name));
    }
    return Status::ok();
}

// Returns null when no entry has the name. The pointer leads into m_entries, so it must not be
// used after the archive is gone.
const ZipEntry* ZipArchive::find(QStringView name) const {
    const auto it = m_byName.constFind(name.toString().toLower());
    return it == m_byName.cend() ? nullptr : &m_entries[*it];
}

std::span<const std::byte> ZipArchive::centralDirectory() const {
    return m_bytes.subspan(size_t(m_centralOffset), size_t(m_centralSize));
}

std::span<const std::byte> ZipArchive::comment() const {
    return m_bytes.subspan(size_t(m_commentOffset), m_commentSize);
}

// Expects an entry that parse has completed, because dataOffset is set only by checkLocalRecords.
Result<std::vector<std::byte>> ZipArchive::read(const ZipEntry& entry) const {
    auto fail = [&](QString why) { return corruptAt(entry.localHeaderOffset, QStringLiteral("\"%1\": %2").arg(entry.name, why)); };
    if (entry.flags & kFlagEncrypted) return fail(QStringLiteral("the entry is encrypted"));
    const auto data = m_bytes.subspan(size_t(entry.dataOffset), size_t(entry.compressedSize));
    std::vector<std::byte> out;
    if (entry.method == 0) {
        if (entry.compressedSize != entry.uncompressedSize) return fail(QStringLiteral("stored entry with two different sizes"));
        out.assign(data.begin(), data.end());
    } else if (entry.method == 8) {
        // The limit grows with the compressed size, up to kMaxEntrySize. Entries under 64
        // compressed bytes are counted as 64, so a tiny one is not refused for a high ratio.
        const uint64_t bound = std::min(kMaxEntrySize, std::max<uint64_t>(entry.compressedSize, 64) * kMaxInflateRatio);
        // Refuses an excessive declared size before anything is allocated; the same bound then
        // stops data that inflates to more than it declared.
        if (entry.uncompressedSize > bound)
            return fail(QStringLiteral("declares %1 bytes from %2 compressed, beyond the allowed ratio")
                            .arg(entry.uncompressedSize)
                            .arg(entry.compressedSize));
        auto inflated = inflateRaw(data, entry.uncompressedSize, bound);
        if (!inflated) return fail(inflated.status().detail());
        out = std::move(inflated).value();
        if (out.size() != entry.uncompressedSize)
            return fail(QStringLiteral("inflates to %1 bytes, not the %2 declared").arg(out.size()).arg(entry.uncompressedSize));
    } else {
        return fail(QStringLiteral("compression method %1 is not supported").arg(entry.method));
    }
    // Runs on the uncompressed bytes, for stored and deflated entries alike.
    if (crc32Of(out) != entry.crc32) return fail(QStringLiteral("CRC-32 mismatch"));
    return out;
}

}  // namespace pagrin::engine::zip
