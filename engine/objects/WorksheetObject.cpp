// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/objects/WorksheetObject.h"

#include "automation/AutomationError.h"
#include "engine/objects/CellAddress.h"
#include "engine/objects/PageBreaksObject.h"
#include "engine/objects/PageSetupObject.h"
#include "engine/objects/RangeObject.h"
#include "engine/render/PrintSession.h"

namespace pagrin::engine {

namespace {
// Worksheet.Visible values: xlSheetVisible, xlSheetHidden, xlSheetVeryHidden.
constexpr int32_t kSheetVisible = -1;
constexpr int32_t kSheetHidden = 0;
constexpr int32_t kSheetVeryHidden = 2;

int32_t visibleValue(SheetVisibility visibility) {
    switch (visibility) {
        case SheetVisibility::Visible:
            return kSheetVisible;
        case SheetVisibility::Hidden:
            return kSheetHidden;
        case SheetVisibility::VeryHidden:
            return kSheetVeryHidden;
    }
    return kSheetVisible;
}

}  // namespace

WorksheetObject::WorksheetObject(std::shared_ptr<BookState> book, size_t sheet)
    : BookObject(QStringLiteral("Worksheet"), std::move(book)), m_sheet(sheet) {
    addProperty(QStringLiteral("Name"), [this] { return Variant(this->book().sheet(m_sheet).name()); });
    addProperty(QStringLiteral("Visible"),
                [this] { return Variant(visibleValue(this->book().sheet(m_sheet).visibility())); });
    addProperty(QStringLiteral("Index"), [this] { return Variant(int32_t(m_sheet + 1)); });

    // One entry answers both spellings callers use, PageSetup and PageSetUp.
    addProperty(QStringLiteral("PageSetup"), [this] { return newObject<PageSetupObject>(sharedBook(), m_sheet); });

    addMember(QStringLiteral("Activate"), [this](InvokeKind, const Arguments&) {
        requireVisible(QStringLiteral("Activate"));
        this->book().activate(m_sheet);
        return Variant();
    });
    addMember(QStringLiteral("Select"), [this](InvokeKind, const Arguments&) {
        requireVisible(QStringLiteral("Select"));
        this->book().selectSheet(m_sheet);
        return Variant();
    });

    addProperty(QStringLiteral("UsedRange"), [this] {
        return newObject<RangeObject>(sharedBook(), m_sheet, this->book().sheet(m_sheet).usedRange());
    });
    addMember(QStringLiteral("Cells"), [this](InvokeKind kind, const Arguments& args) {
        const Workbook& model = this->book().model();
        const CellRange wholeSheet{0, model.lastRow(), 0, model.lastColumn()};
        if (kind == InvokeKind::Read || args.empty()) return newObject<RangeObject>(sharedBook(), m_sheet, wholeSheet);
        return RangeObject::cellOf(sharedBook(), m_sheet, wholeSheet, args);
    });
    addMember(QStringLiteral("Range"), [this](InvokeKind, const Arguments& args) { return range(args); });

    for (const auto axis : {PageBreaksObject::Axis::Rows, PageBreaksObject::Axis::Columns}) {
        addMember(PageBreaksObject::memberName(axis), [this, axis](InvokeKind kind, const Arguments& args) {
            if (kind == InvokeKind::Read || args.empty())
                return newObject<PageBreaksObject>(sharedBook(), m_sheet, axis);
            return PageBreaksObject::breakAt(sharedBook(), m_sheet, axis, args.front().value);
        });
    }

    addMember(QStringLiteral("PrintOut"), [this](InvokeKind, const Arguments&) -> Variant {
        printOut();
        return Variant();
    });
}

void WorksheetObject::printOut() {
    BookState& state = book();
    PrintSession* printing = state.printSession();
    if (!printing)
        throw AutomationError(QStringLiteral("印刷できません（ブック %1 のシート「%2」）: プリンターが設定されていません")
                                  .arg(state.fileName(), state.sheet(m_sheet).name()));
    const SheetToPrint job{state.model(), m_sheet, state.layout(m_sheet), state.path(), QDateTime::currentDateTime()};
    const Status status = printing->print(job);
    if (!status.isOk()) throw AutomationError(status.message());
}

void WorksheetObject::requireVisible(const QString& member) const {
    const Sheet& sheet = book().sheet(m_sheet);
    if (sheet.visibility() != SheetVisibility::Visible)
        throw AutomationError(QStringLiteral("非表示のシート「%1」には %2 できません").arg(sheet.name(), member));
}

Variant WorksheetObject::range(const Arguments& args) const {
    const Variant* first = findArgument(args, 0, QStringLiteral("Cell1"));
    if (!first) throw AutomationError(QStringLiteral("Range にセル範囲が指定されていません"));
    const Workbook& model = book().model();
    const auto parse = [&model](const Variant& address) {
        const QString text = address.toText();
        const auto range = CellAddress::parse(text, model.lastRow(), model.lastColumn());
        if (!range) throw AutomationError(QStringLiteral("セル範囲の指定が正しくありません: %1").arg(text));
        return *range;
    };
    CellRange area = parse(*first);
    if (const Variant* second = findArgument(args, 1, QStringLiteral("Cell2"))) {
        const CellRange other = parse(*second);
        area = CellRange{std::min(area.firstRow, other.firstRow), std::max(area.lastRow, other.lastRow),
                         std::min(area.firstCol, other.firstCol), std::max(area.lastCol, other.lastCol)};
    }
    return newObject<RangeObject>(sharedBook(), m_sheet, area);
}

}  // namespace pagrin::engine
