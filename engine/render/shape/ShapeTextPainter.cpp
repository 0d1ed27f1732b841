// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/render/shape/ShapeTextPainter.h"

#include <QPainter>
#include <QTextLayout>
#include <memory>

#include "engine/render/CellTextPainter.h"

namespace pagrin::engine::render {

namespace {

// Lays out a shape's paragraphs one below the other and then draws them as a block inside the box.
// paintShapeText works in two passes, because the anchor needs the height of the whole text before
// the first line can be placed. layOutParagraph joins a paragraph's runs into one QTextLayout,
// asking the caller's style function for each run's font and colour, and positions its lines below
// the earlier paragraphs. Vertical text goes through the same steps in a turned frame.
Qt::Alignment alignmentOf(ShapeParagraph::Align align) {
    switch (align) {
        case ShapeParagraph::Align::Center: return Qt::AlignHCenter;
        case ShapeParagraph::Align::Right: return Qt::AlignRight;
        case ShapeParagraph::Align::Justify: return Qt::AlignJustify;
        case ShapeParagraph::Align::Left: break;
    }
    return Qt::AlignLeft;
}

// One paragraph laid out at `width`; returns its height.
double layOutParagraph(QTextLayout& layout, const ShapeParagraph& paragraph, const RunStyle& style, double width,
                       bool wrap, double top) {
    QString text;
    QList<QTextLayout::FormatRange> formats;
    QFont first;
    for (const ShapeTextRun& run : paragraph.runs) {
        const TextStyle s = style(run);
        QTextCharFormat f;
        f.setFont(CellTextPainter::layoutFont(s.font));
        f.setForeground(s.color);
        if (s.script == FontScript::Superscript) f.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
        if (s.script == FontScript::Subscript) f.setVerticalAlignment(QTextCharFormat::AlignSubScript);
        // The base font comes from the first run that has text, since the joined text stays empty
        // until then.
        if (text.isEmpty()) first = f.font();
        QString piece = run.text;
        // Each character is replaced by exactly one other, so the format ranges keep matching the
        // text. A line separator breaks the line inside the paragraph; a carriage return becomes a
        // zero-width space, so that "\r\n" gives one break and not two.
        for (QChar& c : piece)
            if (c == u'\n' || c == u'\v') c = QChar::LineSeparator;
            else if (c == u'\r') c = QChar(0x200B);
        formats.append({int(text.size()), int(piece.size()), f});
        text += piece;
    }
    // A paragraph without runs still takes up a line, as high as the style of a default run makes
    // it.
    if (paragraph.runs.empty()) first = CellTextPainter::layoutFont(style(ShapeTextRun{}).font);
    layout.setText(text);
    layout.setFont(first);
    layout.setFormats(formats);
    QTextOption option(alignmentOf(paragraph.align));
    // A word longer than the width is broken inside rather than left to run over.
    option.setWrapMode(wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    double y = top;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The width has to be set before the height is read, because it decides which text falls
        // on the line.
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout.endLayout();
    return y - top;
}

}  // namespace

void paintShapeText(QPainter& painter, const ShapeText& text, const QRectF& box, const RunStyle& style) {
    if (text.empty()) return;
    QRectF inner = box.adjusted(text.left, text.top, -text.right, -text.bottom);
    // Insets that use up the whole box are ignored, so the text still has room.
    if (inner.width() <= 0 || inner.height() <= 0) inner = box;
    painter.save();
    // Set before the painter is turned, while `box` is still in the painter's own coordinates.
    painter.setClipRect(box, Qt::IntersectClip);
    // Vertical text: lay out in a frame turned a quarter, so that lines run down (or up) the box.
    const bool turned = text.direction == ShapeText::Direction::Down || text.direction == ShapeText::Direction::Up;
    QRectF frame = inner;
    if (turned) {
        painter.translate(inner.center());
        painter.rotate(text.direction == ShapeText::Direction::Down ? 90 : -90);
        // Centred on the new origin with the sides swapped: an inner area 40 wide and 100 high
        // becomes a frame 100 by 40 starting at (-50, -20).
        frame = QRectF(-inner.height() / 2, -inner.width() / 2, inner.height(), inner.width());
    }
    std::vector<std::unique_ptr<QTextLayout>> layouts;
    double height = 0;
    for (const ShapeParagraph& p : text.paragraphs) {
        // Held by pointer because a QTextLayout can be neither copied nor moved.
        layouts.push_back(std::make_unique<QTextLayout>());
        layouts.back()->setCacheEnabled(true);
        // The height so far is passed as this paragraph's top, so the layouts share one origin and
        // are all drawn at the same point.
        height += layOutParagraph(*layouts.back(), p, style, frame.width(), text.wrap, height);
    }
    double top = frame.top();
    // Text of 60 in a frame of 100 starts 20 down. Text of 140 starts 20 above the frame and runs
    // over equally at both ends, where the box clips it.
    if (text.anchor == ShapeText::Anchor::Middle) top += (frame.height() - height) / 2;
    else if (text.anchor == ShapeText::Anchor::Bottom) top += frame.height() - height;
    for (const auto& layout : layouts) layout->draw(&painter, QPointF(frame.left(), top));
    painter.restore();
}

}  // namespace pagrin::engine::render
