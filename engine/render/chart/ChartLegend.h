#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QPainter>
#include <QRectF>

#include "engine/model/Chart.h"
#include "engine/render/chart/ChartText.h"

namespace pagrin::engine::render::chart {

// Paints the chart's legend at its position inside `room` and answers the rectangle it takes
// (with a margin); an empty rectangle when the chart shows none.
QRectF paintLegend(QPainter& painter, const Chart& chart, const QRectF& room, const ChartText& text);

}  // namespace pagrin::engine::render::chart
