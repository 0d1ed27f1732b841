// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/biff/StreamCipher.h"

#include <QCryptographicHash>
#include <algorithm>

#include "engine/biff/RecordIds.h"
#include "engine/core/ByteCursor.h"

namespace pagrin::engine::biff {

namespace {
constexpr size_t kBlockSize = 1024;  // RC4 takes a fresh key every 1024 bytes of the stream
constexpr uint16_t kTypeXor = 0x0000;
constexpr uint16_t kTypeRc4 = 0x0001;
constexpr uint32_t kAlgRc4 = 0x6801;
constexpr uint32_t kAlgSha1 = 0x8004;

// Record data the encryption leaves plain (the headers of all records stay plain too).
bool isPlainRecord(uint16_t id) {
    switch (id) {
        case 0x0809:  // BOF
        case 0x002F:  // FILEPASS
        case 0x0194:  // USREXCL
        case 0x0195:  // FILELOCK
        case 0x00E1:  // INTERFACEHDR
        case 0x0138:  // RRDINFO
        case 0x0196:  // RRDHEAD
            return true;
        default:
            return false;
    }
}

QByteArray passwordUtf16() {
    QByteArray bytes;
    for (const char16_t* c = kDefaultPassword; *c; ++c) {
        bytes.append(char(*c & 0xFF));
        bytes.append(char(*c >> 8));
    }
    return bytes;
}

QByteArray passwordBytes() {  // XOR obfuscation takes one byte per character
    QByteArray bytes;
    for (const char16_t* c = kDefaultPassword; *c; ++c) bytes.append(char(*c & 0xFF));
    return bytes;
}

QByteArray le32(uint32_t v) {
    const char b[4] = {char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF), char(v >> 24)};
    return QByteArray(b, 4);
}

QByteArray asBytes(std::span<const std::byte> s) { return QByteArray(reinterpret_cast<const char*>(s.data()), s.size()); }

class Rc4 {
public:
    explicit Rc4(std::span<const uint8_t> key) {
        for (int i = 0; i < 256; ++i) m_s[i] = uint8_t(i);
        uint8_t j = 0;
        for (int i = 0; i < 256; ++i) {
            j = uint8_t(j + m_s[i] + key[i % key.size()]);
            std::swap(m_s[i], m_s[j]);
        }
    }
    uint8_t next() {
        m_i = uint8_t(m_i + 1);
        m_j = uint8_t(m_j + m_s[m_i]);
        std::swap(m_s[m_i], m_s[m_j]);
        return m_s[uint8_t(m_s[m_i] + m_s[m_j])];
    }

private:
    std::array<uint8_t, 256> m_s{};
    uint8_t m_i = 0;
    uint8_t m_j = 0;
};

std::vector<uint8_t> toVector(const QByteArray& a) { return {a.begin(), a.end()}; }

// [MS-OFFCRYPTO] "Binary Document Password Verifier Derivation Method 1".
uint16_t xorVerifier(const QByteArray& password) {
    uint16_t verifier = 0;
    QByteArray bytes = char(password.size()) + password;
    for (qsizetype i = bytes.size() - 1; i >= 0; --i) {
        const uint16_t carry = (verifier & 0x4000) ? 1 : 0;
        verifier = uint16_t(((verifier << 1) & 0x7FFF) | carry) ^ uint8_t(bytes[i]);
    }
    return verifier ^ 0xCE4B;
}

// [MS-OFFCRYPTO] "Binary Document XOR Array Initialization Method 1".
constexpr uint8_t kPad[15] = {0xBB, 0xFF, 0xFF, 0xBA, 0xFF, 0xFF, 0xB9, 0x80, 0x00, 0xBE, 0x0F, 0x00, 0xBF, 0x0F, 0x00};
constexpr uint16_t kInitialCode[15] = {0xE1F0, 0x1D0F, 0xCC9C, 0x84C0, 0x110C, 0x0E10, 0xF1CE, 0x313E,
                                       0x1872, 0xE139, 0xD40F, 0x84F9, 0x280C, 0xA96A, 0x4EC3};
constexpr uint16_t kXorMatrix[105] = {
    0xAEFC, 0x4DD9, 0x9BB2, 0x2745, 0x4E8A, 0x9D14, 0x2A09, 0x7B61, 0xF6C2, 0xFDA5, 0xEB6B, 0xC6F7, 0x9DCF, 0x2BBF,
    0x4563, 0x8AC6, 0x05AD, 0x0B5A, 0x16B4, 0x2D68, 0x5AD0, 0x0375, 0x06EA, 0x0DD4, 0x1BA8, 0x3750, 0x6EA0, 0xDD40,
    0xD849, 0xA0B3, 0x5147, 0xA28E, 0x553D, 0xAA7A, 0x44D5, 0x6F45, 0xDE8A, 0xAD35, 0x4A4B, 0x9496, 0x390D, 0x721A,
    0xEB23, 0xC667, 0x9CEF, 0x29FF, 0x53FE, 0xA7FC, 0x5FD9, 0x47D3, 0x8FA6, 0x0F6D, 0x1EDA, 0x3DB4, 0x7B68, 0xF6D0,
    0xB861, 0x60E3, 0xC1C6, 0x93AD, 0x377B, 0x6EF6, 0xDDEC, 0x45A0, 0x8B40, 0x06A1, 0x0D42, 0x1A84, 0x3508, 0x6A10,
    0xAA51, 0x4483, 0x8906, 0x022D, 0x045A, 0x08B4, 0x1168, 0x76B4, 0xED68, 0xCAF1, 0x85C3, 0x1BA7, 0x374E, 0x6E9C,
    0x3730, 0x6E60, 0xDCC0, 0xA9A1, 0x4363, 0x86C6, 0x1DAD, 0x3331, 0x6662, 0xCCC4, 0x89A9, 0x0373, 0x06E6, 0x0DCC,
    0x1021, 0x2042, 0x4084, 0x8108, 0x1231, 0x2462, 0x48C4};

uint16_t xorKey(const QByteArray& password) {
    uint16_t key = kInitialCode[password.size() - 1];
    int element = 0x68;
    for (qsizetype i = password.size() - 1; i >= 0; --i) {
        uint8_t c = uint8_t(password[i]);
        for (int bit = 0; bit < 7; ++bit, --element) {
            if (c & 0x40) key ^= kXorMatrix[element];
            c = uint8_t(c << 1);
        }
    }
    return key;
}

std::array<uint8_t, 16> xorArray(const QByteArray& password) {
    const uint16_t key = xorKey(password);
    const uint8_t high = uint8_t(key >> 8);
    const uint8_t low = uint8_t(key & 0xFF);
    const auto xorRor = [](uint8_t a, uint8_t b) {
        const uint8_t v = a ^ b;
        return uint8_t((v >> 1) | (v << 7));
    };
    std::array<uint8_t, 16> out{};
    qsizetype index = password.size();
    if (index % 2 == 1) {
        out[index] = xorRor(kPad[0], high);
        --index;
        out[index] = xorRor(uint8_t(password.back()), low);
    }
    while (index > 0) {
        --index;
        out[index] = xorRor(uint8_t(password[index]), high);
        --index;
        out[index] = xorRor(uint8_t(password[index]), low);
    }
    index = 15;
    for (qsizetype pad = 15 - password.size(); pad > 0;) {
        out[index--] = xorRor(kPad[pad--], high);
        out[index--] = xorRor(kPad[pad--], low);
    }
    return out;
}

uint16_t u16At(std::span<const std::byte> bytes, size_t at) {
    return uint16_t(std::to_integer<uint16_t>(bytes[at]) | std::to_integer<uint16_t>(bytes[at + 1]) << 8);
}

Status wrongPassword() {
    return Status::failure(StatusCode::Encrypted, QStringLiteral("FILEPASS: not the default password"));
}
Status unknownMethod() { return Status::failure(StatusCode::Encrypted, QStringLiteral("FILEPASS: unknown method")); }
Status tooShort() { return Status::corrupt(QStringLiteral("Workbook"), -1, QStringLiteral("FILEPASS too short")); }
}  // namespace

