// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/render/CellContent.h"

#include "engine/display/CellText.h"
#include "engine/render/PrintFont.h"

namespace pagrin::engine::render {

namespace {

// Every format index the file can name fits here; larger ones read as the default.
constexpr size_t kMaxFormats = 4096;

ValueKind kindOf(const Cell& cell) {
    switch (cell.type) {
    case CellType::Number:
        return ValueKind::Number;
    case CellType::Boolean:
    case CellType::Error:
        return ValueKind::BooleanOrError;
    default:
        return ValueKind::Text;
    }
}

}  // namespace

QFont mappedFont(const Font& font) {
    QFont qt = printFont(font.name);
    qt.setPointSizeF(font.heightTwips > 0 ? font.heightTwips / 20.0 : 10.0);
    qt.setWeight(font.bold() ? QFont::Bold : QFont::Normal);
    qt.setItalic(font.italic);
    qt.setStrikeOut(font.strike);
    qt.setUnderline(font.underline == Underline::Single);
    return qt;
}

CellContentSource::CellContentSource(const Workbook& book, size_t sheetIndex)
    : m_book(book),
      m_sheet(book.sheets().at(sheetIndex)),
      m_sheetIndex(sheetIndex),
      m_text(std::make_unique<CellText>(book, sheetIndex)),
      m_normalFont(mappedFont(book.font(0))) {}

CellContentSource::~CellContentSource() = default;

const CellStyle& CellContentSource::style(uint16_t xf) const {
    const size_t slot = std::min<size_t>(xf, kMaxFormats);
    if (m_styles.size() <= slot) m_styles.resize(slot + 1);
    if (!m_styles[slot]) m_styles[slot] = m_book.style(slot == kMaxFormats ? 15 : xf);
    return *m_styles[slot];
}

uint16_t CellContentSource::formatAt(int row, int column) const {
    if (const Cell* cell = m_sheet.shownCell(uint32_t(row), uint16_t(column))) return cell->xf;
    return m_sheet.emptyCellFormat(uint32_t(row), uint16_t(column));
}

QColor CellContentSource::color(uint16_t index) const { return QColor::fromRgb(0xFF000000u | m_book.palette().rgb(index)); }

TextStyle CellContentSource::textStyle(const Font& font) const {
    return TextStyle{mappedFont(font), color(font.colorIndex), font.underline, font.script};
}

ComparedValue CellContentSource::comparedValue(const Cell* cell) const {
    ComparedValue value;
    if (!cell) return value;
    switch (cell->type) {
        case CellType::Number:
            value.kind = ComparedValue::Kind::Number;
            value.number = cell->number();
            break;
        case CellType::Text:
            value.kind = ComparedValue::Kind::Text;
            value.text = m_sheet.text(*cell);
            break;
        case CellType::Boolean:
            value.kind = ComparedValue::Kind::Boolean;
            value.number = cell->code() != 0 ? 1 : 0;
            break;
        case CellType::Error:
            value.kind = ComparedValue::Kind::Error;
            break;
        default:
            break;
    }
    return value;
}

std::optional<DifferentialFormat> CellContentSource::conditionalFormat(int row, int column, const Cell* cell) const {
    if (m_sheet.conditionalFormats().empty()) return std::nullopt;
    return m_book.conditionalFormat(m_sheetIndex, uint32_t(row), uint16_t(column), comparedValue(cell));
}

CellContent CellContentSource::contentOf(const Cell& cell) const {
    const CellStyle& look = style(cell.xf);
    const ShownText shown = m_text->shown(cell);
    CellContent content;
    content.text = shown.text;
    content.kind = kindOf(cell);
    content.alignment = look.alignment;
    Font font = look.font;
    const std::optional<DifferentialFormat> rule = conditionalFormat(cell.row, cell.col, &cell);
    if (rule) {
        if (rule->bold) font.weight = *rule->bold ? 700 : 400;
        if (rule->italic) font.italic = *rule->italic;
        if (rule->strike) font.strike = *rule->strike;
        if (rule->fontColor) font.colorIndex = *rule->fontColor;
    }
    content.style = textStyle(font);
    // A number format's colour gives way to the rule's font colour, as the rule's format is
    // laid over the cell's.
    if (shown.colorIndex && !(rule && rule->fontColor)) content.style.color = color(uint16_t(*shown.colorIndex));
    content.fillChar = shown.fillChar;
    content.fillPosition = shown.fillPosition;
    if (cell.type == CellType::Text) {
        for (const TextRun& run : m_sheet.textRuns(cell)) {
            if (run.position >= content.text.size()) break;
            content.spans.push_back(TextSpan{run.position, textStyle(m_book.font(run.font))});
        }
        if (!content.spans.empty() && content.spans.front().start > 0)
            content.spans.insert(content.spans.begin(), TextSpan{0, content.style});
    }
    return content;
}

CellEdges CellContentSource::edgesOf(int row, int column) const {
    const Borders& b = style(formatAt(row, column)).borders;
    const auto line = [this](const Border& border) { return BorderLine{uint8_t(border.style), color(border.colorIndex)}; };
    return CellEdges{line(b.left), line(b.right), line(b.top), line(b.bottom), line(b.diagonal), b.diagonalDown,
                     b.diagonalUp};
}

HorizontalAlignment CellContentSource::alignmentAt(int row, int column) const {
    return style(formatAt(row, column)).alignment.horizontal;
}

CellFill CellContentSource::fillOf(int row, int column) const {
    const Fill& f = style(formatAt(row, column)).fill;
    CellFill fill{f.pattern, color(f.foreColorIndex), color(f.backColorIndex)};
    const Cell* cell = m_sheet.conditionalFormats().empty() ? nullptr : m_sheet.shownCell(uint32_t(row), uint16_t(column));
    if (const std::optional<DifferentialFormat> rule = conditionalFormat(row, column, cell)) {
        if (rule->pattern) fill.pattern = *rule->pattern;
        if (rule->patternFore) fill.fore = color(*rule->patternFore);
        if (rule->patternBack) fill.back = color(*rule->patternBack);
        // A solid fill of a rule takes its background colour when it gives one (where the
        // later file format's differential fills keep it; our reading for DXFPat too); a rule
        // that gives colours but no pattern over a cell without one fills it solid.
        if (!rule->pattern && f.pattern == 0 && (rule->patternFore || rule->patternBack)) fill.pattern = 1;
        if (fill.pattern == 1 && rule->patternBack) fill.fore = color(*rule->patternBack);
    }
    return fill;
}

}  // namespace pagrin::engine::render
