// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/display/RowFit.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <unordered_map>

#include "engine/display/TextWidth.h"
#include "engine/display/WrappedLines.h"
#include "engine/format/NumberFormat.h"
#include "engine/layout/ColumnPixels.h"
#include "engine/layout/FontRowHeight.h"
#include "engine/layout/SheetLayoutInput.h"

namespace pagrin::engine {

namespace {

// The tallest row the formats allow: 409 points.
constexpr int kMostRowTwips = 8180;
constexpr int kMostRowPixels = kMostRowTwips / 15;
// The most rows of merged ranges looked at a sheet.
constexpr size_t kMostMergedRows = size_t(1) << 18;
// The pixels of a column that are not text (padding and gridline), as for shown numbers.
constexpr int kCellPadding = 5;

// What a cell format asks of its row.
struct FormatFit {
    int linePixels = 0;
    bool wraps = false;
    int rotation = 0;  // degrees, 0 none
    bool stacked = false;
    int indentLevels = 0;
    QString formatCode;
    std::optional<TextWidth> measure;
};

int fontPixels(const Font& font) { return FontRowHeight::pixels(font.name, font.heightTwips); }

// Wrapped text, and justified or distributed text, which the application wraps too.
bool wraps(const Alignment& a) {
    return a.wrap || a.horizontal == HorizontalAlignment::Justify || a.horizontal == HorizontalAlignment::Distributed ||
           a.vertical == VerticalAlignment::Justify || a.vertical == VerticalAlignment::Distributed;
}

class SheetFit {
public:
    SheetFit(const Workbook& book, size_t index) : m_book(book), m_index(index), m_sheet(book.sheets()[index]) {
        // Bounded, for files that merge a million rows many times over: rows past it are not
        // known to be merged.
        size_t budget = kMostMergedRows;
        for (const CellRange& r : m_sheet.mergedRanges())
            for (uint32_t row = r.firstRow; row <= r.lastRow && budget > 0; ++row, --budget)
                m_merged.emplace(row, std::make_pair(r.firstCol, r.lastCol));
    }

    // Pixels the row needs for its cells (the run [begin, end) of one row's cells).
    int rowPixels(const Cell* begin, const Cell* end, const RowFormat* row) {
        int pixels = row && row->formatted ? format(row->xf).linePixels : 0;
        for (const Cell* c = begin; c != end && pixels < kMostRowPixels; ++c) pixels = std::max(pixels, cellPixels(*c));
        return std::min(pixels, kMostRowPixels);
    }

private:
    FormatFit& format(uint16_t xf) {
        auto it = m_formats.find(xf);
        if (it != m_formats.end()) return it->second;
        const CellStyle style = m_book.style(xf);
        FormatFit fit;
        fit.linePixels = fontPixels(style.font);
        const Alignment& a = style.alignment;
        fit.wraps = wraps(a);
        fit.stacked = a.verticalText();
        fit.rotation = a.rotationDegrees();
        fit.indentLevels = a.indent;
        fit.formatCode = style.formatCode;
        if (fit.wraps || fit.stacked || fit.rotation) fit.measure.emplace(style.font);
        return m_formats.emplace(xf, std::move(fit)).first->second;
    }

    bool merged(const Cell& c) const {
        auto [first, last] = m_merged.equal_range(c.row);
        return std::any_of(first, last, [&](const auto& m) { return m.second.first <= c.col && c.col <= m.second.second; });
    }

    int cellPixels(const Cell& c) {
        FormatFit& fit = format(c.xf);
        int line = fit.linePixels;
        if (c.type == CellType::Text) {
            const std::vector<TextRun> runs = m_sheet.textRuns(c);
            if (!runs.empty() && runs.front().position == 0) line = 0;
            for (const TextRun& r : runs) line = std::max(line, fontPixels(m_book.font(r.font)));
        }
        if (!fit.measure || c.type == CellType::Blank || merged(c)) return line;
        const QString text = shownText(c, fit);
        if (text.isEmpty()) return line;
        if (fit.stacked) return std::min<qsizetype>(text.size(), kMostRowPixels) * line;
        if (fit.rotation) {
            const double rad = std::abs(fit.rotation) * M_PI / 180.0;
            return int(std::ceil(std::sin(rad) * fit.measure->pixels(text) + std::cos(rad) * line));
        }
        if (c.type != CellType::Text) return line;  // numbers never wrap
        const int room = columns().pixels(c.col) - kCellPadding - fit.indentLevels * 3 * columns().digitWidth();
        return line * wrappedLineCount(text, room, *fit.measure, kMostRowPixels / std::max(1, line) + 1);
    }