Result<StreamCipher> StreamCipher::forDefaultPassword(std::span<const std::byte> data, size_t start) {
    StreamCipher cipher;
    cipher.m_start = start;
    cipher.m_filePass.assign(data.begin(), data.end());
    ByteCursor in(data);
    const uint16_t type = in.readU16();
    if (!in.ok()) return tooShort();

    if (type == kTypeXor) {
        in.readU16();  // key: derived from the password again
        const uint16_t verification = in.readU16();
        if (!in.ok()) return tooShort();
        return xorCipher(data, start, verification);
    }
    if (type != kTypeRc4) return unknownMethod();

    const uint16_t major = in.readU16();
    const uint16_t minor = in.readU16();
    if (!in.ok()) return tooShort();
    QByteArray salt, verifier, verifierHash;
    if (major == 1 && minor == 1) {
        salt = asBytes(in.readBytes(16));
        verifier = asBytes(in.readBytes(16));
        verifierHash = asBytes(in.readBytes(16));
        if (!in.ok()) return tooShort();
        cipher.m_method = EncryptionMethod::Rc4;
        const QByteArray h0 = QCryptographicHash::hash(passwordUtf16(), QCryptographicHash::Md5).left(5);
        cipher.m_hash = toVector(QCryptographicHash::hash((h0 + salt).repeated(16), QCryptographicHash::Md5).left(5));
    } else if (major >= 2 && major <= 4 && minor == 2) {
        in.readU32();  // a copy of the header's flags
        const uint32_t headerSize = in.readU32();
        auto header = in.readBytes(headerSize);
        if (!in.ok()) return tooShort();
        ByteCursor h(header);
        h.skip(8);  // flags, size of extra data
        const uint32_t algorithm = h.readU32();
        const uint32_t hashAlgorithm = h.readU32();
        uint32_t keyBits = h.readU32();
        if (!h.ok()) return tooShort();
        if ((algorithm != 0 && algorithm != kAlgRc4) || (hashAlgorithm != 0 && hashAlgorithm != kAlgSha1))
            return unknownMethod();
        if (keyBits == 0) keyBits = 40;
        if (keyBits < 40 || keyBits > 128 || keyBits % 8 != 0) return unknownMethod();
        const uint32_t saltSize = in.readU32();
        salt = asBytes(in.readBytes(saltSize));
        verifier = asBytes(in.readBytes(16));
        const uint32_t hashSize = in.readU32();
        verifierHash = asBytes(in.readBytes(hashSize));
        if (!in.ok()) return tooShort();
        if (hashSize != 20) return unknownMethod();
        cipher.m_method = EncryptionMethod::Rc4CryptoApi;
        cipher.m_keyBytes = keyBits / 8;
        cipher.m_hash = toVector(QCryptographicHash::hash(salt + passwordUtf16(), QCryptographicHash::Sha1));
    } else {
        return unknownMethod();
    }

    // The verifier and its hash are encrypted one after the other with the key of block 0.
    const auto key = cipher.blockKey(0);
    Rc4 rc4(key);
    for (auto& b : verifier) b = char(uint8_t(b) ^ rc4.next());
    for (auto& b : verifierHash) b = char(uint8_t(b) ^ rc4.next());
    const auto algorithm =
        cipher.m_method == EncryptionMethod::Rc4 ? QCryptographicHash::Md5 : QCryptographicHash::Sha1;
    if (QCryptographicHash::hash(verifier, algorithm) != verifierHash) return wrongPassword();
    return cipher;
}

