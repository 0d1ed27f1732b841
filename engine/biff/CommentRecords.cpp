// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/biff/CommentRecords.h"

#include "engine/biff/FragmentCursor.h"
#include "engine/core/ByteCursor.h"

namespace pagrin::engine::biff {

namespace {
constexpr uint16_t kNoteShow = 0x0002;  // NoteSh fShow
constexpr size_t kRunSize = 8;          // Run: FormatRun (ich, ifnt) and 4 unused bytes
}  // namespace

std::optional<Note> decodeNote(std::span<const std::byte> data) {
    ByteCursor in(data);
    Note note;
    note.row = in.readU16();
    note.col = in.readU16();
    note.shown = in.readU16() & kNoteShow;
    note.objectId = in.readU16();
    if (!in.ok()) return std::nullopt;
    FragmentCursor rest(data.subspan(in.position()));
    const QString author = rest.readUnicodeString();
    if (rest.ok()) note.author = author;
    return note;
}

std::optional<TextObject> decodeTextObject(const std::vector<std::span<const std::byte>>& fragments) {
    if (fragments.empty()) return std::nullopt;
    ByteCursor head(fragments.front());
    const uint16_t flags = head.readU16();
    const uint16_t rot = head.readU16();
    head.skip(6);  // controlInfo
    const uint16_t chars = head.readU16();
    const uint16_t runBytes = head.readU16();
    if (!head.ok()) return std::nullopt;
    TextObject out;
    out.hAlignment = uint8_t((flags >> 1) & 0x07);
    out.vAlignment = uint8_t((flags >> 4) & 0x07);
    out.rotation = uint8_t(rot & 0xFF);
    if (chars == 0 || fragments.size() < 2) return out;

    const std::vector<std::span<const std::byte>> continued(fragments.begin() + 1, fragments.end());
    FragmentCursor text(continued);
    const bool highByte = text.readU8() & 0x01;
    out.text = text.readChars(chars, highByte);
    if (!text.ok()) return out;

    // The runs open the CONTINUE record after the one the text ended in; where a writer put
    // them in the text's own record, they follow the text there.
    FragmentCursor runs = text;
    const FragmentCursor::Mark end = text.mark();
    if (end.offset >= continued[end.fragment].size()) {
        if (end.fragment + 1 >= continued.size()) return out;
        runs.seek({end.fragment + 1, 0});
    }
    for (size_t i = 0; i + 1 < runBytes / kRunSize; ++i) {
        const uint16_t position = runs.readU16();
        const uint16_t font = runs.readU16();
        runs.skip(4);
        if (!runs.ok() || position >= chars) break;
        out.runs.push_back({position, font});
    }
    return out;
}

}  // namespace pagrin::engine::biff
