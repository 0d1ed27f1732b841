// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/cfb/CfbHeader.h"

#include "engine/core/ByteCursor.h"

namespace pagrin::engine::cfb {

namespace {
constexpr uint8_t kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
constexpr uint16_t kByteOrderMark = 0xFFFE;

Status corrupt(int64_t offset, const char* what) { return Status::corrupt({}, offset, QString::fromLatin1(what)); }
}  // namespace

bool CfbHeader::hasSignature(std::span<const std::byte> bytes) {
    if (bytes.size() < sizeof kSignature) return false;
    for (size_t i = 0; i < sizeof kSignature; ++i)
        if (std::to_integer<uint8_t>(bytes[i]) != kSignature[i]) return false;
    return true;
}

Result<CfbHeader> CfbHeader::parse(std::span<const std::byte> bytes) {
    if (!hasSignature(bytes)) return Status::failure(StatusCode::NotCompoundFile, "no compound-file signature");
    if (bytes.size() < kHeaderSize) return corrupt(int64_t(bytes.size()), "header cut short");

    ByteCursor in(bytes.first(kHeaderSize));
    in.skip(8 + 16);  // signature, CLSID
    CfbHeader h;
    in.readU16();  // minor version: any value is accepted, as writers disagree on it
    h.majorVersion = in.readU16();
    const uint16_t byteOrder = in.readU16();
    h.sectorShift = in.readU16();
    h.miniSectorShift = in.readU16();
    in.skip(6);
    in.readU32();  // directory sector count: 0 in version 3, unreliable in version 4
    h.fatSectorCount = in.readU32();
    h.firstDirectorySector = in.readU32();
    in.readU32();  // transaction signature
    h.miniStreamCutoff = in.readU32();
    h.firstMiniFatSector = in.readU32();
    h.miniFatSectorCount = in.readU32();
    h.firstDifatSector = in.readU32();
    h.difatSectorCount = in.readU32();
    for (auto& entry : h.difat) entry = in.readU32();

    if (h.majorVersion != 3 && h.majorVersion != 4) return corrupt(26, "unknown major version");
    if (byteOrder != kByteOrderMark) return corrupt(28, "byte order mark is not FFFE");
    if ((h.majorVersion == 3 && h.sectorShift != 9) || (h.majorVersion == 4 && h.sectorShift != 12))
        return corrupt(30, "sector shift does not match the version");
    if (h.miniSectorShift != 6) return corrupt(32, "mini sector shift is not 6");
    if (h.miniStreamCutoff != 4096) return corrupt(56, "mini stream cutoff is not 4096");
    return h;
}

}  // namespace pagrin::engine::cfb
