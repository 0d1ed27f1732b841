#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QString>

namespace pagrin::engine::render::chart {

// The fonts of one chart on one painter, whose unit is the point.
class ChartText {
public:
    ChartText(QPainter& painter, const QString& fontName) : m_painter(painter), m_name(fontName) {}

    QFont font(double points, bool bold = false) const;
    QFontMetricsF metrics(const QFont& font) const { return QFontMetricsF(font, m_painter.device()); }
    double width(const QFont& font, const QString& text) const { return metrics(font).horizontalAdvance(text); }
    // Draws `text` centred on `at` (or with its left, right edge there: `align`), in `rgb`.
    void draw(const QFont& font, const QString& text, const QPointF& at, Qt::Alignment align, uint32_t rgb = 0x404040) const;

private:
    QPainter& m_painter;
    QString m_name;
};

// A number as a chart shows it with a format code ("" for General), dates in the 1900 date
// system or the 1904 one.
QString chartNumber(double value, const QString& code, bool date1904 = false);

}  // namespace pagrin::engine::render::chart
