#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <cstddef>
#include <cstdint>
#include <span>

namespace pagrin::engine::ooxml {

enum class FileFormat : uint8_t {
    Unknown,
    Xls,                // a compound file without an encrypted package (BIFF, or something else OLE2)
    EncryptedOoxml,     // a compound file with EncryptionInfo and EncryptedPackage (MS-OFFCRYPTO)
    Xlsx,               // a package whose main part is an XML workbook (.xlsx, .xlsm, .xltx, .xltm)
    Xlsb,               // a package whose main part is xl/workbook.bin
    Ods,                // an OpenDocument spreadsheet (mimetype entry)
    OtherZip,           // a ZIP archive that is none of these (a .docx, a damaged package)
};

// Recognises the container from its bytes (signature, then what the archive or compound file
// holds). Never fails: damaged or foreign bytes give Unknown or OtherZip.
FileFormat probeFormat(std::span<const std::byte> bytes);

}  // namespace pagrin::engine::ooxml