Result<StreamCipher> StreamCipher::forDefaultPasswordBiff5(std::span<const std::byte> data, size_t start) {
    ByteCursor in(data);
    in.readU16();  // key: derived from the password again
    const uint16_t verification = in.readU16();
    if (!in.ok()) return tooShort();
    return xorCipher(data, start, verification);
}

Result<StreamCipher> StreamCipher::xorCipher(std::span<const std::byte> data, size_t start, uint16_t verification) {
    if (verification != xorVerifier(passwordBytes())) return wrongPassword();
    StreamCipher cipher;
    cipher.m_start = start;
    cipher.m_filePass.assign(data.begin(), data.end());
    cipher.m_method = EncryptionMethod::XorObfuscation;
    cipher.m_xorArray = xorArray(passwordBytes());
    return cipher;
}

std::vector<uint8_t> StreamCipher::blockKey(uint32_t block) const {
    QByteArray input(reinterpret_cast<const char*>(m_hash.data()), qsizetype(m_hash.size()));
    input += le32(block);
    if (m_method == EncryptionMethod::Rc4) return toVector(QCryptographicHash::hash(input, QCryptographicHash::Md5));
    auto key = toVector(QCryptographicHash::hash(input, QCryptographicHash::Sha1).left(qsizetype(m_keyBytes)));
    if (m_keyBytes == 5) key.resize(16, 0);  // a 40-bit key is padded to 128 bits
    return key;
}

