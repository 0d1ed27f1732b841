#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QColor>
#include <QFont>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "engine/model/Cell.h"
#include "engine/style/CellStyle.h"
#include "engine/model/ConditionalFormat.h"
#include "engine/model/Workbook.h"
#include "engine/render/BorderPass.h"
#include "engine/render/CellTextLayout.h"
#include "engine/render/FillPattern.h"

namespace pagrin::engine {
class CellText;
}

namespace pagrin::engine::render {

// How a stretch of text looks: the font (its size in points of the sheet at 100 %), its
// colour, and what QFont cannot say itself.
struct TextStyle {
    QFont font;
    QColor color = Qt::black;
    Underline underline = Underline::None;  // single underline is also set on `font`
    FontScript script = FontScript::None;
};

// A rich-text run: from character `start` on, the text has `style`.
struct TextSpan {
    int start = 0;
    TextStyle style;
};

// Everything the painter needs to draw one cell's text.
struct CellContent {
    QString text;
    ValueKind kind = ValueKind::Text;
    Alignment alignment;
    TextStyle style;              // the cell's font
    std::vector<TextSpan> spans;  // rich text; empty when all of it has `style`
    // A `*x` fill of the number format: the character repeated to fill the cell, at fillPosition.
    std::optional<QChar> fillChar;
    int fillPosition = 0;
};

// Gives each position of one worksheet its text, borders and fill, from the cell's format
// (or, for a position without a cell, the row's or column's format). The workbook must
// outlive the source. Caches per format; not thread-safe.
class CellContentSource {
public:
    CellContentSource(const Workbook& book, size_t sheetIndex);
    ~CellContentSource();

    CellContent contentOf(const Cell& cell) const;
    CellEdges edgesOf(int row, int column) const;
    CellFill fillOf(int row, int column) const;
    // The horizontal alignment the format at a position gives, for "centre across selection".
    HorizontalAlignment alignmentAt(int row, int column) const;
    // The Normal style's font (FONT 0), for headings and the unit of indents.
    const QFont& normalFont() const { return m_normalFont; }
    // How text in one of the workbook's fonts prints: the font and its colour.
    TextStyle styleOf(const Font& font) const { return textStyle(font); }

private:
    const CellStyle& style(uint16_t xf) const;
    uint16_t formatAt(int row, int column) const;
    TextStyle textStyle(const Font& font) const;
    ComparedValue comparedValue(const Cell* cell) const;
    // The format of the conditional formatting rule that holds at a position, or null.
    std::optional<DifferentialFormat> conditionalFormat(int row, int column, const Cell* cell) const;
    QColor color(uint16_t index) const;

    const Workbook& m_book;
    const Sheet& m_sheet;
    size_t m_sheetIndex = 0;
    std::unique_ptr<CellText> m_text;
    QFont m_normalFont;
    mutable std::vector<std::optional<CellStyle>> m_styles;
};

// The QFont that draws a workbook font: its installed stand-in, size, weight, slant,
// single underline and strike-through.
QFont mappedFont(const Font& font);

}  // namespace pagrin::engine::render
