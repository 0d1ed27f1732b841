#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>
#include <vector>

namespace pagrin::engine::ooxml {

// One area of a reference list, 0-based and inclusive. Whole rows ("$1:$2") span every column,
// whole columns ("$A:$A") every row; the limits are those of the sheet (1,048,576 rows,
// 16,384 columns).
struct AreaReference {
    QString sheet;  // unquoted ("Sheet 1" for 'Sheet 1', "It's" for 'It''s'); "" when none given
    uint32_t firstRow = 0;
    uint32_t lastRow = 0;
    uint16_t firstCol = 0;
    uint16_t lastCol = 0;
    bool wholeRows = false;
    bool wholeColumns = false;

    friend bool operator==(const AreaReference&, const AreaReference&) = default;
};

inline constexpr uint32_t kSheetRows = 1048576;
inline constexpr uint16_t kSheetColumns = 16384;

// Parses a comma-separated list of A1-style references such as the text of _xlnm.Print_Area
// ("Sheet1!$A$1:$D$20,Sheet1!$F$1:$G$5") or _xlnm.Print_Titles ("'My Sheet'!$1:$2,'My Sheet'!$A:$A"),
// with or without '$', single cells, and parentheses around the list or some of its items
// ("((Sheet1!$A$1:$B$3,Sheet1!$D$5))"). nullopt when any item is not such a reference (a formula,
// #REF!, an external book) or a parenthesis stands inside an item or has no partner.
std::optional<std::vector<AreaReference>> parseReferenceList(QStringView text);

// "A1" -> row 0, col 0; "$XFD$1048576" too. nullopt when not a cell reference.
struct CellReference {
    uint32_t row = 0;
    uint16_t col = 0;
};
std::optional<CellReference> parseCellReference(QStringView text);

}  // namespace pagrin::engine::ooxml