    QString shownText(const Cell& c, const FormatFit& fit) const {
        if (c.type == CellType::Text) {
            const QString text = m_sheet.text(c);
            if (fit.formatCode.isEmpty() || fit.formatCode == QLatin1String("@") ||
                fit.formatCode.compare(QLatin1String("General"), Qt::CaseInsensitive) == 0)
                return text;
            return format::formatText(text, fit.formatCode).text;
        }
        if (c.type == CellType::Number) {
            format::FormatOptions options;
            options.date1904 = m_book.date1904();
            const QString code = fit.formatCode.isEmpty() ? QStringLiteral("General") : fit.formatCode;
            return format::formatNumber(c.number(), code, options).text;
        }
        return {};
    }

    const ColumnPixels& columns() {
        if (!m_columns) m_columns.emplace(SheetLayoutInput::fromSheet(m_book, m_index));
        return *m_columns;
    }

    const Workbook& m_book;
    size_t m_index;
    const Sheet& m_sheet;
    std::unordered_map<uint16_t, FormatFit> m_formats;
    std::multimap<uint32_t, std::pair<uint16_t, uint16_t>> m_merged;
    std::optional<ColumnPixels> m_columns;
};

// What any cell of the workbook can ask of its row, from its formats and fonts alone, so that
// sheets no cell can make taller are passed over without reading their cells.
struct WorkbookNeeds {
    int tallestLineTwips = 0;
    bool laysOutText = false;  // a format wraps, turns or stacks text

    explicit WorkbookNeeds(const Workbook& book) {
        for (const Font& f : book.fonts()) tallestLineTwips = std::max(tallestLineTwips, fontPixels(f) * 15);
        for (const CellFormat& xf : book.cellFormats())
            laysOutText = laysOutText || wraps(xf.alignment) || xf.alignment.rotation != 0;
    }

    bool mayGrow(const Sheet& sheet) const {
        if (laysOutText) return true;
        if (!sheet.defaultRowsHidden() && tallestLineTwips > sheet.defaultRowHeight()) return true;
        return std::any_of(sheet.rows().begin(), sheet.rows().end(), [&](const RowFormat& r) {
            return !r.customHeight && !r.hidden && tallestLineTwips > r.height;
        });
    }
};

std::vector<RowFormat> fittedRows(const Workbook& book, size_t index) {
    const Sheet& sheet = book.sheets()[index];
    const std::vector<Cell>& cells = sheet.cells();
    const std::vector<RowFormat>& stored = sheet.rows();
    SheetFit fit(book, index);
    std::vector<RowFormat> rows;
    bool grew = false;
    auto next = stored.begin();
    const auto keepStoredBefore = [&](uint32_t row) {
        while (next != stored.end() && next->row < row) rows.push_back(*next++);
    };
    for (size_t i = 0; i < cells.size();) {
        const uint32_t row = cells[i].row;
        size_t end = i;
        while (end < cells.size() && cells[end].row == row) ++end;
        keepStoredBefore(row);
        const RowFormat* own = next != stored.end() && next->row == row ? &*next : nullptr;
        RowFormat shown = own ? *own : RowFormat{row, sheet.defaultRowHeight(), sheet.defaultRowsHidden()};
        if (!shown.customHeight && !shown.hidden) {
            const int twips = std::min(fit.rowPixels(&cells[i], &cells[end], own) * 15, kMostRowTwips);
            if (twips > shown.height) {
                shown.height = uint16_t(twips);
                grew = true;
            }
        }
        if (own) ++next;
        if (own || shown.height != sheet.defaultRowHeight()) rows.push_back(shown);
        i = end;
    }
    if (!grew) return {};
    keepStoredBefore(UINT32_MAX);
    return rows;
}

}  // namespace

void fitRowHeights(Workbook& book) {
    const WorkbookNeeds needs(book);
    for (size_t i = 0; i < book.sheetCount(); ++i) {
        const Sheet& sheet = book.sheets()[i];
        if (sheet.kind() != SheetKind::Worksheet || sheet.isEmpty() || !needs.mayGrow(sheet)) continue;
        std::vector<RowFormat> rows = fittedRows(book, i);
        if (!rows.empty()) book.sheets()[i].setShownRows(std::move(rows));
    }
}

}  // namespace pagrin::engine
