#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/biff/StreamCipher.h"
#include "engine/xls/StreamCodec.h"

namespace pagrin::engine {

// Saves a workbook that came encrypted with the default password the way it came: the plain
// stream a save builds keeps the FILEPASS record where it was, and is encrypted whole with the
// same cipher (the keys depend on each byte's position, so after a splice the records that
// moved are encrypted where they now lie).
class EncryptingCodec : public StreamCodec {
public:
    explicit EncryptingCodec(biff::StreamCipher cipher) : m_cipher(std::move(cipher)) {}

    const biff::StreamCipher& cipher() const { return m_cipher; }
    // Fails with Corrupt when `plain` no longer holds the same FILEPASS record at the same place.
    Result<std::vector<std::byte>> encode(std::vector<std::byte> plain) const override;

private:
    biff::StreamCipher m_cipher;
};

}  // namespace pagrin::engine
