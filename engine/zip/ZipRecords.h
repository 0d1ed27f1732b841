#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <cstdint>

namespace pagrin::engine::zip {

// Signatures and fixed sizes of the ZIP records (PKWARE APPNOTE 6.3.x, §4.3).
inline constexpr uint32_t kLocalHeaderSig = 0x04034b50;      // local file header, 30 bytes + name + extra
inline constexpr uint32_t kCentralHeaderSig = 0x02014b50;    // central directory header, 46 bytes + ...
inline constexpr uint32_t kDataDescriptorSig = 0x08074b50;   // optional signature of a data descriptor
inline constexpr uint32_t kEndSig = 0x06054b50;              // end of central directory, 22 bytes + comment
inline constexpr uint32_t kZip64EndSig = 0x06064b50;         // ZIP64 end of central directory, 56 bytes
inline constexpr uint32_t kZip64LocatorSig = 0x07064b50;     // ZIP64 end of central directory locator, 20 bytes
inline constexpr uint16_t kZip64ExtraId = 0x0001;            // ZIP64 extended information extra field
inline constexpr uint32_t kLocalHeaderSize = 30;
inline constexpr uint32_t kCentralHeaderSize = 46;
inline constexpr uint32_t kEndSize = 22;
inline constexpr uint32_t kZip64EndSize = 56;
inline constexpr uint32_t kZip64LocatorSize = 20;
inline constexpr uint16_t kFlagEncrypted = 0x0001;           // general-purpose bit 0
inline constexpr uint16_t kFlagDataDescriptor = 0x0008;      // bit 3: sizes and CRC follow the data
inline constexpr uint16_t kFlagUtf8 = 0x0800;                // bit 11: name and comment in UTF-8
inline constexpr uint32_t kMax32 = 0xFFFFFFFF;               // a 32-bit field that defers to ZIP64
inline constexpr uint16_t kMax16 = 0xFFFF;

}  // namespace pagrin::engine::zip
