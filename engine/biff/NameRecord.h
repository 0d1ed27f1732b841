#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QString>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/CellRange.h"

namespace pagrin::engine::biff {

// Codes of the built-in names we read.
inline constexpr uint8_t kBuiltinPrintArea = 0x06;
inline constexpr uint8_t kBuiltinPrintTitles = 0x07;

// A NAME record: a defined name and, when its formula is a plain list of references, the
// rectangles it covers.
struct DefinedName {
    bool builtin = false;
    uint8_t builtinCode = 0;  // when builtin: kBuiltinPrintArea, kBuiltinPrintTitles, ...
    QString name;             // when not builtin
    uint16_t sheetIndex = 0;  // 1-based BOUNDSHEET index of the sheet the name belongs to; 0 = workbook
    bool hidden = false;
    // The references of the formula. Empty, with `onlyReferences` false, when the formula
    // holds anything but 3-D references joined by union (those names are kept, not decoded).
    std::vector<CellRange> ranges;
    bool onlyReferences = false;
};
std::optional<DefinedName> decodeName(std::span<const std::byte> data);

// Decodes a name formula made of ptgRef3d / ptgArea3d tokens, joined by ptgUnion and wrapped
// in ptgMemFunc. Returns nothing for any other token.
std::optional<std::vector<CellRange>> decodeReferenceList(std::span<const std::byte> formula);

}  // namespace pagrin::engine::biff
