#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/biff/RecordStream.h"
#include "engine/core/Status.h"

namespace pagrin::engine::biff {

// The changes to a workbook stream that a save makes: whole records replaced and records
// inserted before an existing one. Every byte outside them, padding and unknown records
// included, is copied unchanged by apply(). Offsets are those of the original stream.
class StreamSplice {
public:
    // Replaces the record at `original` (header and data) by `records`, one or more whole
    // records with their headers. Bytes equal to the original's are no change and are dropped.
    // Precondition: no other replacement of the same record (validate() tells).
    void replace(const RecordRef& original, std::vector<std::byte> records, std::span<const std::byte> stream);
    // Inserts whole records before the record that starts at `offset` (after earlier
    // insertions at the same offset).
    void insertBefore(uint32_t offset, std::vector<std::byte> records);

    bool empty() const { return m_edits.empty(); }
    // Fails (WriteError) when the edits break the preconditions above, which a workbook whose
    // substreams overlap would make: two replacements of one record or of overlapping bytes,
    // an insertion inside a replaced record, or an edit past the end of a stream of
    // `streamSize` bytes. apply() and copyOut() must not be called then: the stream they
    // would make is not the one intended.
    Status validate(size_t streamSize) const;
    // Where a byte of the original stream at `offset` lies in the spliced stream; a record
    // that has insertions before it moves behind them.
    uint32_t map(uint32_t offset) const;
    // The offset of each edited record in the original stream, in stream order (inserts
    // report the record they precede): for listing what a save changed.
    std::vector<uint32_t> editedOffsets() const;

    // Adds the size-neutral replacements that keep the stream's absolute positions true after
    // the edits move records: BOUNDSHEET's substream position (the same field in BIFF5 and
    // BIFF8), INDEX's DEFCOLWIDTH and DBCELL positions, DBCELL's distance back to its first ROW,
    // EXTSST's string positions. `substreams` are the records of the globals and of every
    // sheet. Call after the content edits, before apply(); `biff8` chooses INDEX's layout.
    void fixOffsets(std::span<const std::byte> stream, const std::vector<const std::vector<RecordRef>*>& substreams,
                    bool biff8);

    // The stream with every edit made.
    std::vector<std::byte> apply(std::span<const std::byte> stream) const;
    // The same a piece at a time, so that a writer need not hold the whole new stream: its
    // size, and its bytes [from, from + out.size()). Precondition: that range lies inside.
    size_t splicedSize(size_t streamSize) const;
    void copyOut(std::span<const std::byte> stream, size_t from, std::span<std::byte> out) const;

private:
    struct Edit {
        uint32_t offset = 0;   // original offset of the record replaced, or inserted before
        uint32_t removed = 0;  // bytes of the original it replaces (0 for an insertion)
        std::vector<std::byte> bytes;
        uint64_t order = 0;  // keeps insertions at one offset in the order they were made
    };
    void sortEdits() const;

    mutable std::vector<Edit> m_edits;
    mutable bool m_sorted = true;
    uint64_t m_nextOrder = 0;
};

// A record with its 4-byte header, ready to splice in. Precondition: data.size() <= 0xFFFF.
std::vector<std::byte> encodeRecord(RecordId id, std::span<const std::byte> data);

}  // namespace pagrin::engine::biff
