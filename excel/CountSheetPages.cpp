// SPDX-License-Identifier: GPL-3.0-or-later
#include "excel/CountSheetPages.h"

#include <memory>

#include "excel/ExcelCalls.h"
#include "excel/PageArithmetic.h"

namespace pagrin {

namespace {

constexpr int32_t kNormalView = 1;
constexpr int32_t kLastCellType = 11;

bool isUntouched(const Variant& sheet) {
    const QString address = sheet.read(QStringLiteral("UsedRange")).read(QStringLiteral("Address")).toText();
    if (address != QLatin1String("$A$1")) return false;
    return sheet.get(QStringLiteral("Cells"), {arg(1), arg(1)}).read(QStringLiteral("value")).isBlank();
}

// Last used row or column: the used range's extent (Rows/Columns.Count) plus its start
// (Row/Column) minus 1, each read from a fresh UsedRange.
int32_t lastUsed(const Variant& sheet, const QString& extent, const QString& start) {
    const int32_t count = sheet.read(QStringLiteral("UsedRange")).read(extent).read(QStringLiteral("Count")).toInt();
    const int32_t first = sheet.read(QStringLiteral("UsedRange")).read(start).toInt();
    return addPages(addPages(count, first), -1);
}

// Pages along one direction: one more than the breaks, unless the last break lies directly
// after the last used row (column), where it opens no page of its own.
int32_t pagesAlong(const Variant& sheet, const QString& breaks, const QString& coordinate, int32_t lastUsedIndex) {
    const int32_t n = sheet.read(breaks).read(QStringLiteral("Count")).toInt();
    if (n <= 0) return 1;
    const Variant lastBreak = sheet.get(breaks, {arg(Variant::byRef(std::make_shared<Variant>(n)))});
    const int32_t location = lastBreak.read(QStringLiteral("Location")).read(coordinate).toInt();
    if (addPages(location, -1) == lastUsedIndex) return n;
    return addPages(n, 1);
}

}  // namespace

int32_t CountSheetPages(const Variant& excelApp, const Variant& sheet) {
    if (isUntouched(sheet)) return 0;

    setScreenUpdating(excelApp, true);
    sheet.call(QStringLiteral("Select"));
    excelApp.read(QStringLiteral("ActiveWindow")).put(QStringLiteral("View"), kNormalView);
    sheet.call(QStringLiteral("Activate"));
    sheet.get(QStringLiteral("Range"), {arg(QStringLiteral("A1"))})
        .call(QStringLiteral("SpecialCells"), {arg(kLastCellType)})
        .call(QStringLiteral("Select"));

    const int32_t lastRow = lastUsed(sheet, QStringLiteral("Rows"), QStringLiteral("Row"));
    const int32_t rowPages = pagesAlong(sheet, QStringLiteral("HPageBreaks"), QStringLiteral("Row"), lastRow);
    const int32_t lastColumn = lastUsed(sheet, QStringLiteral("Columns"), QStringLiteral("Column"));
    const int32_t columnPages = pagesAlong(sheet, QStringLiteral("VPageBreaks"), QStringLiteral("Column"), lastColumn);

    setScreenUpdating(excelApp, false);
    return multiplyPages(rowPages, columnPages);
}

}  // namespace pagrin
