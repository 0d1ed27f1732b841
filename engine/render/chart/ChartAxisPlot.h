#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QPainter>
#include <QRectF>

#include "engine/model/Chart.h"
#include "engine/render/chart/ChartText.h"

namespace pagrin::engine::render::chart {

// Paints a chart drawn against axes (bars, lines, areas, scatter, and their combinations) in
// `room`: the axes' tick labels and titles around the plot, the plot's gridlines, the groups
// in order, then the axis lines.
void paintAxisChart(QPainter& painter, const Chart& chart, const QRectF& room, const ChartText& text);

}  // namespace pagrin::engine::render::chart
