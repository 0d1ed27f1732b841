#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace pagrin::engine {

// The colours a workbook's colour indexes stand for, as 0xRRGGBB values. Indexes 0..7 are
// fixed (black, white, red, green, blue, yellow, magenta, cyan); 8..63 are the 56 colours of
// the workbook's PALETTE record, or the application's default palette when it has none;
// 64 and 0x7FFF (window text, a font's automatic colour) are black, 65 (window background)
// white; every other index reads as black, the automatic colour.
class Palette {
public:
    static constexpr int kFirstCustom = 8;
    static constexpr int kCustomCount = 56;

    Palette();

    // Sets indexes 8, 9, ... from a PALETTE record's colours; those past 63 are ignored.
    void setColors(std::span<const uint32_t> rgb);
    uint32_t rgb(uint16_t index) const;

    // Formats that state colours as RGB values (.xlsx) give each one an index of its own from
    // kFirstDirect on; the same colour gets the same index.
    static constexpr uint16_t kFirstDirect = 0x8000;
    uint16_t indexOf(uint32_t rgb);

private:
    std::array<uint32_t, kFirstCustom + kCustomCount> m_colors{};
    std::vector<uint32_t> m_direct;
};

}  // namespace pagrin::engine
