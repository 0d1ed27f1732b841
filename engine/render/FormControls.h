#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <vector>

#include "engine/model/Workbook.h"
#include "engine/render/PageGrid.h"

class QPainter;

namespace pagrin::engine::render {

class CellContentSource;

// The form controls of one worksheet that print (their print flag set, not hidden), each drawn
// over its anchor in the state it was saved in, as the application draws the flat controls:
// check boxes and option buttons with their mark and caption, group boxes as a captioned
// frame, labels as text, buttons as a grey face with a centred caption, drop-downs, list and
// edit boxes as white fields (a drop-down with its arrow button), spinners and scroll bars with
// their arrow buttons. Captions are in the workbook's Normal font. The workbook must outlive
// this object.
class FormControls {
public:
    FormControls(const Workbook& book, const Sheet& sheet);

    bool isEmpty() const { return m_controls.empty(); }
    // Draws the controls over the page's own cells, after the cells and drawings.
    void paint(QPainter& painter, const PageGrid& grid, const GridExtents& extents,
               const CellContentSource& content) const;

private:
    const Workbook& m_book;
    std::vector<const SheetDrawing*> m_controls;
};

}  // namespace pagrin::engine::render
