#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/ooxml/Styles.h"

namespace pagrin::engine::ooxml {

// A run of rich text: from `start` (a UTF-16 index into the text) to the next run's start.
// A run without rPr has no font: the cell's own font applies.
struct TextRun {
    uint32_t start = 0;
    std::optional<Font> font;
};

// CT_Rst (§18.4.8): a string item of sharedStrings.xml, an inline string, a comment's text.
// Phonetic runs (rPh) and phoneticPr are left out. `runs` is empty for plain text.
struct RichText {
    QString text;
    std::vector<TextRun> runs;
};

}  // namespace pagrin::engine::ooxml
