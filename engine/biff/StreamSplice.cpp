// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/biff/StreamSplice.h"

#include <algorithm>
#include <cstring>

#include "engine/core/ByteCursor.h"
#include "engine/core/ByteWriter.h"

namespace pagrin::engine::biff {

namespace {
// INDEX: reserved, first row, last row + 1 (32-bit in BIFF8, 16-bit in BIFF5), then the
// DEFCOLWIDTH position and the DBCELL positions.
struct IndexLayout {
    size_t defColWidthAt;
    size_t firstDbCellAt;
};
IndexLayout indexLayout(bool biff8) { return biff8 ? IndexLayout{12, 16} : IndexLayout{8, 12}; }
}  // namespace

std::vector<std::byte> encodeRecord(RecordId id, std::span<const std::byte> data) {
    ByteWriter out;
    out.u16(uint16_t(id));
    out.u16(uint16_t(data.size()));
    out.bytes(data);
    return out.take();
}

void StreamSplice::replace(const RecordRef& original, std::vector<std::byte> records,
                           std::span<const std::byte> stream) {
    const auto old = stream.subspan(original.offset, original.end() - original.offset);
    if (records.size() == old.size() && std::equal(records.begin(), records.end(), old.begin())) return;
    m_edits.push_back({original.offset, original.end() - original.offset, std::move(records), m_nextOrder++});
    m_sorted = false;
}

void StreamSplice::insertBefore(uint32_t offset, std::vector<std::byte> records) {
    if (records.empty()) return;
    m_edits.push_back({offset, 0, std::move(records), m_nextOrder++});
    m_sorted = false;
}

void StreamSplice::sortEdits() const {
    if (m_sorted) return;
    // Insertions before a record come ahead of its replacement.
    std::sort(m_edits.begin(), m_edits.end(), [](const Edit& a, const Edit& b) {
        if (a.offset != b.offset) return a.offset < b.offset;
        if ((a.removed == 0) != (b.removed == 0)) return a.removed == 0;
        return a.order < b.order;
    });
    m_sorted = true;
}

Status StreamSplice::validate(size_t streamSize) const {
    sortEdits();
    // Sorted by offset, insertions before a replacement at the same offset: each edit must
    // begin at or after the end of every replacement before it.
    uint64_t replacedUntil = 0;
    for (const Edit& e : m_edits) {
        if (e.offset < replacedUntil || uint64_t(e.offset) + e.removed > streamSize)
            return Status::failure(StatusCode::WriteError,
                                   QStringLiteral("edits of the workbook stream overlap at %1").arg(e.offset));
        replacedUntil = std::max<uint64_t>(replacedUntil, uint64_t(e.offset) + e.removed);
    }
    return Status::ok();
}

uint32_t StreamSplice::map(uint32_t offset) const {
    sortEdits();
    int64_t shift = 0;
    for (const Edit& e : m_edits) {
        if (e.offset > offset) break;
        if (e.removed == 0)
            shift += int64_t(e.bytes.size());
        else if (e.offset + e.removed <= offset)
            shift += int64_t(e.bytes.size()) - int64_t(e.removed);
    }
    return uint32_t(int64_t(offset) + shift);
}

std::vector<uint32_t> StreamSplice::editedOffsets() const {
    sortEdits();
    std::vector<uint32_t> offsets;
    for (const Edit& e : m_edits) offsets.push_back(e.offset);
    return offsets;
}

void StreamSplice::fixOffsets(std::span<const std::byte> stream,
                              const std::vector<const std::vector<RecordRef>*>& substreams, bool biff8) {
    if (m_edits.empty()) return;
    const IndexLayout index = indexLayout(biff8);
    std::vector<std::pair<RecordRef, std::vector<std::byte>>> fixes;
    const auto fixed = [&](const RecordRef& ref) -> std::vector<std::byte>& {
        auto whole = stream.subspan(ref.offset, ref.end() - ref.offset);
        fixes.emplace_back(ref, std::vector<std::byte>(whole.begin(), whole.end()));
        return fixes.back().second;
    };
    const auto u32At = [](std::span<const std::byte> data, size_t at) {
        ByteCursor in(data);
        in.seek(at);
        return in.readU32();
    };

    for (const auto* records : substreams) {
        for (const RecordRef& ref : *records) {
            const auto data = ref.data(stream);
            switch (ref.id()) {
                case RecordId::BoundSheet: {
                    if (data.size() < 4) break;
                    const uint32_t position = u32At(data, 0);
                    if (map(position) != position)
                        ByteWriter::patchU32(fixed(ref), kRecordHeaderSize, map(position));
                    break;
                }
                case RecordId::Index: {
                    if (data.size() < index.firstDbCellAt) break;
                    std::vector<std::byte>* bytes = nullptr;
                    for (size_t at = index.defColWidthAt; at + 4 <= data.size();
                         at = at == index.defColWidthAt ? index.firstDbCellAt : at + 4) {
                        const uint32_t position = u32At(data, at);
                        // A zero position names no record (a sheet without DEFCOLWIDTH).
                        if (position == 0 || map(position) == position) continue;
                        if (!bytes) bytes = &fixed(ref);
                        ByteWriter::patchU32(*bytes, kRecordHeaderSize + at, map(position));
                    }
                    break;
                }
                case RecordId::DbCell: {
                    if (data.size() < 4) break;
                    const uint32_t back = u32At(data, 0);
                    if (back == 0 || back > ref.offset) break;
                    const uint32_t now = map(ref.offset) - map(ref.offset - back);
                    if (now != back) ByteWriter::patchU32(fixed(ref), kRecordHeaderSize, now);
                    break;
                }
                case RecordId::ExtSst: {
                    std::vector<std::byte>* bytes = nullptr;
                    for (size_t at = 2; at + 8 <= data.size(); at += 8) {
                        const uint32_t position = u32At(data, at);
                        if (map(position) == position) continue;
                        if (!bytes) bytes = &fixed(ref);
                        ByteWriter::patchU32(*bytes, kRecordHeaderSize + at, map(position));
                    }
                    break;
                }
                default:
                    break;
            }
        }
    }
    // Added only now: a same-size replacement moves nothing, but map() must not see half of them.
    for (auto& [ref, bytes] : fixes) replace(ref, std::move(bytes), stream);
}

size_t StreamSplice::splicedSize(size_t streamSize) const {
    size_t size = streamSize;
    for (const Edit& e : m_edits) size = size - e.removed + e.bytes.size();
    return size;
}

void StreamSplice::copyOut(std::span<const std::byte> stream, size_t from, std::span<std::byte> out) const {
    sortEdits();
    const size_t to = from + out.size();
    size_t produced = 0;  // position in the spliced stream
    size_t at = 0;        // position in the original
    // Copies the part of a piece [produced, produced + piece.size()) that falls in [from, to).
    const auto piece = [&](std::span<const std::byte> bytes) {
        const size_t begin = std::max(from, produced);
        const size_t end = std::min(to, produced + bytes.size());
        if (begin < end) std::copy(bytes.begin() + long(begin - produced), bytes.begin() + long(end - produced),
                                   out.begin() + long(begin - from));
        produced += bytes.size();
    };
    for (const Edit& e : m_edits) {
        if (produced >= to) return;
        piece(stream.subspan(at, e.offset - at));
        piece(e.bytes);
        at = e.offset + e.removed;
    }
    if (produced < to) piece(stream.subspan(at));
}

std::vector<std::byte> StreamSplice::apply(std::span<const std::byte> stream) const {
    std::vector<std::byte> out(splicedSize(stream.size()));
    copyOut(stream, 0, out);
    return out;
}

}  // namespace pagrin::engine::biff
