#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QString>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/style/CellStyle.h"

namespace pagrin::engine::biff {

// NOTE ([MS-XLS] 2.4.179, NoteSh 2.5.186): the cell a comment belongs to, the OBJ that shows it
// and its author.
struct Note {
    uint16_t row = 0;
    uint16_t col = 0;
    bool shown = false;  // fShow: the comment shows at all times
    uint16_t objectId = 0;
    QString author;  // "" when the author cannot be read
};
// Nothing when the record is too short for the cell and the object id; an author that cannot
// be read is left empty rather than losing the comment.
std::optional<Note> decodeNote(std::span<const std::byte> data);

// The text of a TXO record ([MS-XLS] 2.4.329) with its formatting runs.
struct TextObject {
    QString text;
    std::vector<TextRun> runs;  // font indexes as the file counts them; the last run (cchText) left out
    uint8_t hAlignment = 1;  // 1 left, 2 centred, 3 right, 4 justified, 7 distributed
    uint8_t vAlignment = 1;  // 1 top, 2 middle, 3 bottom, 4 justified, 7 distributed
    uint8_t rotation = 0;    // 0 none, 1 stacked, 2 turned 90° counter-clockwise, 3 turned 90° clockwise
};
// `fragments`: the TXO record's data, then the data of each CONTINUE record after it. The text
// (XLUnicodeStringNoCch, cchText characters) starts in the first CONTINUE, each CONTINUE it runs
// into opening with a new option byte; the runs (TxORuns, cbRuns bytes of 8-byte entries) start
// in the CONTINUE after the text's (or right after the text, where a writer put them in the
// same record). Text or runs that end early are kept as far as they were
// read: a comment never makes a sheet unreadable. Nothing when the TXO data is too short.
std::optional<TextObject> decodeTextObject(const std::vector<std::span<const std::byte>>& fragments);

}  // namespace pagrin::engine::biff
