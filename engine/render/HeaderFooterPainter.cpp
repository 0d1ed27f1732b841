// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/render/HeaderFooterPainter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>

#include "engine/render/PrintFont.h"

namespace pagrin::engine {

namespace {

// Superscript and subscript print smaller, raised or lowered by these parts of the em.
constexpr double kScriptSize = 2.0 / 3.0;
constexpr double kSuperscriptRise = 1.0 / 3.0;
constexpr double kSubscriptDrop = 1.0 / 6.0;

QFont qtFont(const HeaderFooterFont& f, double scale) {
    QFont font = render::printFont(f.family);
    const double size = f.pointSize * scale * (f.superscript || f.subscript ? kScriptSize : 1.0);
    font.setPointSizeF(std::max(0.5, size));
    font.setBold(f.bold);
    font.setItalic(f.italic);
    font.setUnderline(f.underline != HeaderUnderline::None);
    font.setStrikeOut(f.strikeOut);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

// One line measured: its width, and the height above and below its baseline.
struct LineBox {
    double width = 0;
    double ascent = 0;
    double descent = 0;
};

double rise(const HeaderFooterFont& f, double scale) {
    if (f.superscript) return f.pointSize * scale * kSuperscriptRise;
    if (f.subscript) return -f.pointSize * scale * kSubscriptDrop;
    return 0;
}

LineBox measure(const HeaderFooterLine& line, const HeaderFooterFont& base, double scale, QPaintDevice* device) {
    LineBox box;
    const QFontMetricsF baseMetrics(qtFont(base, scale), device);
    box.ascent = baseMetrics.ascent();
    box.descent = baseMetrics.descent();
    for (const HeaderFooterRun& run : line) {
        const QFontMetricsF m(qtFont(run.font, scale), device);
        box.width += m.horizontalAdvance(run.text);
        box.ascent = std::max(box.ascent, m.ascent() + rise(run.font, scale));
        box.descent = std::max(box.descent, m.descent() - rise(run.font, scale));
    }
    return box;
}

void drawLine(QPainter& painter, const HeaderFooterLine& line, double x, double baseline, double scale) {
    for (const HeaderFooterRun& run : line) {
        const QFont font = qtFont(run.font, scale);
        const QFontMetricsF m(font, painter.device());
        const double y = baseline - rise(run.font, scale);
        painter.setFont(font);
        painter.setPen(run.font.color.isValid() ? run.font.color : QColor(Qt::black));
        painter.drawText(QPointF(x, y), run.text);
        const double width = m.horizontalAdvance(run.text);
        if (run.font.underline == HeaderUnderline::Double) {
            // Qt draws the first line; the second sits one line width and a gap below it.
            const double lw = std::max(0.25, m.lineWidth());
            const double second = y + m.underlinePos() + 2.5 * lw;
            painter.fillRect(QRectF(x, second, width, lw), painter.pen().color());
        }
        x += width;
    }
}

}  // namespace

HeaderFooterPainter::HeaderFooterPainter(const PageSetup& setup, HeaderFooterFont base)
    : m_setup(setup), m_base(std::move(base)) {}

HeaderFooter HeaderFooterPainter::headerFor(int pageNumber, bool firstPage) const {
    if (firstPage && m_setup.differentFirst) return HeaderFooter::split(m_setup.firstHeaderText);
    if (m_setup.differentOddEven && pageNumber % 2 == 0) return HeaderFooter::split(m_setup.evenHeaderText);
    return m_setup.header;
}

HeaderFooter HeaderFooterPainter::footerFor(int pageNumber, bool firstPage) const {
    if (firstPage && m_setup.differentFirst) return HeaderFooter::split(m_setup.firstFooterText);
    if (m_setup.differentOddEven && pageNumber % 2 == 0) return HeaderFooter::split(m_setup.evenFooterText);
    return m_setup.footer;
}

void HeaderFooterPainter::paint(QPainter& painter, const PageFrame& frame, const PageFields& fields,
                                bool firstPage) const {
    paintBand(painter, frame, fields, headerFor(fields.pageNumber, firstPage), Edge::Top);
    paintBand(painter, frame, fields, footerFor(fields.pageNumber, firstPage), Edge::Bottom);
}

void HeaderFooterPainter::paintBand(QPainter& painter, const PageFrame& frame, const PageFields& fields,
                                    const HeaderFooter& band, Edge edge) const {
    const double scale = m_setup.scaleWithDoc ? frame.scale : 1.0;
    const QString* sections[] = {&band.left, &band.center, &band.right};
    for (int s = 0; s < 3; ++s) {
        const auto lines = HeaderFooterText::format(*sections[s], fields, m_base);
        if (lines.empty()) continue;
        std::vector<LineBox> boxes;
        double height = 0;
        for (const HeaderFooterLine& line : lines) {
            boxes.push_back(measure(line, m_base, scale, painter.device()));
            height += boxes.back().ascent + boxes.back().descent;
        }
        double top = edge == Edge::Top ? frame.headerTop : frame.footerBottom - height;
        for (size_t i = 0; i < lines.size(); ++i) {
            const LineBox& box = boxes[i];
            double x = frame.printable.left();
            if (s == 1) x = frame.printable.center().x() - box.width / 2;
            if (s == 2) x = frame.printable.right() - box.width;
            drawLine(painter, lines[i], x, top + box.ascent, scale);
            top += box.ascent + box.descent;
        }
    }
}

}  // namespace pagrin::engine
