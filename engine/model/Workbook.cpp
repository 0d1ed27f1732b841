// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/model/Workbook.h"

#include <algorithm>


namespace pagrin::engine {

const Font& Workbook::font(uint16_t index) const {
    // FONT records are counted from 0 but the index 4 is left out, for compatibility with
    // files of the first versions of the format.
    if (index == 4) return m_fonts.front();
    const size_t record = index > 4 ? index - 1u : index;
    if (record >= m_fonts.size() || !m_fontDecoded[record]) return m_fonts.front();
    return m_fonts[record];
}

CellStyle Workbook::style(uint16_t xf) const {
    const auto usable = [this](uint16_t i) { return i < m_xfs.size() && m_xfDecoded[i]; };
    CellStyle style;
    if (!usable(xf)) xf = m_defaultXf;
    if (!usable(xf)) {
        style.font = m_fonts.front();
        return style;
    }
    const CellFormat& f = m_xfs[xf];
    style.fontIndex = f.font;
    style.font = font(f.font);
    style.formatId = f.format;
    const auto code = m_formats.find(f.format);
    style.formatCode = code != m_formats.end() ? code->second : QString();
    style.alignment = f.alignment;
    style.borders = f.borders;
    style.fill = f.fill;
    style.locked = f.locked;
    style.hidden = f.hidden;
    return style;
}

std::optional<DifferentialFormat> Workbook::conditionalFormat(size_t sheet, uint32_t row, uint16_t col,
                                                             const ComparedValue& value) const {
    if (sheet >= m_sheets.size()) return std::nullopt;
    return conditionalFormatFor(m_sheets[sheet].conditionalFormats(), row, col, value,
                                [&](const CfRule& rule) {
                                    return m_calculation &&
                                           m_calculation->conditionHolds(*this, sheet, rule, row, col, value);
                                });
}

void Workbook::calculate(size_t index) const {
    if (index >= m_sheets.size()) return;
    const Sheet& sheet = m_sheets[index];
    if (sheet.m_calculated) return;
    sheet.m_calculated = true;
    if (!m_calculation) return;
    const std::vector<Cell>& stored = sheet.cells();
    if (std::none_of(stored.begin(), stored.end(), [](const Cell& c) { return c.formula; })) return;
    const std::vector<CalculatedCell> results = m_calculation->calculate(*this, index);
    if (results.empty()) return;
    auto shown = std::make_shared<std::vector<Cell>>(stored);
    const size_t shared = sheet.m_strings ? sheet.m_strings->size() : 0;
    auto next = shown->begin();
    for (const CalculatedCell& result : results) {  // in row-then-column order, as the cells
        const auto key = std::pair<uint32_t, uint16_t>{result.row, result.col};
        next = std::lower_bound(next, shown->end(), key, [](const Cell& c, const auto& k) {
            return std::pair<uint32_t, uint16_t>{c.row, c.col} < k;
        });
        if (next == shown->end() || next->row != result.row || next->col != result.col) continue;
        Cell& cell = *next;
        switch (result.type) {
            case CellType::Number: cell.setNumber(result.number); break;
            case CellType::Text:
                cell.setText(uint32_t(shared + sheet.m_texts.size()));
                sheet.m_texts.push_back(result.text);
                break;
            case CellType::Boolean: cell.setBoolean(result.code); break;
            case CellType::Error: cell.setError(result.code); break;
            case CellType::Blank: cell.setBlank(); break;
        }
    }
    sheet.m_shownCells = std::move(shown);
}

}  // namespace pagrin::engine
