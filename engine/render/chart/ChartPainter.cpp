// SPDX-License-Identifier: GPL-3.0-or-later
// The chart as a whole: its area, title and legend, and the plot they leave room for.
#include "engine/render/chart/ChartPainter.h"

#include <QPainter>
#include <algorithm>

#include "engine/render/chart/ChartAxisPlot.h"
#include "engine/render/chart/ChartLegend.h"
#include "engine/render/chart/ChartParts.h"

namespace pagrin::engine::render {

using namespace chart;

// Paints a chart from the outside in: the area's background, then the title, the legend and the
// plot. `room` is the space still free; the title and the legend each cut their part off it, so
// the order of the steps decides the layout. The first group's type chooses between the pie
// painter and the axis painter. The painter's state is saved at the start and restored at the end,
// and everything is clipped to the target.
void paintChart(QPainter& painter, const Chart& chart, const QRectF& target) {
    if (!target.isValid() || target.width() < 4 || target.height() < 4) return;
    painter.save();
    painter.setClipRect(target, Qt::IntersectClip);
    painter.setBrush(brushOf(chart.areaFill));
    painter.setPen(penOf(chart.areaLine));
    painter.drawRect(target);

    const ChartText text(painter, chart.fontName);
    // The margin is 3% of the shorter side, held between 3 and 9: a 400 by 200 target gets 6, and
    // a shorter side under 100 gets 3.
    const double pad = std::clamp(std::min(target.width(), target.height()) * 0.03, 3.0, 9.0);
    QRectF room = target.adjusted(pad, pad, -pad, -pad);
    if (chart.title.shown && !chart.title.text.isEmpty()) {
        const QFont font = text.font(chart.title.fontPoints, chart.title.bold);
        const QStringList lines = chart.title.text.split(QLatin1Char('\n'));
        const double line = text.metrics(font).height();
        for (qsizetype i = 0; i < lines.size(); ++i)
            text.draw(font, lines[i], QPointF(room.center().x(), room.top() + line * double(i)), Qt::AlignHCenter | Qt::AlignTop);
        // Blank title lines take height too, since each piece of the split counts. The legend is
        // placed in what remains, so it sits below the title.
        room.setTop(room.top() + line * double(lines.size()) + pad / 2);
    }
    const QRectF legend = paintLegend(painter, chart, room, text);
    // An empty rectangle means no legend was painted, and the plot keeps the whole room.
    if (!legend.isEmpty()) {
        switch (chart.legend.position) {
            case ChartLegendPosition::Right:
            // A legend in the top right corner takes its full column, so the plot does not extend
            // beneath it.
            case ChartLegendPosition::TopRight: room.setRight(legend.left()); break;
            case ChartLegendPosition::Left: room.setLeft(legend.right()); break;
            case ChartLegendPosition::Top: room.setTop(legend.bottom()); break;
            case ChartLegendPosition::Bottom: room.setBottom(legend.top()); break;
        }
    }
    // With too little room left, the plot is omitted, but the background, title and legend remain.
    if (room.width() > 4 && room.height() > 4 && !chart.groups.empty()) {
        const ChartGroup& first = chart.groups.front();
        if (first.type == ChartType::Pie || first.type == ChartType::Doughnut) {
            painter.setBrush(brushOf(chart.plotFill));
            painter.setPen(penOf(chart.plotLine));
            // The plot's rectangle is drawn here for pies only, and only when its fill or line has
            // a colour; the pie is then inset by the margin.
            if (chart.plotFill.rgb || chart.plotLine.rgb) painter.drawRect(room);
            paintPie(painter, first, room.adjusted(pad, pad, -pad, -pad), text, chart.fontPoints);
        } else {
            paintAxisChart(painter, chart, room, text);
        }
    }
    painter.restore();
}

}  // namespace pagrin::engine::render
