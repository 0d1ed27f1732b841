#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/objects/BookObject.h"

namespace pagrin::engine {

// A workbook's Worksheets collection: its worksheets in tab order (chart, macro and dialog
// sheets are not in it). Count, and Item with an index from 1 or a sheet name.
class WorksheetsObject : public BookObject {
public:
    explicit WorksheetsObject(std::shared_ptr<BookState> book);

    // The model index of the worksheet that `index` names (1-based position or name); raises
    // AutomationError "インデックスが有効範囲にありません" when there is none.
    static size_t resolve(const BookState& book, const Variant& index);
};

}  // namespace pagrin::engine
