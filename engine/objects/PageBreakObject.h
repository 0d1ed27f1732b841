#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/layout/PageLayout.h"
#include "engine/objects/BookObject.h"

namespace pagrin::engine {

// One page break (HPageBreak or VPageBreak). Location: the first cell of the new page, at
// column A for a row break and at row 1 for a column break. Type: -4135 (xlPageBreakManual)
// or -4105 (xlPageBreakAutomatic).
class PageBreakObject : public BookObject {
public:
    PageBreakObject(std::shared_ptr<BookState> book, size_t sheet, bool rowBreak, const PageBreak& pageBreak);
};

}  // namespace pagrin::engine
