// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ooxml/Color.h"

#include <algorithm>
#include <cmath>

namespace pagrin::engine::ooxml {

namespace {
// §18.8.27, indexedColors default: 0-7 repeat 8-15.
constexpr uint32_t kPalette[64] = {
    0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF,
    0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF,
    0x800000, 0x008000, 0x000080, 0x808000, 0x800080, 0x008080, 0xC0C0C0, 0x808080,
    0x9999FF, 0x993366, 0xFFFFCC, 0xCCFFFF, 0x660066, 0xFF8080, 0x0066CC, 0xCCCCFF,
    0x000080, 0xFF00FF, 0xFFFF00, 0x00FFFF, 0x800080, 0x800000, 0x008080, 0x0000FF,
    0x00CCFF, 0xCCFFFF, 0xCCFFCC, 0xFFFF99, 0x99CCFF, 0xFF99CC, 0xCC99FF, 0xFFCC99,
    0x3366FF, 0x33CCCC, 0x99CC00, 0xFFCC00, 0xFF9900, 0xFF6600, 0x666699, 0x969696,
    0x003366, 0x339966, 0x003300, 0x333300, 0x993300, 0x993366, 0x333399, 0x333333,
};

// HLS on a 0..1 scale, as the tint rule works on it.
struct Hls {
    double h, l, s;
};

Hls toHls(uint32_t rgb) {
    const double r = ((rgb >> 16) & 0xFF) / 255.0, g = ((rgb >> 8) & 0xFF) / 255.0, b = (rgb & 0xFF) / 255.0;
    const double mx = std::max({r, g, b}), mn = std::min({r, g, b});
    Hls out{0, (mx + mn) / 2, 0};
    if (mx == mn) return out;
    const double d = mx - mn;
    out.s = out.l <= 0.5 ? d / (mx + mn) : d / (2 - mx - mn);
    double h = mx == r ? (g - b) / d : mx == g ? 2 + (b - r) / d : 4 + (r - g) / d;
    h /= 6;
    if (h < 0) h += 1;
    out.h = h;
    return out;
}

double hueToRgb(double p, double q, double t) {
    if (t < 0) t += 1;
    if (t > 1) t -= 1;
    if (t < 1.0 / 6) return p + (q - p) * 6 * t;
    if (t < 0.5) return q;
    if (t < 2.0 / 3) return p + (q - p) * (2.0 / 3 - t) * 6;
    return p;
}

uint32_t fromHls(const Hls& c) {
    double r = c.l, g = c.l, b = c.l;
    if (c.s > 0) {
        const double q = c.l < 0.5 ? c.l * (1 + c.s) : c.l + c.s - c.l * c.s;
        const double p = 2 * c.l - q;
        r = hueToRgb(p, q, c.h + 1.0 / 3);
        g = hueToRgb(p, q, c.h);
        b = hueToRgb(p, q, c.h - 1.0 / 3);
    }
    auto byte = [](double v) { return uint32_t(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
    return (byte(r) << 16) | (byte(g) << 8) | byte(b);
}
}  // namespace

std::span<const uint32_t> defaultIndexedPalette() { return kPalette; }

uint32_t applyTint(uint32_t rgb, double tint) {
    if (tint == 0) return rgb & 0xFFFFFF;
    Hls c = toHls(rgb);
    // §18.8.19: darken towards black by L * (1 + tint), lighten towards white by L * (1 - tint) + (1 - (1 - tint)).
    c.l = tint < 0 ? c.l * (1 + tint) : c.l * (1 - tint) + tint;
    return fromHls(c);
}

uint32_t modulateLuminance(uint32_t rgb, double mod, double off) {
    Hls c = toHls(rgb);
    c.l = std::clamp(c.l * mod + off, 0.0, 1.0);
    return fromHls(c);
}

std::optional<uint32_t> resolveColor(const Color& color, const ThemeColors* theme, std::span<const uint32_t> indexed) {
    uint32_t rgb = 0;
    switch (color.kind) {
        case Color::Kind::None:
        case Color::Kind::Auto:
            return std::nullopt;
        case Color::Kind::Rgb:
            rgb = color.argb & 0xFFFFFF;
            break;
        case Color::Kind::Indexed: {
            const auto palette = indexed.empty() ? defaultIndexedPalette() : indexed;
            if (color.index >= palette.size()) return std::nullopt;
            rgb = palette[color.index];
            break;
        }
        case Color::Kind::Theme: {
            if (!theme || color.index >= 12) return std::nullopt;
            static constexpr uint32_t swap[4] = {1, 0, 3, 2};
            rgb = (*theme)[color.index < 4 ? swap[color.index] : color.index];
            break;
        }
    }
    return applyTint(rgb, color.tint);
}

}  // namespace pagrin::engine::ooxml
