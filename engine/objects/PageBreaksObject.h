#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/objects/BookObject.h"

namespace pagrin::engine {

// HPageBreaks (Axis::Rows) or VPageBreaks (Axis::Columns) of a worksheet: the breaks of the
// engine's page layout, manual and automatic, in sheet order. Count; Item with an index from 1.
class PageBreaksObject : public BookObject {
public:
    enum class Axis { Rows, Columns };

    PageBreaksObject(std::shared_ptr<BookState> book, size_t sheet, Axis axis);

    static QString memberName(Axis axis);
    // The break at `index` (from 1, by value or by reference); raises AutomationError
    // "インデックスが有効範囲にありません" when there is none.
    static Variant breakAt(std::shared_ptr<BookState> book, size_t sheet, Axis axis, const Variant& index);
};

}  // namespace pagrin::engine
