#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QString>
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/cfb/CfbHeader.h"

namespace pagrin::engine::cfb {

enum class EntryType : uint8_t { Unused = 0, Storage = 1, Stream = 2, Root = 5 };

// One 128-byte directory entry: a stream or storage, a node of its parent's red-black tree.
struct DirectoryEntry {
    static constexpr size_t kSize = 128;

    QString name;
    EntryType type = EntryType::Unused;
    uint32_t leftSibling = kNoStream;
    uint32_t rightSibling = kNoStream;
    uint32_t child = kNoStream;
    uint32_t startSector = kEndOfChain;
    uint64_t size = 0;

    // Decodes one entry. An entry whose type is not one of the four known ones, or whose name
    // length is odd or longer than 64 bytes, decodes as Unused: readers skip such entries
    // rather than fail, as a damaged free entry must not hide the streams beside it.
    // `majorVersion` 3 files keep only the low 32 bits of the size.
    static DirectoryEntry parse(std::span<const std::byte> bytes, uint16_t majorVersion);
};

}  // namespace pagrin::engine::cfb
