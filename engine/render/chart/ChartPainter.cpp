// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/render/chart/ChartPainter.h"

#include <QPainter>

namespace pagrin::engine::render {

void paintChart(QPainter&, const Chart&, const QRectF&) {}

}  // namespace pagrin::engine::render
