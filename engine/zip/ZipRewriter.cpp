// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/zip/ZipRewriter.h"

#include <QSet>
#include <algorithm>

#include "engine/core/ByteCursor.h"
#include "engine/core/ByteWriter.h"
#include "engine/zip/Inflate.h"
#include "engine/zip/ZipRecords.h"

namespace pagrin::engine::zip {

namespace {

// Builds the new archive front to back in one output buffer: local records in the order of their
// old offsets, then added entries, then the central directory and the end records. A Placed per
// entry carries state between the two halves: the local pass fills in the new offset, flags,
// method and, for rewritten data, CRC and sizes, and the central pass reads them back. The local
// pass must therefore finish before the first central record is written. The helpers take a
// central record apart and remove or rebuild the ZIP64 extra field, whose contents must agree with
// the 32-bit header fields written beside it.
struct RawCentral {  // one central record split into the parts a rewrite changes
    std::span<const std::byte> fixed;    // the 46-byte header
    std::span<const std::byte> name;
    std::span<const std::byte> extra;
    std::span<const std::byte> comment;
};

// Needs a whole central record. The three lengths start at byte 28 of the fixed header, and name,
// extra and comment follow it in that order. The returned spans point into the record, so they are
// valid only as long as its bytes.
RawCentral splitCentral(std::span<const std::byte> record) {
    ByteCursor c(record);
    RawCentral r;
    r.fixed = c.readBytes(kCentralHeaderSize);
    ByteCursor f(r.fixed);
    f.skip(28);
    const uint16_t nameSize = f.readU16();
    const uint16_t extraSize = f.readU16();
    const uint16_t commentSize = f.readU16();
    r.name = c.readBytes(nameSize);
    r.extra = c.readBytes(extraSize);
    r.comment = c.readBytes(commentSize);
    return r;
}

// Extra fields without the ZIP64 one, and where it stood (so it goes back in the same place).
std::vector<std::byte> extraWithoutZip64(std::span<const std::byte> extra, size_t& zip64At) {
    // With a 6-byte field, a 20-byte ZIP64 field and a 9-byte field, the result has 15 bytes and
    // zip64At is 6, an index into the result and not into the input. SIZE_MAX means no ZIP64 field
    // was met.
    std::vector<std::byte> out;
    zip64At = SIZE_MAX;
    ByteCursor c(extra);
    while (c.remaining() >= 4) {
        const size_t start = c.position();
        const uint16_t id = c.readU16();
        const uint16_t size = c.readU16();
        const auto body = c.readBytes(size);
        if (!c.ok()) {  // a malformed tail is kept as it was
            out.insert(out.end(), extra.begin() + start, extra.end());
            return out;
        }
        if (id == kZip64ExtraId) {
            zip64At = out.size();
            continue;
        }
        out.insert(out.end(), extra.begin() + start, extra.begin() + start + 4 + body.size());
    }
    // One to three leftover bytes are too short for a field header and are carried over as they
    // are.
    out.insert(out.end(), extra.begin() + c.position(), extra.end());
    return out;
}

// Values that need the ZIP64 field: those too large for 32 bits, and those the original kept
// there (`keep`), so that a copied record stays as it was.
struct Zip64Values {
    uint64_t uncompressed, compressed, offset;
    // A set flag moves the value into the ZIP64 field. The caller must pass the same flag to
    // field32, or a reader will look for the value in the wrong place.
    bool useU, useC, useO;
};

// Replaces the ZIP64 field rather than editing it, so stale values cannot survive. The order
// uncompressed, compressed, offset is fixed by the format; a central field holds just the flagged
// values, so a lone offset gives 8 bytes of body and 12 in all.
std::vector<std::byte> withZip64(std::span<const std::byte> extra, const Zip64Values& v, bool local) {
    size_t at = 0;
    std::vector<std::byte> out = extraWithoutZip64(extra, at);
    ByteWriter z;
    // A local header's ZIP64 field holds both sizes (APPNOTE §4.5.3).
    if (local || v.useU) z.u64(v.uncompressed);
    if (local || v.useC) z.u64(v.compressed);
    if (!local && v.useO) z.u64(v.offset);
    // With nothing to defer, an old ZIP64 field is dropped.
    if (z.size() == 0) return out;
    ByteWriter field;
    field.u16(kZip64ExtraId);
    field.u16(uint16_t(z.size()));
    field.bytes(z.take());
    const auto bytes = field.take();
    // When there was no ZIP64 field, `at` is SIZE_MAX and the minimum puts the new one at the end.
    out.insert(out.begin() + std::min(at, out.size()), bytes.begin(), bytes.end());
    return out;
}

bool hadZip64(std::span<const std::byte> extra) {
    size_t at = 0;
    extraWithoutZip64(extra, at);
    return at != SIZE_MAX;
}

// The 0xFFFFFFFF marker sends a reader to the ZIP64 field. This is why a real value of exactly
// 0xFFFFFFFF must be deferred too, and why the tests against kMax32 use >=.
uint32_t field32(uint64_t v, bool deferred) { return deferred ? kMax32 : uint32_t(v); }

struct Placed {
    // Null for an added entry, which has no old record to take header fields from.
    const ZipEntry* entry;
    const EntryReplacement* replacement;  // null: copied
    uint64_t newOffset = 0;
    // CRC and sizes are set by writeNewLocal; for a copied entry they stay 0 and the central pass
    // uses the old record's values.
    uint32_t crc = 0;
    uint64_t compressed = 0, uncompressed = 0;
    uint16_t flags = 0, method = 0;
    bool zip64Local = false;
};

}  // namespace

Result<std::vector<std::byte>> rewrite(const ZipArchive& original, std::span<const EntryReplacement> replacements) {
    QSet<QString> seen;
    for (const EntryReplacement& r : replacements) {
        // Keys are lower-cased because entries are matched without regard to case: "A.xml" and
        // "a.xml" would compete for the same entry.
        const QString key = r.name.toLower();
        if (seen.contains(key)) return Status::corrupt(QStringLiteral("ZIP archive"), -1, QStringLiteral("\"%1\" replaced twice").arg(r.name));
        seen.insert(key);
        if (r.name.endsWith(u'/')) return Status::corrupt(QStringLiteral("ZIP archive"), -1, QStringLiteral("\"%1\" is a folder").arg(r.name));
    }
    // If the archive holds several entries of the same name, each of them gets the replacement.
    auto replacementOf = [&](const ZipEntry& e) -> const EntryReplacement* {
        for (const EntryReplacement& r : replacements)
            if (r.name.compare(e.name, Qt::CaseInsensitive) == 0) return &r;
        return nullptr;
    };

    const auto bytes = original.bytes();
    const auto central = original.centralDirectory();
    std::vector<Placed> placed;  // in central-directory order
    for (const ZipEntry& e : original.entries()) placed.push_back({&e, replacementOf(e)});
    std::vector<EntryReplacement const*> added;
    for (const EntryReplacement& r : replacements)
        if (!original.find(r.name)) added.push_back(&r);

    std::vector<Placed*> byOffset;
    // These pointers go into `placed`, which must not grow from here on. Sorting them separately
    // keeps `placed` in central-directory order for the later pass.
    for (Placed& p : placed) byOffset.push_back(&p);
    std::stable_sort(byOffset.begin(), byOffset.end(),
                     [](const Placed* a, const Placed* b) { return a->entry->localHeaderOffset < b->entry->localHeaderOffset; });

    ByteWriter out;
    // Anything before the first record (a stub) stays in front.
    const uint64_t first = byOffset.empty() ? 0 : byOffset.front()->entry->localHeaderOffset;
    // Bytes in gaps between records belong to no entry and are not carried over.
    out.bytes(bytes.subspan(0, size_t(first)));

    // Writes one complete local record and stores in `p` what its central record will need. The
    // caller sets p.flags, p.method and p.zip64Local first; a stored entry stays stored, anything
    // else is deflated.
    auto writeNewLocal = [&](Placed& p, std::span<const std::byte> name, std::span<const std::byte> localExtra,
                             uint16_t versionNeeded, uint16_t modTime, uint16_t modDate, std::span<const std::byte> data) {
        const std::vector<std::byte> packed = p.method == 0 ? std::vector<std::byte>(data.begin(), data.end()) : deflateRaw(data);
        p.newOffset = out.size();
        p.crc = crc32Of(data);
        p.uncompressed = data.size();
        p.compressed = packed.size();
        // CRC and sizes are known before the header is written, so no data descriptor follows, and
        // a bit left set would make a reader expect one.
        p.flags &= uint16_t(~kFlagDataDescriptor);
        p.zip64Local = p.zip64Local || p.compressed >= kMax32 || p.uncompressed >= kMax32;
        const auto extra = p.zip64Local ? withZip64(localExtra, {p.uncompressed, p.compressed, 0, true, true, false}, true)
                                        : [&] { size_t at; return extraWithoutZip64(localExtra, at); }();
        out.u32(kLocalHeaderSig);
        // ZIP64 needs version 4.5, written as 45; a higher version already there is kept.
        out.u16(p.zip64Local ? std::max<uint16_t>(versionNeeded, 45) : versionNeeded);
        out.u16(p.flags);
        out.u16(p.method);
        out.u16(modTime);
        out.u16(modDate);
        out.u32(p.crc);
        // The header puts the compressed size first, the reverse of the ZIP64 field's order.
        out.u32(field32(p.compressed, p.zip64Local));
        out.u32(field32(p.uncompressed, p.zip64Local));
        out.u16(uint16_t(name.size()));
        out.u16(uint16_t(extra.size()));
        out.bytes(name);
        out.bytes(extra);
        out.bytes(packed);
    };

    for (Placed* p : byOffset) {
        const ZipEntry& e = *p->entry;
        p->flags = e.flags;
        p->method = e.method;
        if (!p->replacement) {
            p->newOffset = out.size();
            // recordEnd includes a data descriptor, so the copied header's flag for it stays true.
            out.bytes(bytes.subspan(size_t(e.localHeaderOffset), size_t(e.recordEnd - e.localHeaderOffset)));
            continue;
        }
        // Name and extra come from the local header, since its extra field can differ from the
        // central one. Version is at byte 4 and the name length at 4 + 2 + 20 = 26.
        ByteCursor local(bytes.subspan(size_t(e.localHeaderOffset)));
        local.skip(4);
        const uint16_t versionNeeded = local.readU16();
        local.skip(20);
        const uint16_t nameSize = local.readU16();
        const uint16_t extraSize = local.readU16();
        const auto name = local.readBytes(nameSize);
        const auto extra = local.readBytes(extraSize);
        if (p->method != 0) p->method = 8;
        p->flags &= uint16_t(~0x0006);  // the deflate level bits describe the old data
        // Keeps the ZIP64 form of the old local header even when the new sizes are small.
        p->zip64Local = hadZip64(extra);
        writeNewLocal(*p, name, extra, versionNeeded, e.modTime, e.modDate, p->replacement->data);
    }
    // Added entries: UTF-8 names, deflated, time stamp of the first entry.
    std::vector<Placed> addedPlaced;
    std::vector<QByteArray> addedNames;
    addedPlaced.reserve(added.size());
    for (const EntryReplacement* r : added) {
        // The UTF-8 bytes are kept because the central record repeats them; addedNames and
        // addedPlaced share their index.
        addedNames.push_back(r->name.toUtf8());
        Placed p{nullptr, r};
        p.method = 8;
        p.flags = kFlagUtf8;
        const auto name = std::as_bytes(std::span(addedNames.back().constData(), size_t(addedNames.back().size())));
        const uint16_t t = original.entries().empty() ? 0 : original.entries().front().modTime;
        // 0x21 is 1 January 1980, the earliest MS-DOS date: day 1 plus month 1 times 32.
        const uint16_t d = original.entries().empty() ? 0x21 : original.entries().front().modDate;
        writeNewLocal(p, name, {}, 20, t, d, r->data);
        addedPlaced.push_back(p);
    }

    const uint64_t cdOffset = out.size();
    // Records keep their old directory order, while newOffset points to wherever the
    // offset-ordered pass put the data.
    for (const Placed& p : placed) {
        const ZipEntry& e = *p.entry;
        const RawCentral raw = splitCentral(central.subspan(e.centralOffset, e.centralSize));
        ByteCursor f(raw.fixed);
        f.skip(4);
        const uint16_t made = f.readU16();
        const uint16_t needed = f.readU16();
        f.skip(4);  // flags and method: ours
        const uint16_t time = f.readU16();
        const uint16_t date = f.readU16();
        const uint32_t crc = f.readU32();
        const uint32_t c32 = f.readU32();
        const uint32_t u32 = f.readU32();
        f.skip(6);
        const uint16_t diskStart = f.readU16();
        const uint16_t internal = f.readU16();
        const uint32_t external = f.readU32();
        const uint32_t o32 = f.readU32();
        const bool copied = p.replacement == nullptr;
        Zip64Values v{copied ? e.uncompressedSize : p.uncompressed, copied ? e.compressedSize : p.compressed, p.newOffset,
                      false, false, false};
        // A copied entry keeps a size deferred if its old record did, even a small one; a replaced
        // entry follows the choice made for its local header. The offset is judged separately, as
        // it changes for copied entries too.
        v.useU = v.uncompressed >= kMax32 || (copied ? u32 == kMax32 : p.zip64Local);
        v.useC = v.compressed >= kMax32 || (copied ? c32 == kMax32 : p.zip64Local);
        v.useO = v.offset >= kMax32 || o32 == kMax32;
        const auto extra = withZip64(raw.extra, v, false);
        out.u32(kCentralHeaderSig);
        out.u16(made);
        out.u16(copied ? needed : (p.zip64Local ? std::max<uint16_t>(needed, 45) : needed));
        out.u16(p.flags);
        out.u16(p.method);
        out.u16(time);
        out.u16(date);
        out.u32(copied ? crc : p.crc);
        out.u32(field32(v.compressed, v.useC));
        out.u32(field32(v.uncompressed, v.useU));
        out.u16(uint16_t(raw.name.size()));
        out.u16(uint16_t(extra.size()));
        out.u16(uint16_t(raw.comment.size()));
        out.u16(diskStart);
        out.u16(internal);
        out.u32(external);
        out.u32(field32(v.offset, v.useO));
        out.bytes(raw.name);
        out.bytes(extra);
        out.bytes(raw.comment);
    }
    for (size_t i = 0; i < addedPlaced.size(); ++i) {
        const Placed& p = addedPlaced[i];
        const Zip64Values v{p.uncompressed, p.compressed, p.newOffset, p.zip64Local, p.zip64Local, p.newOffset >= kMax32};
        const auto extra = withZip64({}, v, false);
        out.u32(kCentralHeaderSig);
        out.u16(v.useO || p.zip64Local ? 45 : 20);
        out.u16(v.useO || p.zip64Local ? 45 : 20);
        out.u16(p.flags);
        out.u16(p.method);
        out.u16(original.entries().empty() ? 0 : original.entries().front().modTime);
        out.u16(original.entries().empty() ? 0x21 : original.entries().front().modDate);
        out.u32(p.crc);
        out.u32(field32(p.compressed, v.useC));
        out.u32(field32(p.uncompressed, v.useU));
        out.u16(uint16_t(addedNames[i].size()));
        out.u16(uint16_t(extra.size()));
        // Comment length, starting disk, and internal and external attributes are all zero for an
        // added entry.
        out.u16(0);
        out.u16(0);
        out.u16(0);
        out.u32(0);
        out.u32(field32(p.newOffset, v.useO));
        out.bytes(std::as_bytes(std::span(addedNames[i].constData(), size_t(addedNames[i].size()))));
        out.bytes(extra);
    }
    const uint64_t cdSize = out.size() - cdOffset;
    const uint64_t count = placed.size() + addedPlaced.size();
    // A count of 65535 already needs ZIP64, because 0xFFFF is the marker in the 16-bit field.
    const bool zip64 = original.usesZip64() || count >= kMax16 || cdOffset >= kMax32 || cdSize >= kMax32;
    if (zip64) {
        const uint64_t z64At = out.size();
        out.u32(kZip64EndSig);
        // The stored size leaves out the signature and the size field itself: 56 - 12 = 44.
        out.u64(kZip64EndSize - 12);
        out.u16(45);
        out.u16(45);
        out.u32(0);
        out.u32(0);
        out.u64(count);
        out.u64(count);
        out.u64(cdSize);
        out.u64(cdOffset);
        out.u32(kZip64LocatorSig);
        out.u32(0);
        // The locator gives the position of the ZIP64 end record, so z64At must be taken before
        // that record is written.
        out.u64(z64At);
        out.u32(1);
    }
    // The classic end record defers to the ZIP64 one where the original did or must.
    ByteCursor oldEnd(bytes.subspan(original.comment().data() - bytes.data() - kEndSize));
    oldEnd.skip(8);
    const bool deferCount = oldEnd.readU16() == kMax16 || count >= kMax16;
    const bool deferSize = oldEnd.readU32() == kMax32 || cdSize >= kMax32;
    const bool deferOffset = oldEnd.readU32() == kMax32 || cdOffset >= kMax32;
    out.u32(kEndSig);
    out.u16(0);
    out.u16(0);
    // A marker is written only along with a ZIP64 record, since otherwise nothing would hold the
    // real value. Both counts are equal because the archive is a single disk.
    out.u16(deferCount && zip64 ? kMax16 : uint16_t(count));
    out.u16(deferCount && zip64 ? kMax16 : uint16_t(count));
    out.u32(deferSize && zip64 ? kMax32 : uint32_t(cdSize));
    out.u32(deferOffset && zip64 ? kMax32 : uint32_t(cdOffset));
    out.u16(uint16_t(original.comment().size()));
    out.bytes(original.comment());
    return out.take();
}

}  // namespace pagrin::engine::zip
