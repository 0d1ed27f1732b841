#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QString>
#include <cstddef>
#include <span>
#include <vector>

#include "engine/core/Status.h"
#include "engine/zip/ZipArchive.h"

namespace pagrin::engine::zip {

// New contents for one entry (a name not in the archive adds an entry at the end).
struct EntryReplacement {
    QString name;                  // as in the archive, no leading '/'
    std::vector<std::byte> data;   // uncompressed
};

// A new archive: `original` with the named entries' data replaced (deflated afresh, their local
// and central headers rebuilt with the new sizes and CRC, name, time stamp, flags other than
// the data-descriptor bit and extra fields kept), every other entry copied byte for byte
// (local header, compressed data and data descriptor) in its original order, the central
// directory rewritten with the new offsets, ZIP64 records kept where the original had them
// and added where the offsets need them. Pure: no I/O. Fails with Corrupt when a replacement
// names a directory entry or a name appears twice in `replacements`.
Result<std::vector<std::byte>> rewrite(const ZipArchive& original, std::span<const EntryReplacement> replacements);

}  // namespace pagrin::engine::zip
