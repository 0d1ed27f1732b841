// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/objects/RangeObject.h"

#include "automation/AutomationError.h"
#include "engine/display/CellText.h"
#include "engine/objects/CellAddress.h"

namespace pagrin::engine {

namespace {
// XlCellType xlCellTypeLastCell.
constexpr int32_t kLastCellType = 11;
// The application reports an error value as CVErr(2000 + the BIFF error code).
constexpr int32_t kErrorValueBase = 2000;
// 9999-12-31, the last day the application's dates reach, as an automation date.
constexpr double kLastAutomationDate = 2958465;
}  // namespace

RangeObject::RangeObject(std::shared_ptr<BookState> book, size_t sheet, const CellRange& range, Counting counting)
    : BookObject(QStringLiteral("Range"), std::move(book)), m_sheet(sheet), m_range(range), m_counting(counting) {
    addProperty(QStringLiteral("Address"), [this] { return Variant(CellAddress::format(m_range)); });
    addProperty(QStringLiteral("Value"), [this] { return value(); });
    addProperty(QStringLiteral("Text"), [this] { return text(); });
    addProperty(QStringLiteral("Row"), [this] { return Variant(int32_t(m_range.firstRow + 1)); });
    addProperty(QStringLiteral("Column"), [this] { return Variant(int32_t(m_range.firstCol + 1)); });
    addProperty(QStringLiteral("Count"), [this] { return Variant(count()); });
    addProperty(QStringLiteral("Rows"),
                [this] { return newObject<RangeObject>(sharedBook(), m_sheet, m_range, Counting::Rows); });
    addProperty(QStringLiteral("Columns"),
                [this] { return newObject<RangeObject>(sharedBook(), m_sheet, m_range, Counting::Columns); });
    addMember(QStringLiteral("Cells"), [this](InvokeKind kind, const Arguments& args) {
        if (kind == InvokeKind::Read || args.empty()) return newObject<RangeObject>(sharedBook(), m_sheet, m_range);
        return cellOf(sharedBook(), m_sheet, m_range, args);
    });
    addMember(QStringLiteral("SpecialCells"), [this](InvokeKind, const Arguments& args) {
        const int32_t type = requiredInt(args, 0, QStringLiteral("Type"), QStringLiteral("SpecialCells"));
        if (type != kLastCellType)
            throw AutomationError(QStringLiteral("SpecialCells のセルの種類 %1 には対応していません").arg(type));
        const CellRange used = this->book().sheet(m_sheet).usedRange();
        return newObject<RangeObject>(sharedBook(), m_sheet,
                                      CellRange{used.lastRow, used.lastRow, used.lastCol, used.lastCol});
    });
    addMember(QStringLiteral("Select"), [this](InvokeKind, const Arguments&) {
        if (this->book().activeSheet() != m_sheet)
            throw AutomationError(QStringLiteral("アクティブでないシート「%1」のセルは選択できません")
                                      .arg(this->book().sheet(m_sheet).name()));
        this->book().setSelection(m_sheet, m_range);
        return Variant();
    });
}

Variant RangeObject::cellOf(std::shared_ptr<BookState> book, size_t sheet, const CellRange& within,
                            const Arguments& args) {
    const int64_t row =
        int64_t(within.firstRow) + requiredInt(args, 0, QStringLiteral("RowIndex"), QStringLiteral("Cells")) - 1;
    const int64_t col =
        int64_t(within.firstCol) + requiredInt(args, 1, QStringLiteral("ColumnIndex"), QStringLiteral("Cells")) - 1;
    const Workbook& model = book->model();
    if (row < 0 || row > int64_t(model.lastRow()) || col < 0 || col > model.lastColumn()) throwIndexOutOfRange();
    const CellRange cell{uint32_t(row), uint32_t(row), uint16_t(col), uint16_t(col)};
    return newObject<RangeObject>(std::move(book), sheet, cell);
}

Variant RangeObject::value() const {
    const Sheet& sheet = book().sheet(m_sheet);
    const CellText& shown = book().cellText(m_sheet);  // calculates the sheet's formulas
    const Cell* cell = sheet.shownCell(m_range.firstRow, m_range.firstCol);
    if (!cell) return {};
    switch (cell->type) {
        case CellType::Blank:
            return {};
        case CellType::Number:
            // A serial outside 1900-01-00 .. 9999-12-31 has no date: it stays a number, as the
            // cell shows it as "#".
            if (shown.isDateFormat(cell->xf) && cell->number() >= 0) {
                const double date = automationDate(cell->number(), book().model().date1904());
                if (date <= kLastAutomationDate) return Variant::date(date);
            }
            return Variant(cell->number());
        case CellType::Text:
            return Variant(sheet.text(*cell));
        case CellType::Boolean:
            return Variant(cell->code() != 0);
        case CellType::Error:
            return Variant(kErrorValueBase + int32_t(cell->code()));
    }
    return {};
}

Variant RangeObject::text() const {
    return Variant(book().cellText(m_sheet).shown(m_range.firstRow, m_range.firstCol).text);
}

int32_t RangeObject::count() const {
    const int32_t rows = int32_t(m_range.lastRow - m_range.firstRow + 1);
    const int32_t columns = int32_t(m_range.lastCol - m_range.firstCol + 1);
    switch (m_counting) {
        case Counting::Rows:
            return rows;
        case Counting::Columns:
            return columns;
        case Counting::Cells:
            break;
    }
    return rows * columns;
}

}  // namespace pagrin::engine
