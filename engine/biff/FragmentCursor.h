#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QString>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/style/CellStyle.h"

namespace pagrin::engine::biff {

// Reads the data of a record and its CONTINUE records as one sequence, never past the last
// fragment. Numbers and skipped bytes run on across fragment borders; character runs follow
// the BIFF8 rule that a fragment beginning inside the characters of a string starts with a
// fresh option byte telling whether the rest is 8- or 16-bit. As with ByteCursor, a read past
// the end returns 0 or an empty/short text and marks the cursor failed. The fragments must
// outlive the cursor.
class FragmentCursor {
public:
    explicit FragmentCursor(std::vector<std::span<const std::byte>> fragments);
    explicit FragmentCursor(std::span<const std::byte> single) : FragmentCursor(std::vector{single}) {}

    uint8_t readU8();
    uint16_t readU16();
    uint32_t readU32();
    void skip(size_t n);
    // `count` characters, 16-bit when `highByte` is set at the start (see above).
    QString readChars(size_t count, bool highByte);

    // XLUnicodeRichExtendedString: the SST entry form with rich-text runs and phonetic data,
    // which are skipped.
    QString readRichExtendedString();
    // The rich-text runs of one, in file order; its text and phonetic data are passed over.
    std::vector<TextRun> readRichExtendedRuns();
    // Passes over one, failing exactly where readRichExtendedString would, without building
    // its text.
    void skipRichExtendedString();
    // XLUnicodeString (16-bit count) and ShortXLUnicodeString (8-bit count).
    QString readUnicodeString();
    QString readShortUnicodeString();

    bool ok() const { return !m_failed; }
    size_t remaining() const;

    // A place in the fragments, to come back to with seek() on a cursor over the same ones.
    struct Mark {
        uint32_t fragment = 0;
        uint32_t offset = 0;
    };
    Mark mark() const { return {uint32_t(m_fragment), uint32_t(m_pos)}; }
    void seek(Mark mark);

private:
    bool advanceFragment();
    // Reads a string's characters into `text`, or only passes over them when it is null.
    void walkChars(size_t count, bool highByte, QString* text);
    void walkRichExtendedString(QString* text, std::vector<TextRun>* runs = nullptr);

    std::vector<std::span<const std::byte>> m_fragments;
    size_t m_fragment = 0;
    size_t m_pos = 0;
    bool m_failed = false;
};

}  // namespace pagrin::engine::biff
