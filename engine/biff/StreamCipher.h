#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/Status.h"

namespace pagrin::engine::biff {

// The password the spreadsheet application encrypts with when a workbook is protected (its
// structure, or write access) without a password to open. It is a published constant of the
// file format, not a secret: such a workbook opens without asking, and so must it here.
inline constexpr char16_t kDefaultPassword[] = u"VelvetSweatshop";

enum class EncryptionMethod { XorObfuscation, Rc4, Rc4CryptoApi };

// The encryption a FILEPASS record announces, with the keys derived from the default password.
// Everything after the FILEPASS record is encrypted except record headers, the data of a few
// records (BOF, FILEPASS, USREXCL, FILELOCK, INTERFACEHDR, RRDINFO, RRDHEAD) and the first four
// bytes (the substream position) of each BOUNDSHEET. docs/formats/encryption.md has the rules.
class StreamCipher {
public:
    // Reads a FILEPASS record's data. Fails with Encrypted when the method is not one we know or
    // the workbook has a password of its own (the default password does not verify), with
    // Corrupt when the record is too short for what it announces.
    // `start` is the offset in the stream just after the FILEPASS record.
    static Result<StreamCipher> forDefaultPassword(std::span<const std::byte> filePassData, size_t start);
    // The same for an Excel 5.0/95 stream, whose FILEPASS knows XOR obfuscation only and holds
    // no type field: the key and the password verifier.
    static Result<StreamCipher> forDefaultPasswordBiff5(std::span<const std::byte> filePassData, size_t start);

    EncryptionMethod method() const { return m_method; }
    // The FILEPASS record data this cipher was read from; a writer keeps it as it is.
    const std::vector<std::byte>& filePassData() const { return m_filePass; }

    // Where the encrypted records begin: just after the FILEPASS record.
    size_t start() const { return m_start; }

    // Decrypts (encrypts) in place the records of the whole workbook `stream` that begin at
    // start() or later, up to its end or the first record that would run past it. The keys
    // depend on each byte's offset in the stream, so a writer encrypts the stream it built
    // whole, with the FILEPASS record at the same place.
    void decrypt(std::span<std::byte> stream) const { transform(stream, false); }
    void encrypt(std::span<std::byte> stream) const { transform(stream, true); }

private:
    StreamCipher() = default;
    static Result<StreamCipher> xorCipher(std::span<const std::byte> filePassData, size_t start, uint16_t verification);
    void transform(std::span<std::byte> stream, bool encrypting) const;
    std::vector<uint8_t> blockKey(uint32_t block) const;

    EncryptionMethod m_method = EncryptionMethod::Rc4;
    std::vector<std::byte> m_filePass;
    size_t m_start = 0;
    std::vector<uint8_t> m_hash;          // RC4: truncated MD5 hash; CryptoAPI: SHA-1 of salt and password
    size_t m_keyBytes = 16;               // CryptoAPI: key length; 5 (40 bits) is padded to 16 with zeros
    std::array<uint8_t, 16> m_xorArray{};  // XOR obfuscation
};

// Looks for FILEPASS among the records of the globals substream at the start of `stream` (record
// headers are never encrypted). Without one, returns nothing and leaves the stream as it is.
// With one, decrypts the stream in place with the default password and returns the cipher;
// fails as forDefaultPassword() does, the stream then left as it was.
// `biff5`: the stream is an Excel 5.0/95 "Book" stream (forDefaultPasswordBiff5).
Result<std::optional<StreamCipher>> decryptWorkbookStream(std::span<std::byte> stream, bool biff5 = false);

}  // namespace pagrin::engine::biff
