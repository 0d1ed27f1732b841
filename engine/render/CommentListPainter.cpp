// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/render/CommentListPainter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>

#include "engine/render/CellTextLayout.h"
#include "engine/render/CellTextPainter.h"

namespace pagrin::engine::render {

void paintCommentPage(QPainter& painter, const std::vector<CommentListLine>& lines, const PageLayout& layout,
                      int pageIndex, const QFont& font) {
    if (layout.commentLinesPerPage <= 0 || pageIndex < 0) return;
    const size_t first = size_t(pageIndex) * size_t(layout.commentLinesPerPage);
    const size_t last = std::min(lines.size(), first + size_t(layout.commentLinesPerPage));
    if (first >= last) return;
    const QFont drawn = CellTextPainter(painter, 0).deviceFont(font);
    const QFontMetricsF metrics(drawn, painter.device());
    // One space after the widest label, so that every text starts in the same place.
    const double labelWidth = std::max(metrics.horizontalAdvance(QString::fromUtf16(kCellLabel)),
                                       metrics.horizontalAdvance(QString::fromUtf16(kCommentLabel))) +
                              metrics.horizontalAdvance(QLatin1Char(' '));
    const double lineHeight = layout.commentLineTwips / 20.0;
    painter.save();
    painter.setFont(drawn);
    painter.setPen(Qt::black);
    // Each line sits on its row as a cell's bottom-aligned text does.
    const double baselineDrop = lineHeight - metrics.descent() - 1.0;
    for (size_t i = first; i < last; ++i) {
        const double baseline = double(i - first) * lineHeight + baselineDrop;
        if (!lines[i].label.isEmpty()) painter.drawText(QPointF(kCellPaddingPt, baseline), lines[i].label);
        if (!lines[i].text.isEmpty()) painter.drawText(QPointF(kCellPaddingPt + labelWidth, baseline), lines[i].text);
    }
    painter.restore();
}

}  // namespace pagrin::engine::render
