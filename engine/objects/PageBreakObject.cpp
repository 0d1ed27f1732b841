// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/objects/PageBreakObject.h"

#include "engine/objects/RangeObject.h"

namespace pagrin::engine {

namespace {
constexpr int32_t kManualBreak = -4135;
constexpr int32_t kAutomaticBreak = -4105;
}  // namespace

PageBreakObject::PageBreakObject(std::shared_ptr<BookState> book, size_t sheet, bool rowBreak,
                                 const PageBreak& pageBreak)
    : BookObject(rowBreak ? QStringLiteral("HPageBreak") : QStringLiteral("VPageBreak"), std::move(book)) {
    const uint32_t row = rowBreak ? uint32_t(pageBreak.index) : 0;
    const uint16_t col = rowBreak ? 0 : uint16_t(pageBreak.index);
    addProperty(QStringLiteral("Location"), [this, sheet, row, col] {
        return newObject<RangeObject>(sharedBook(), sheet, CellRange{row, row, col, col});
    });
    addProperty(QStringLiteral("Type"), [kind = pageBreak.kind] {
        return Variant(kind == BreakKind::Manual ? kManualBreak : kAutomaticBreak);
    });
}

}  // namespace pagrin::engine
