// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/render/chart/ChartText.h"

#include <QPaintDevice>
#include <algorithm>
#include <cmath>

#include "engine/format/NumberFormat.h"
#include "engine/render/PrintFont.h"

namespace pagrin::engine::render::chart {

QFont ChartText::font(double points, bool bold) const {
    // A chart without a font of its own prints in the application's default chart font.
    QFont f = printFont(m_name.isEmpty() ? QStringLiteral("Calibri") : m_name);
    // The painter's unit is the point; a QFont's point size is converted with the device's
    // resolution, which this undoes.
    const int dpi = m_painter.device() ? m_painter.device()->logicalDpiY() : 72;
    f.setPointSizeF(std::clamp(points, 1.0, 400.0) * 72.0 / std::max(1, dpi));
    f.setBold(bold);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

void ChartText::draw(const QFont& font, const QString& text, const QPointF& at, Qt::Alignment align,
                     uint32_t rgb) const {
    if (text.isEmpty()) return;
    const QFontMetricsF m = metrics(font);
    const double w = m.horizontalAdvance(text);
    double x = at.x() - w / 2;
    if (align & Qt::AlignLeft) x = at.x();
    if (align & Qt::AlignRight) x = at.x() - w;
    double y = at.y() + (m.ascent() - m.descent()) / 2;
    if (align & Qt::AlignTop) y = at.y() + m.ascent();
    if (align & Qt::AlignBottom) y = at.y() - m.descent();
    m_painter.save();
    m_painter.setFont(font);
    m_painter.setPen(QColor(QRgb(0xFF000000u | rgb)));
    m_painter.drawText(QPointF(x, y), text);
    m_painter.restore();
}

QString chartNumber(double value, const QString& code, bool date1904) {
    if (!std::isfinite(value)) return {};
    return format::formatNumber(value, code.isEmpty() ? QStringLiteral("General") : code, {date1904}).text;
}

}  // namespace pagrin::engine::render::chart
