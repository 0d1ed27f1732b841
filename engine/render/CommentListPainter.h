#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QFont>
#include <vector>

#include "engine/layout/CommentListing.h"
#include "engine/layout/PageLayout.h"

class QPainter;

namespace pagrin::engine::render {

// Paints page `pageIndex` (from 0) of the comments a sheet prints after its last page: lines
// pageIndex × layout.commentLinesPerPage on of `lines` (commentListing), one
// layout.commentLineTwips high each, from the painter's origin down, in `font` (the sheet's
// default font). The labels take a column as wide as the widest label; text wider than the
// page runs on and is cut where the caller clips. The painter's unit is the point.
void paintCommentPage(QPainter& painter, const std::vector<CommentListLine>& lines, const PageLayout& layout,
                      int pageIndex, const QFont& font);

}  // namespace pagrin::engine::render
