#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QFont>
#include <QRectF>
#include <vector>

#include "engine/render/CellContent.h"

class QPainter;

namespace pagrin::engine::render {

// Draws the text of one cell on a painter whose unit is the point at 100 %: alignment, indent,
// wrap, shrink to fit, fill, justify, distributed, rotation and stacked text, rich-text runs,
// underlines (single, double, accounting), strike-through, super- and subscript, and a `*x`
// fill of the number format. The text itself is what the cell shows: a number that does not
// fit already reads "###".
class CellTextPainter {
public:
    // `indentUnitPt`: the width of one indent level.
    CellTextPainter(QPainter& painter, double indentUnitPt);

    // The font as drawn on the painter's device: its size in the painter's units (points).
    QFont deviceFont(const QFont& font) const;
    // The same for a QTextLayout's character formats, which take their fonts' sizes at the
    // default resolution rather than the device's.
    static QFont layoutFont(const QFont& font);
    struct Piece {
        QString text;
        TextStyle style;  // font already a device font
    };
    // A cell's text measured on one line at its own size, so that it is drawn without being
    // measured again.
    struct MeasuredLine {
        std::vector<Piece> pieces;
        std::vector<double> advances;  // one for each piece
        double width = 0;
    };
    MeasuredLine measure(const CellContent& content) const;
    // The width of the text on one line, indent included; `line` is measure(content).
    double lineWidth(const CellContent& content, const MeasuredLine& line) const;
    // Draws the text laid out in `cell` and cut at `clip` (the cell, or the cell and the empty
    // neighbours the text may spill into). `measured`: measure(content), when the caller has it.
    // May leave its own font and pen on the painter.
    void paint(const CellContent& content, const QRectF& cell, const QRectF& clip,
               const MeasuredLine* measured = nullptr) const;

private:
    std::vector<Piece> pieces(const CellContent& content, const QString& text, double scale) const;
    MeasuredLine measured(std::vector<Piece> pieces) const;
    // `clip`: where the line is cut, or null when the caller has already set the cut.
    void paintLine(const CellContent& content, const MeasuredLine& line, const QRectF& cell,
                   const QRectF* clip) const;
    void paintDistributed(const CellContent& content, const Piece& piece, const QRectF& cell) const;
    void paintWrapped(const CellContent& content, const QRectF& cell) const;
    void paintRotated(const CellContent& content, const QRectF& cell) const;
    void paintStacked(const CellContent& content, const QRectF& cell) const;
    void paintUnderline(const Piece& piece, double x, double width, double baseline) const;
    double baselineFor(double ascent, const QRectF& cell, VerticalAlignment valign, double blockHeight) const;

    QPainter& m_painter;
    double m_indentUnit;
};

}  // namespace pagrin::engine::render
