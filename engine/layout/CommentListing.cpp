// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/layout/CommentListing.h"

#include <algorithm>

#include "engine/core/ColumnLetters.h"

namespace pagrin::engine {

std::vector<CommentListLine> commentListing(const Sheet& sheet) {
    std::vector<const SheetComment*> order;
    for (const SheetComment& c : sheet.comments()) order.push_back(&c);
    std::stable_sort(order.begin(), order.end(), [](const SheetComment* a, const SheetComment* b) {
        return a->row != b->row ? a->row < b->row : a->col < b->col;
    });
    std::vector<CommentListLine> lines;
    for (const SheetComment* c : order) {
        lines.push_back({QString::fromUtf16(kCellLabel), columnLetters(c->col) + QString::number(c->row + 1)});
        std::vector<QString> text = c->lines();
        if (text.empty()) text.emplace_back();
        for (size_t i = 0; i < text.size(); ++i)
            lines.push_back({i == 0 ? QString::fromUtf16(kCommentLabel) : QString(), text[i]});
        lines.push_back({});
    }
    return lines;
}

}  // namespace pagrin::engine
