#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace pagrin::engine::ooxml {

// A colour as SpreadsheetML writes it (CT_Color, ECMA-376 Part 1 §18.8.3).
struct Color {
    enum class Kind : uint8_t { None, Auto, Rgb, Indexed, Theme };
    Kind kind = Kind::None;
    uint32_t argb = 0;   // Rgb: 0xAARRGGBB
    uint32_t index = 0;  // Indexed: palette index; Theme: theme colour index
    double tint = 0;     // -1.0 .. 1.0, applied to any kind

    bool isSet() const { return kind != Kind::None; }
    friend bool operator==(const Color&, const Color&) = default;
};

// The 12 scheme colours of a theme as 0xRRGGBB, in clrScheme order: dk1, lt1, dk2, lt2,
// accent1..6, hlink, folHlink.
using ThemeColors = std::array<uint32_t, 12>;

// The 64 colours of the default indexed palette (§18.8.27) as 0xRRGGBB.
std::span<const uint32_t> defaultIndexedPalette();

// The colour as 0xRRGGBB. Theme indices 0-3 name lt1, dk1, lt2, dk2 in that order (the
// application's swap of the first two pairs), 4.. the rest in scheme order. `indexed` is the
// workbook's indexedColors, or empty for the default palette. Tint applied by the HLS rule of
// §18.8.19. nullopt for None, Auto and indices that name nothing (64 is the system foreground,
// 65 the background: the caller knows which it means).
std::optional<uint32_t> resolveColor(const Color& color, const ThemeColors* theme, std::span<const uint32_t> indexed);
// The tint rule alone on an 0xRRGGBB colour.
uint32_t applyTint(uint32_t rgb, double tint);
// DrawingML's luminance modulation and offset (a:lumMod, a:lumOff, ECMA-376 Part 1 §20.1.2.3):
// the colour's HSL luminance becomes L * mod + off, clamped to 0..1.
uint32_t modulateLuminance(uint32_t rgb, double mod, double off);

}  // namespace pagrin::engine::ooxml
