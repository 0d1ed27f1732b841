#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QString>
#include <vector>

#include "engine/model/Sheet.h"

namespace pagrin::engine {

// One line of the comments a sheet prints after its last page: a label ("セル:", "コメント:"
// or none) and the text after it. Labels print in a column of their own, the texts lined up
// after the widest.
struct CommentListLine {
    QString label;
    QString text;
    bool operator==(const CommentListLine&) const = default;
};

// The labels, as the Japanese edition of the application prints them (docs/formats/page-rendering.md).
inline constexpr char16_t kCellLabel[] = u"セル:";
inline constexpr char16_t kCommentLabel[] = u"コメント:";

// The lines a sheet's comments print at the end of the sheet, in order: for each comment (by
// row, then column), a line naming its cell, the lines of its text (the first after the
// comment label; at least one line, empty when it has no text), then a blank line. The layout
// counts exactly these lines (LayoutInput::commentLines) and the printer prints them, one
// default row height each.
std::vector<CommentListLine> commentListing(const Sheet& sheet);

}  // namespace pagrin::engine
