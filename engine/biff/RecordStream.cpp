// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/biff/RecordStream.h"

#include "engine/core/ByteCursor.h"

namespace pagrin::engine::biff {

namespace {
// Walks the records of the substream starting at `start`, handing each to `onRecord`, and
// stops after the EOF that closes it. The failure cases are those readSubstream documents.
template <class OnRecord>
Status walkSubstream(std::span<const std::byte> stream, size_t start, const QString& streamName, OnRecord onRecord) {
    ByteCursor in(stream);
    in.seek(start);
    int depth = 0;
    bool first = true;
    while (true) {
        const size_t offset = in.position();
        if (!in.ok() || in.remaining() < kRecordHeaderSize)
            return Status::corrupt(streamName, int64_t(std::min(offset, stream.size())),
                                   QStringLiteral("substream has no EOF"));
        RecordRef ref;
        ref.offset = uint32_t(offset);
        ref.rawId = in.readU16();
        ref.size = in.readU16();
        if (ref.size > in.remaining())
            return Status::corrupt(streamName, int64_t(offset),
                                   QStringLiteral("record runs past the end of the stream"))
                .setRecord(ref.rawId, int64_t(offset));
        if (first && ref.id() != RecordId::Bof)
            return Status::corrupt(streamName, int64_t(offset), QStringLiteral("substream does not begin with BOF"))
                .setRecord(ref.rawId, int64_t(offset));
        first = false;
        in.skip(ref.size);
        onRecord(ref);
        if (ref.id() == RecordId::Bof) ++depth;
        if (ref.id() == RecordId::Eof && --depth == 0) return Status::ok();
    }
}
}  // namespace

Result<std::vector<RecordRef>> readSubstream(std::span<const std::byte> stream, size_t start,
                                             const QString& streamName) {
    // Counting first sizes the list exactly: a sheet of a large workbook has millions of
    // records, and a growing vector would copy them and briefly hold them twice.
    size_t count = 0;
    if (Status s = walkSubstream(stream, start, streamName, [&count](const RecordRef&) { ++count; }); !s.isOk())
        return s;
    std::vector<RecordRef> records;
    records.reserve(count);
    walkSubstream(stream, start, streamName, [&records](const RecordRef& ref) { records.push_back(ref); });
    return records;
}

std::vector<std::span<const std::byte>> continuedFragments(std::span<const std::byte> stream,
                                                           const std::vector<RecordRef>& records, size_t index) {
    std::vector<std::span<const std::byte>> fragments{records[index].data(stream)};
    for (size_t i = index + 1; i < records.size() && records[i].id() == RecordId::Continue; ++i)
        fragments.push_back(records[i].data(stream));
    return fragments;
}

}  // namespace pagrin::engine::biff
