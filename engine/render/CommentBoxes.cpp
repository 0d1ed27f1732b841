// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/render/CommentBoxes.h"

#include <QPainter>
#include <QTextLayout>
#include <map>

#include "engine/layout/SheetLayoutInput.h"
#include "engine/render/CellContent.h"
#include "engine/render/CellTextPainter.h"

namespace pagrin::engine::render {

namespace {
constexpr uint32_t kDefaultFill = 0xFFFFE1;  // the application's comment colour
constexpr double kBorderPt = 0.75;           // a thin line: one pixel at 96 dpi
// A VML text box's default inset (ECMA-376 VML, the textbox element's inset): 0.1 inch left and right,
// 0.05 inch top and bottom.
constexpr double kInsetXPt = 7.2;
constexpr double kInsetYPt = 3.6;
constexpr uint16_t kCommentFontTwips = 180;  // 9 point, the size the application gives comments
}  // namespace

CommentBoxes::CommentBoxes(const Workbook& book, const Sheet& sheet) : m_book(book) {
    std::map<uint32_t, const SheetComment*> byObject;
    for (const SheetComment& c : sheet.comments()) byObject.emplace(c.objectId, &c);
    for (const SheetDrawing& d : sheet.drawings()) {
        if (d.kind != DrawingKind::Comment || !drawingPrints(d, sheet.pageSetup())) continue;
        const auto found = byObject.find(d.objectId);
        if (found != byObject.end()) m_boxes.push_back({d.from, d.to, found->second});
    }
}

void CommentBoxes::paint(QPainter& painter, const PageGrid& grid, const GridExtents& extents,
                         const CellContentSource& content) const {
    if (m_boxes.empty() || grid.rows().empty() || grid.columns().empty()) return;
    const QRectF own = grid.ownArea();
    painter.save();
    painter.setClipRect(own, Qt::IntersectClip);
    for (const Box& b : m_boxes) {
        const QRectF box = QRectF(grid.anchorPoint(b.from, extents), grid.anchorPoint(b.to, extents)).normalized();
        if (box.isEmpty() || !box.intersects(own)) continue;
        painter.setPen(QPen(Qt::black, kBorderPt));
        painter.setBrush(QColor::fromRgb(0xFF000000u | b.comment->fillRgb.value_or(kDefaultFill)));
        painter.drawRect(box);
        paintText(painter, box, *b.comment, content);
    }
    painter.restore();
}

void CommentBoxes::paintText(QPainter& painter, const QRectF& box, const SheetComment& comment,
                             const CellContentSource& content) const {
    const QRectF inside = box.adjusted(kInsetXPt, kInsetYPt, -kInsetXPt, -kInsetYPt);
    if (comment.text.isEmpty() || inside.width() <= 0 || inside.height() <= 0) return;
    Font boxFont = m_book.font(0);
    boxFont.heightTwips = kCommentFontTwips;
    const TextStyle base = content.styleOf(boxFont);

    // QTextLayout breaks lines at a line separator, not at a line feed; both keep the indexes
    // the runs count in.
    QString text = comment.text;
    for (QChar& c : text) {
        if (c == u'\n') c = QChar::LineSeparator;
        else if (c == u'\r') c = QChar(0x200B);  // zero width
    }
    QList<QTextLayout::FormatRange> formats;
    const auto format = [&](int start, int end, const TextStyle& style) {
        if (end <= start) return;
        QTextCharFormat f;
        f.setFont(CellTextPainter::layoutFont(style.font));
        f.setForeground(style.color);
        if (style.script == FontScript::Superscript) f.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
        if (style.script == FontScript::Subscript) f.setVerticalAlignment(QTextCharFormat::AlignSubScript);
        formats.append({start, end - start, f});
    };
    const int length = int(text.size());
    format(0, comment.runs.empty() ? length : std::min<int>(comment.runs.front().position, length), base);
    for (size_t i = 0; i < comment.runs.size(); ++i) {
        const int start = std::min<int>(comment.runs[i].position, length);
        const int end = i + 1 < comment.runs.size() ? std::min<int>(comment.runs[i + 1].position, length) : length;
        format(start, end, content.styleOf(m_book.font(comment.runs[i].font)));
    }

    // Character formats take their sizes at the default resolution: the layout's font as well.
    QTextLayout layout(text, CellTextPainter::layoutFont(base.font));
    layout.setFormats(formats);
    QTextOption option(Qt::AlignLeft);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    double y = 0;
    for (QTextLine line = layout.createLine(); line.isValid() && y < inside.height(); line = layout.createLine()) {
        line.setLineWidth(inside.width());
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout.endLayout();
    painter.save();
    painter.setClipRect(inside, Qt::IntersectClip);
    layout.draw(&painter, inside.topLeft());
    painter.restore();
}

}  // namespace pagrin::engine::render
