#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QString>
#include <array>
#include <memory>
#include <unordered_map>

#include "engine/style/CellStyle.h"

class QFontMetricsF;

namespace pagrin::engine {

// How wide a text is on the screen at 96 dpi and 100 % zoom, in pixels, in a workbook font
// drawn with its installed stand-in (substituteFontFamily). Measures with Qt's font engine
// when a QGuiApplication exists; without one (a command-line tool that shows no window) it
// estimates from the font's digit width: digits, Latin letters and signs one digit wide,
// full-width characters twice that. Widths are the sum of the characters' advances, each in
// whole pixels as the application's screen font engine lays them (no kerning).
class TextWidth {
public:
    explicit TextWidth(const Font& font);
    ~TextWidth();
    TextWidth(TextWidth&&) noexcept;
    TextWidth& operator=(TextWidth&&) noexcept;

    double pixels(const QString& text) const;

    // True when measuring goes through the font engine rather than the estimate.
    static bool measuresFonts();

private:
    double advance(char16_t c) const;

    std::unique_ptr<QFontMetricsF> m_metrics;
    double m_digit = 7;
    // Advances measured so far: Latin-1 in an array (negative: not yet), the rest in a map.
    mutable std::array<double, 256> m_latin1;
    mutable std::unordered_map<char16_t, double> m_others;
};

}  // namespace pagrin::engine
