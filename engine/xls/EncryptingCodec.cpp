// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/xls/EncryptingCodec.h"

#include <algorithm>

#include "engine/biff/RecordIds.h"

namespace pagrin::engine {

// Compares the bytes just before the cipher's start with the FILEPASS data the cipher holds, and
// only on a match encrypts the buffer in place and returns it.
Result<std::vector<std::byte>> EncryptingCodec::encode(std::vector<std::byte> plain) const {
    const auto& filePass = m_cipher.filePassData();
    // The record ends where encryption starts: with start 100 and 54 data bytes, its header lies
    // at 42.
    const size_t header = m_cipher.start() - filePass.size() - biff::kRecordHeaderSize;
    const auto u16At = [&plain](size_t at) {
        return uint16_t(std::to_integer<uint16_t>(plain[at]) | std::to_integer<uint16_t>(plain[at + 1]) << 8);
    };
    // The two size tests must come first: they keep the unsigned `header` from having wrapped and
    // the reads below inside `plain`.
    const bool inPlace = m_cipher.start() <= plain.size() && m_cipher.start() >= filePass.size() + 4 &&
                         static_cast<biff::RecordId>(u16At(header)) == biff::RecordId::FilePass &&
                         u16At(header + 2) == filePass.size() &&
                         std::equal(filePass.begin(), filePass.end(), plain.begin() + ptrdiff_t(header + 4));
    if (!inPlace)
        return Status::corrupt(QStringLiteral("Workbook"), int64_t(header),
                               QStringLiteral("FILEPASS is not where the workbook had it"));
    m_cipher.encrypt(plain);
    return plain;
}

}  // namespace pagrin::engine
