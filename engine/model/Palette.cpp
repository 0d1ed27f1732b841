// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/model/Palette.h"

#include <algorithm>

#include "engine/style/CellStyle.h"

namespace pagrin::engine {

namespace {
// The application's default colours for indexes 8..63 (BIFF8).
constexpr uint32_t kDefaultColors[Palette::kCustomCount] = {
    0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF,  // 8
    0x800000, 0x008000, 0x000080, 0x808000, 0x800080, 0x008080, 0xC0C0C0, 0x808080,  // 16
    0x9999FF, 0x993366, 0xFFFFCC, 0xCCFFFF, 0x660066, 0xFF8080, 0x0066CC, 0xCCCCFF,  // 24
    0x000080, 0xFF00FF, 0xFFFF00, 0x00FFFF, 0x800080, 0x800000, 0x008080, 0x0000FF,  // 32
    0x00CCFF, 0xCCFFFF, 0xCCFFCC, 0xFFFF99, 0x99CCFF, 0xFF99CC, 0xCC99FF, 0xFFCC99,  // 40
    0x3366FF, 0x33CCCC, 0x99CC00, 0xFFCC00, 0xFF9900, 0xFF6600, 0x666699, 0x969696,  // 48
    0x003366, 0x339966, 0x003300, 0x333300, 0x993300, 0x993366, 0x333399, 0x333333,  // 56
};
constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kWhite = 0xFFFFFF;
}  // namespace

Palette::Palette() {
    // The eight fixed colours are the first eight of the default palette.
    std::copy_n(kDefaultColors, kFirstCustom, m_colors.begin());
    std::copy_n(kDefaultColors, kCustomCount, m_colors.begin() + kFirstCustom);
}

void Palette::setColors(std::span<const uint32_t> rgb) {
    const size_t n = std::min<size_t>(rgb.size(), kCustomCount);
    for (size_t i = 0; i < n; ++i) m_colors[kFirstCustom + i] = rgb[i] & 0xFFFFFF;
}

uint16_t Palette::indexOf(uint32_t rgb) {
    rgb &= 0xFFFFFF;
    const auto found = std::find(m_direct.begin(), m_direct.end(), rgb);
    if (found != m_direct.end()) return uint16_t(kFirstDirect + (found - m_direct.begin()));
    // Past 0x7FFF direct colours, a file with more distinct ones than that, reuse the last.
    if (m_direct.size() >= 0x7FFF) return uint16_t(kFirstDirect + m_direct.size() - 1);
    m_direct.push_back(rgb);
    return uint16_t(kFirstDirect + m_direct.size() - 1);
}

uint32_t Palette::rgb(uint16_t index) const {
    if (index < m_colors.size()) return m_colors[index];
    if (index >= kFirstDirect && size_t(index - kFirstDirect) < m_direct.size()) return m_direct[index - kFirstDirect];
    if (index == kColorSystemBackground) return kWhite;
    return kBlack;
}

}  // namespace pagrin::engine
