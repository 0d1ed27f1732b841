#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QString>
#include <cstddef>
#include <span>

#include "engine/core/Status.h"
#include "engine/ooxml/Color.h"

namespace pagrin::engine::ooxml {

struct ThemeFonts {
    QString latin;
    QString eastAsian;  // <a:ea typeface>
    QString japanese;   // <a:font script="Jpan" typeface>
};

// theme1.xml (DrawingML a:theme, ECMA-376 Part 1 §20.1.6). Scheme colours not given stay
// black; a sysClr gives its lastClr.
struct Theme {
    ThemeColors colors{};
    ThemeFonts major;
    ThemeFonts minor;
};

// Fails with Corrupt when the XML is not well-formed.
Result<Theme> parseTheme(std::span<const std::byte> bytes);

}  // namespace pagrin::engine::ooxml