void StreamCipher::transform(std::span<std::byte> stream, bool encrypting) const {
    // The RC4 key stream of the current 1024-byte block, made once per block.
    std::array<uint8_t, kBlockSize> keyStream{};
    size_t cachedBlock = SIZE_MAX;
    const auto rc4At = [&](size_t pos) {
        const size_t block = pos / kBlockSize;
        if (block != cachedBlock) {
            Rc4 rc4(blockKey(uint32_t(block)));
            for (auto& k : keyStream) k = rc4.next();
            cachedBlock = block;
        }
        return keyStream[pos % kBlockSize];
    };

    size_t pos = m_start;
    while (pos <= stream.size() && stream.size() - pos >= kRecordHeaderSize) {
        const uint16_t id = u16At(stream, pos);
        const size_t size = u16At(stream, pos + 2);
        const size_t dataStart = pos + kRecordHeaderSize;
        const size_t end = dataStart + size;
        if (end > stream.size()) break;
        if (!isPlainRecord(id)) {
            // BOUNDSHEET keeps its substream position plain, so a reader finds the sheets first.
            const size_t from = std::min(end, dataStart + (static_cast<RecordId>(id) == RecordId::BoundSheet ? 4 : 0));
            if (m_method == EncryptionMethod::XorObfuscation) {
                size_t index = (dataStart + size) & 0x0F;
                for (size_t i = dataStart; i < end; ++i, index = (index + 1) & 0x0F) {
                    if (i < from) continue;
                    const uint8_t v = std::to_integer<uint8_t>(stream[i]);
                    if (encrypting) {
                        stream[i] = std::byte(uint8_t((v << 5) | (v >> 3)) ^ m_xorArray[index]);
                    } else {
                        const uint8_t x = v ^ m_xorArray[index];
                        stream[i] = std::byte(uint8_t((x >> 5) | (x << 3)));
                    }
                }
            } else {
                for (size_t i = from; i < end; ++i) stream[i] ^= std::byte(rc4At(i));
            }
        }
        pos = end;
    }
}

Result<std::optional<StreamCipher>> decryptWorkbookStream(std::span<std::byte> stream, bool biff5) {
    size_t pos = 0;
    while (pos <= stream.size() && stream.size() - pos >= kRecordHeaderSize) {
        const auto id = static_cast<RecordId>(u16At(stream, pos));
        const size_t end = pos + kRecordHeaderSize + u16At(stream, pos + 2);
        if (end > stream.size() || id == RecordId::Eof) break;
        if (id == RecordId::FilePass) {
            const auto data = stream.subspan(pos + kRecordHeaderSize, end - pos - kRecordHeaderSize);
            auto cipher = biff5 ? StreamCipher::forDefaultPasswordBiff5(data, end)
                                : StreamCipher::forDefaultPassword(data, end);
            if (!cipher) return cipher.status().setRecord(uint16_t(id), int64_t(pos));
            cipher->decrypt(stream);
            return std::optional<StreamCipher>(std::move(cipher.value()));
        }
        pos = end;
    }
    return std::optional<StreamCipher>();
}

}  // namespace pagrin::engine::biff
