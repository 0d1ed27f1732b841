// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/display/CellText.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>

#include "engine/display/GeneralFit.h"
#include "engine/display/TextWidth.h"
#include "engine/format/NumberFormat.h"
#include "engine/layout/ColumnPixels.h"
#include "engine/layout/SheetLayoutInput.h"

namespace pagrin::engine {

namespace {
// The pixels of a column that are not text: the padding on both sides and the gridline, as
// the width's count of characters leaves them out (ColumnWidth::pixelsFromDefaultChars).
constexpr int kCellPadding = 5;

// [ColorN] counts the palette from 1 at index 8.
std::optional<int> paletteIndex(std::optional<int> colorN) {
    if (!colorN) return std::nullopt;
    return *colorN + 7;
}

struct FormatInfo {
    QString code;
    bool general = false;
    bool date = false;
    bool cutToColumn = true;  // rotated or stacked numbers and shrink-to-fit cells are not
};

bool isGeneralCode(const QString& code) { return code.compare(QLatin1String("General"), Qt::CaseInsensitive) == 0; }
}  // namespace

struct CellText::Impl {
    Impl(const Workbook& b, size_t s) : book(b), sheet(b.sheets()[s]), columns(SheetLayoutInput::fromSheet(b, s)) {
        options.date1904 = b.date1904();
        b.calculate(s);
        for (const CellRange& r : sheet.mergedRanges()) mergedLastColumn[{r.firstRow, r.firstCol}] = r.lastCol;
    }

    const FormatInfo& format(uint16_t xf) {
        auto it = formats.find(xf);
        if (it != formats.end()) return it->second;
        const CellStyle style = book.style(xf);
        FormatInfo info;
        info.code = style.formatCode;
        if (info.code.isEmpty())
            info.code = format::builtinFormatCode(style.formatId).value_or(QStringLiteral("General"));
        info.general = isGeneralCode(info.code);
        info.date = !info.general && format::isDateFormat(info.code);
        info.cutToColumn = style.alignment.rotation == 0 && !style.alignment.shrinkToFit;
        return formats.emplace(xf, std::move(info)).first->second;
    }

    const TextWidth& width(uint16_t xf) {
        auto it = widths.find(xf);
        if (it != widths.end()) return it->second;
        return widths.emplace(xf, TextWidth(book.style(xf).font)).first->second;
    }

    int room(uint32_t row, uint16_t col) const {
        int pixels = columns.pixels(col);
        if (auto m = mergedLastColumn.find({row, col}); m != mergedLastColumn.end()) {
            for (int c = col + 1; c <= m->second; ++c) pixels += columns.pixels(c);
        }
        return std::max(0, pixels - kCellPadding);
    }

    ShownText fitNumber(const Cell& cell, format::FormattedValue value, const FormatInfo& info) {
        ShownText shown{value.text, paletteIndex(value.colorIndex), value.fillChar, value.fillPosition, true};
        if (!info.cutToColumn) return shown;
        const int roomPixels = room(cell.row, cell.col);
        const TextWidth& measure = width(cell.xf);
        const bool allHashes = !shown.text.isEmpty() && std::all_of(shown.text.begin(), shown.text.end(),
                                                                    [](QChar c) { return c == QLatin1Char('#'); });
        if (!allHashes && measure.pixels(shown.text) <= roomPixels) return shown;
        if (info.general && !allHashes) {
            const auto fits = [&](const QString& t) { return measure.pixels(t) <= roomPixels; };
            if (auto fitted = fitGeneral(cell.number(), fits)) {
                shown.text = *fitted;
                return shown;
            }
        }
        const double hash = std::max(1.0, measure.pixels(QStringLiteral("#")));
        shown.text = QString(std::max(1, int(roomPixels / hash)), QLatin1Char('#'));
        shown.fillChar.reset();
        return shown;
    }

    const Workbook& book;
    const Sheet& sheet;
    ColumnPixels columns;
    format::FormatOptions options;
    std::map<std::pair<uint32_t, uint16_t>, uint16_t> mergedLastColumn;
    std::unordered_map<uint16_t, FormatInfo> formats;
    std::unordered_map<uint16_t, TextWidth> widths;
};

CellText::CellText(const Workbook& book, size_t sheetIndex) : m_impl(std::make_unique<Impl>(book, sheetIndex)) {}
CellText::~CellText() = default;

ShownText CellText::shown(uint32_t row, uint16_t col) const {
    const Cell* cell = m_impl->sheet.shownCell(row, col);
    return cell ? shown(*cell) : ShownText{};
}

ShownText CellText::shown(const Cell& cell) const {
    switch (cell.type) {
        case CellType::Blank:
            return {};
        case CellType::Boolean:
            return {format::booleanText(cell.code() != 0), {}, {}, 0, false};
        case CellType::Error:
            return {format::errorText(cell.code()), {}, {}, 0, false};
        case CellType::Text: {
            const FormatInfo& info = m_impl->format(cell.xf);
            // General and "@" show a text as it is, all of a cell's 32,767 characters.
            if (info.general || info.code == QLatin1String("@")) return {m_impl->sheet.text(cell), {}, {}, 0, false};
            const format::FormattedValue value = format::formatText(m_impl->sheet.text(cell), info.code);
            return {value.text, paletteIndex(value.colorIndex), value.fillChar, value.fillPosition, false};
        }
        case CellType::Number: {
            const FormatInfo& info = m_impl->format(cell.xf);
            return m_impl->fitNumber(cell, format::formatNumber(cell.number(), info.code, m_impl->options), info);
        }
    }
    return {};
}

QString CellText::formatCode(uint16_t xf) const { return m_impl->format(xf).code; }

bool CellText::isDateFormat(uint16_t xf) const { return m_impl->format(xf).date; }

int CellText::roomPixels(uint32_t row, uint16_t col) const { return m_impl->room(row, col); }

double automationDate(double serial, bool date1904) {
    // Automation dates count from 1899-12-30; 1904-01-01 is day 1462 of them.
    constexpr double k1904Start = 1462;
    // The 1900 system's serial 61 is 1900-03-01, day 61 of the automation calendar too;
    // before it, the serials count a 1900-02-29 that never was.
    constexpr double kFirstTrueSerial = 61;
    if (date1904) return serial + k1904Start;
    return serial < kFirstTrueSerial ? serial + 1 : serial;
}

}  // namespace pagrin::engine
