// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/zip/Inflate.h"

#include <zlib.h>

#include <algorithm>
#include <limits>

namespace pagrin::engine::zip {

namespace {
// zlib counts in uInt; feed it at most this much at a time.
constexpr size_t kChunk = size_t(1) << 30;

// Leaves the stream name empty and the offset at -1, since this code knows only the buffer it was
// handed. ZipArchive::read takes the detail text and reports it with the entry's name and offset.
Status inflateFailure(const char* why) {
    return Status::corrupt(QString(), -1, QStringLiteral("deflate data: %1").arg(QLatin1StringView(why)));
}
}  // namespace

Result<std::vector<std::byte>> inflateRaw(std::span<const std::byte> input, uint64_t expectedSize, uint64_t maxOutput) {
    if (expectedSize > maxOutput) return inflateFailure("the declared size is beyond the allowed inflate ratio");
    z_stream zs{};
    // Negative window bits select raw deflate: no zlib header is expected and no checksum is
    // verified, so ZipArchive::read compares the CRC itself.
    if (inflateInit2(&zs, -MAX_WBITS) != Z_OK) return inflateFailure("zlib could not start");
    std::vector<std::byte> out;
    // Grow towards the declared size, never past maxOutput: a lying header costs at most the
    // bound, and a truthful one a single allocation.
    out.resize(size_t(std::min<uint64_t>(expectedSize + 1, maxOutput + 1)));
    size_t produced = 0;
    size_t consumed = 0;
    int rc = Z_OK;
    while (rc != Z_STREAM_END) {
        if (produced == out.size()) {
            // A full buffer of maxOutput + 1 bytes proves the data is over the limit, and the
            // check after the loop turns this break into a failure. With expectedSize 100 and
            // maxOutput 10000 the buffer grows from 101 to 4298 to 10001 bytes.
            if (out.size() > maxOutput) break;
            out.resize(size_t(std::min<uint64_t>(uint64_t(out.size()) * 2 + 4096, maxOutput + 1)));
        }
        const size_t inChunk = std::min(kChunk, input.size() - consumed);
        const size_t outChunk = std::min(kChunk, out.size() - produced);
        zs.next_in = reinterpret_cast<Bytef*>(const_cast<std::byte*>(input.data() + consumed));
        zs.avail_in = uInt(inChunk);
        zs.next_out = reinterpret_cast<Bytef*>(out.data() + produced);
        zs.avail_out = uInt(outChunk);
        rc = inflate(&zs, Z_NO_FLUSH);
        consumed += inChunk - zs.avail_in;
        produced += outChunk - zs.avail_out;
        if (rc == Z_STREAM_END) break;
        // The output always has room here, so no progress with all input consumed can only mean
        // that the stream is cut short. Without this exit the loop would never end.
        if (rc == Z_BUF_ERROR && zs.avail_in == 0 && consumed == input.size()) {
            inflateEnd(&zs);
            return inflateFailure("the stream ends before its last block");
        }
        if (rc != Z_OK && rc != Z_BUF_ERROR) {
            inflateEnd(&zs);
            return inflateFailure(zs.msg ? zs.msg : "invalid stream");
        }
    }
    inflateEnd(&zs);
    if (produced > maxOutput) return inflateFailure("the data inflates beyond the allowed ratio");
    // Drops the spare room, at least the one extra byte when the declared size was true.
    out.resize(produced);
    return out;
}

std::vector<std::byte> deflateRaw(std::span<const std::byte> input) {
    z_stream zs{};
    deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    std::vector<std::byte> out;
    size_t consumed = 0;
    int rc = Z_OK;
    while (rc != Z_STREAM_END) {
        const size_t inChunk = std::min(kChunk, input.size() - consumed);
        // True in the first round for input of up to 1 GiB, empty input included, so Z_FINISH is
        // always reached and the stream gets its final block.
        const bool last = consumed + inChunk == input.size();
        const size_t before = out.size();
        out.resize(before + std::max<size_t>(deflateBound(&zs, uLong(inChunk)), 64));
        zs.next_in = reinterpret_cast<Bytef*>(const_cast<std::byte*>(input.data() + consumed));
        zs.avail_in = uInt(inChunk);
        zs.next_out = reinterpret_cast<Bytef*>(out.data() + before);
        zs.avail_out = uInt(out.size() - before);
        rc = deflate(&zs, last ? Z_FINISH : Z_NO_FLUSH);
        consumed += inChunk - zs.avail_in;
        // Trims to what was written, so that the next round appends directly after it.
        out.resize(out.size() - zs.avail_out);
    }
    deflateEnd(&zs);
    return out;
}

uint32_t crc32Of(std::span<const std::byte> data) {
    uLong crc = crc32(0, nullptr, 0);
    // The running CRC is passed from chunk to chunk, giving the same result as one call over all
    // the data. Empty data skips the loop and yields 0.
    for (size_t at = 0; at < data.size(); at += kChunk) {
        const size_t n = std::min(kChunk, data.size() - at);
        crc = crc32(crc, reinterpret_cast<const Bytef*>(data.data() + at), uInt(n));
    }
    return uint32_t(crc);
}

}  // namespace pagrin::engine::zip
