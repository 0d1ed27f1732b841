// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/cfb/DirectoryEntry.h"

#include "engine/core/ByteCursor.h"

namespace pagrin::engine::cfb {

DirectoryEntry DirectoryEntry::parse(std::span<const std::byte> bytes, uint16_t majorVersion) {
    DirectoryEntry e;
    ByteCursor in(bytes);
    char16_t name[32];
    for (auto& c : name) c = in.readU16();
    const uint16_t nameBytes = in.readU16();
    const uint8_t type = in.readU8();
    in.readU8();  // red-black colour: irrelevant for lookup
    e.leftSibling = in.readU32();
    e.rightSibling = in.readU32();
    e.child = in.readU32();
    in.skip(16 + 4 + 8 + 8);  // CLSID, state bits, creation and modification times
    e.startSector = in.readU32();
    e.size = in.readU64();
    if (majorVersion == 3) e.size &= 0xFFFFFFFFu;  // version 3 writers may leave garbage in the high half

    const bool knownType = type == 1 || type == 2 || type == 5;
    if (!in.ok() || !knownType || nameBytes > 64 || nameBytes % 2 != 0) return DirectoryEntry{};
    e.type = static_cast<EntryType>(type);
    // The length counts the terminating null character.
    const qsizetype chars = nameBytes == 0 ? 0 : nameBytes / 2 - 1;
    e.name = QString::fromUtf16(name, chars);
    return e;
}

}  // namespace pagrin::engine::cfb
