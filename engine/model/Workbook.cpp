// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/model/Workbook.h"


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

}  // namespace pagrin::engine
