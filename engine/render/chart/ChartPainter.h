#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QRectF>

#include "engine/model/Chart.h"

class QPainter;

namespace pagrin::engine::render {

// Draws a chart over `target`, the rectangle its anchor gives on the page.
void paintChart(QPainter& painter, const Chart& chart, const QRectF& target);

}  // namespace pagrin::engine::render
