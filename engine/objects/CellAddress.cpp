// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/objects/CellAddress.h"

#include "engine/core/ColumnLetters.h"

#include <QRegularExpression>
#include <algorithm>

namespace pagrin::engine {

namespace {
struct CellPosition {
    uint32_t row = 0;
    uint16_t col = 0;
};

std::optional<CellPosition> parseCell(QStringView text, uint32_t lastRow, uint16_t lastColumn) {
    static const QRegularExpression pattern(QStringLiteral("^\\$?([A-Za-z]{1,3})\\$?([0-9]{1,7})$"));
    const auto match = pattern.match(text);
    if (!match.hasMatch()) return std::nullopt;
    int column = 0;
    for (const QChar c : match.capturedView(1)) column = column * 26 + (c.toUpper().unicode() - u'A' + 1);
    const int row = match.capturedView(2).toInt();
    if (column < 1 || column - 1 > lastColumn || row < 1 || uint32_t(row - 1) > lastRow) return std::nullopt;
    return CellPosition{uint32_t(row - 1), uint16_t(column - 1)};
}

QString formatCell(uint32_t row, uint16_t col) {
    return QStringLiteral("$%1$%2").arg(CellAddress::columnLetters(col)).arg(row + 1);
}
}  // namespace

QString CellAddress::columnLetters(int column) { return engine::columnLetters(column); }

QString CellAddress::format(const CellRange& range) {
    const QString first = formatCell(range.firstRow, range.firstCol);
    if (range.firstRow == range.lastRow && range.firstCol == range.lastCol) return first;
    return first + u':' + formatCell(range.lastRow, range.lastCol);
}

std::optional<CellRange> CellAddress::parse(const QString& text, uint32_t lastRow, uint16_t lastColumn) {
    const QStringView view = QStringView(text).trimmed();
    const qsizetype colon = view.indexOf(u':');
    const auto first = parseCell(colon < 0 ? view : view.left(colon), lastRow, lastColumn);
    const auto last = colon < 0 ? first : parseCell(view.mid(colon + 1), lastRow, lastColumn);
    if (!first || !last) return std::nullopt;
    return CellRange{std::min(first->row, last->row), std::max(first->row, last->row), std::min(first->col, last->col),
                     std::max(first->col, last->col)};
}

}  // namespace pagrin::engine
