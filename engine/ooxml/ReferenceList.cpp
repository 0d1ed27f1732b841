// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ooxml/ReferenceList.h"

namespace pagrin::engine::ooxml {

namespace {

// Reads "$AB" / "AB" at i: the 0-based column, advancing i; nullopt when no letters.
std::optional<uint32_t> readColumn(QStringView s, qsizetype& i) {
    // Works on a copy, so i stays put when the read fails.
    qsizetype k = i;
    if (k < s.size() && s[k] == u'$') ++k;
    uint32_t col = 0;
    qsizetype letters = 0;
    // Four letters are enough to exceed the limit (AAAA is 18279) and keep col from overflowing.
    while (k < s.size() && letters < 4) {
        const char16_t c = s[k].toUpper().unicode();
        if (c < 'A' || c > 'Z') break;
        // Base 26 with digits 1 to 26: "AB" is 1 * 26 + 2 = 28, returned as 27, and "XFD" is
        // 16384, the last column.
        col = col * 26 + (c - 'A' + 1);
        ++k;
        ++letters;
    }
    if (letters == 0 || col > kSheetColumns) return std::nullopt;
    i = k;
    return col - 1;
}

std::optional<uint32_t> readRow(QStringView s, qsizetype& i) {
    qsizetype k = i;
    if (k < s.size() && s[k] == u'$') ++k;
    uint64_t row = 0;
    qsizetype digits = 0;
    // The row limit has seven digits. After eight, further digits stay unread and the callers
    // refuse the text because it was not used up.
    while (k < s.size() && s[k].isDigit() && digits < 8) {
        row = row * 10 + (s[k].unicode() - '0');
        ++k;
        ++digits;
    }
    if (digits == 0 || row == 0 || row > kSheetRows) return std::nullopt;
    i = k;
    return uint32_t(row - 1);
}

enum class Part { Cell, Row, Column };
// The coordinate that a whole row or column lacks stays 0; readItem replaces it with the full
// span.
struct Corner {
    Part part;
    uint32_t row = 0, col = 0;
};

std::optional<Corner> readCorner(QStringView s, qsizetype& i) {
    qsizetype k = i;
    if (auto col = readColumn(s, k)) {
        qsizetype r = k;
        // Reads the row from a second copy: if it fails, the corner is a column and i stops right
        // after the letters. In "A0" the 0 is then left over and readItem refuses it.
        if (auto row = readRow(s, r)) {
            i = r;
            return Corner{Part::Cell, *row, *col};
        }
        i = k;
        return Corner{Part::Column, 0, *col};
    }
    // For "$1" readColumn failed without moving k, so readRow still sees the '$'.
    if (auto row = readRow(s, k)) {
        i = k;
        return Corner{Part::Row, *row, 0};
    }
    return std::nullopt;
}

// One item: [sheet!]corner[:corner]. The sheet is quoted when it needs to be ('' inside for ').
std::optional<AreaReference> readItem(QStringView s) {
    AreaReference area;
    qsizetype i = 0;
    // The last '!' is the separator, since a quoted sheet name may contain one and the reference
    // after it can't.
    if (const qsizetype bang = s.lastIndexOf(u'!'); bang >= 0) {
        QStringView sheet = s.left(bang);
        if (sheet.size() >= 2 && sheet.front() == u'\'' && sheet.back() == u'\'') {
            area.sheet = sheet.mid(1, sheet.size() - 2).toString().replace(QStringLiteral("''"), QStringLiteral("'"));
        } else {
            // '[' marks an external book; names with a space or an apostrophe have to be quoted.
            if (sheet.contains(u'[') || sheet.contains(u'\'') || sheet.contains(u' ')) return std::nullopt;
            area.sheet = sheet.toString();
        }
        if (area.sheet.isEmpty()) return std::nullopt;
        i = bang + 1;
    }
    auto a = readCorner(s, i);
    if (!a) return std::nullopt;
    Corner b = *a;
    if (i < s.size() && s[i] == u':') {
        ++i;
        auto second = readCorner(s, i);
        // Both corners must be of one kind, so "A1:B" is refused.
        if (!second || second->part != a->part) return std::nullopt;
        b = *second;
    } else if (a->part != Part::Cell) {
        return std::nullopt;  // "A" or "1" alone is a name, not a reference
    }
    if (i != s.size()) return std::nullopt;
    // Corners may come in either order: "B3:A1" gives rows 0 to 2 and columns 0 to 1.
    area.firstRow = std::min(a->row, b.row);
    area.lastRow = std::max(a->row, b.row);
    area.firstCol = uint16_t(std::min(a->col, b.col));
    area.lastCol = uint16_t(std::max(a->col, b.col));
    if (a->part == Part::Row) {
        area.wholeRows = true;
        area.firstCol = 0;
        area.lastCol = kSheetColumns - 1;
    } else if (a->part == Part::Column) {
        area.wholeColumns = true;
        area.firstRow = 0;
        area.lastRow = kSheetRows - 1;
    }
    return area;
}

}  // namespace

std::optional<std::vector<AreaReference>> parseReferenceList(QStringView text) {
    QStringView s = text.trimmed();
    if (s.startsWith(u'=')) s = s.mid(1);
    // Items separated by commas outside quotes. Parentheses group items of the union and so
    // stand only where an item begins or ends ("((A!$A$1:$B$3,A!$D$5:$E$9))", as Gnumeric writes
    // a print area of two ranges); anywhere else, or unbalanced, they are not a reference list.
    std::vector<AreaReference> out;
    qsizetype depth = 0;
    qsizetype i = 0;
    const auto skipSpaces = [&] {
        while (i < s.size() && s[i].isSpace()) ++i;
    };
    for (;;) {
        skipSpaces();
        while (i < s.size() && s[i] == u'(') {
            ++depth;
            ++i;
            skipSpaces();
        }
        const qsizetype start = i;
        bool quoted = false;
        while (i < s.size() && (quoted || (s[i] != u',' && s[i] != u')'))) {
            // A doubled apostrophe inside a name flips the flag twice, so the name stays quoted
            // and its commas don't split the item.
            if (s[i] == u'\'') quoted = !quoted;
            ++i;
        }
        if (quoted) return std::nullopt;
        auto item = readItem(s.mid(start, i - start).trimmed());
        // An empty item fails here, which also refuses empty text and a trailing comma.
        if (!item) return std::nullopt;
        out.push_back(std::move(*item));
        while (i < s.size() && s[i] == u')') {
            // A negative depth means a ')' with no '(' before it; unclosed ones are caught after
            // the loop.
            if (--depth < 0) return std::nullopt;
            ++i;
            skipSpaces();
        }
        if (i == s.size()) break;
        if (s[i] != u',') return std::nullopt;
        ++i;
    }
    if (depth != 0) return std::nullopt;
    return out;
}

std::optional<CellReference> parseCellReference(QStringView text) {
    qsizetype i = 0;
    auto col = readColumn(text, i);
    if (!col) return std::nullopt;
    auto row = readRow(text, i);
    // The whole text must be used up, so ranges, sheet names and surrounding spaces are refused.
    if (!row || i != text.size()) return std::nullopt;
    return CellReference{*row, uint16_t(*col)};
}

}  // namespace pagrin::engine::ooxml
