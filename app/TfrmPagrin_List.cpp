// SPDX-License-Identifier: GPL-3.0-or-later
// The workbook list's handlers. The list lives in StringGrid1: row 0 is the heading, each data
// row holds a file name (column 0) and its folder ending in "/" (column 1). NextFileRow is the
// number of listed workbooks plus 1, and the grid keeps max(NextFileRow, 2) rows.
#include <QEvent>
#include <QHeaderView>

#include "app/DesktopServices.h"
#include "app/TfrmPagrin.h"
#include "worklist/GridRoutines.h"
#include "worklist/WorkbookPath.h"

namespace pagrin {

namespace {

constexpr int kMinColumnWidth = 10;

// Turns every double click on the grid into one call, wherever it lands: on a cell, on the
// heading or on the empty area below the last row.
class DoubleClickFilter : public QObject {
public:
    DoubleClickFilter(QObject* parent, std::function<void()> onDoubleClick)
        : QObject(parent), m_onDoubleClick(std::move(onDoubleClick)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonDblClick) m_onDoubleClick();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_onDoubleClick;
};

}  // namespace

void TfrmPagrin::connectGridDoubleClick() {
    auto* filter = new DoubleClickFilter(this, [this] { StringGrid1DblClick(); });
    StringGrid1->viewport()->installEventFilter(filter);
    StringGrid1->horizontalHeader()->viewport()->installEventFilter(filter);
}

void TfrmPagrin::btnFileAddClick() {
    // Qt's dialog has no read-only check box; its ReadOnly option (no renaming or deleting in
    // the dialog) is the nearest, and nothing reads the box back anyway. Several files can be
    // chosen only in the mode that wants them to exist, so typed names must name real files.
    // Qt's own dialog, not the desktop's: it speaks Japanese through Qt's translations.
    OpenDialog1->setOptions(QFileDialog::ReadOnly | QFileDialog::DontUseNativeDialog);
    OpenDialog1->setFileMode(QFileDialog::ExistingFiles);
    OpenDialog1->setSizeGripEnabled(true);
    OpenDialog1->setNameFilter(QStringLiteral("ExcelFile (*.xlsx *.xlsm *.xls)"));
    const QStringList files = m_env.services->execOpenDialog(*OpenDialog1);
    if (!files.isEmpty()) {
        for (const QString& file : files) {
            if (NextFileRow >= StringGrid1->rowCount()) StringGrid1->setRowCount(NextFileRow + 1);
            const WorkbookPath path = WorkbookPath::split(file);
            StringGrid1->setCell(0, NextFileRow, path.name);
            StringGrid1->setCell(1, NextFileRow, path.folder);
            ++NextFileRow;
        }
        StringGrid1->setRowCount(NextFileRow);
        FitGridColumns(*StringGrid1, kMinColumnWidth);
        listChanged();
    }
    UpdateFileButtons();
}

void TfrmPagrin::btnFileUpClick() {
    const int r = StringGrid1->row();
    if (r <= 1) return;
    ExchangeGridRows(*StringGrid1, r, r - 1);
    StringGrid1->setRow(r - 1);
}

void TfrmPagrin::btnFileDownClick() {
    const int r = StringGrid1->row();
    if (r >= NextFileRow - 1) return;
    ExchangeGridRows(*StringGrid1, r, r + 1);
    StringGrid1->setRow(r + 1);
}

void TfrmPagrin::btnFileUnSelectClick() {
    const int r = StringGrid1->row();
    DeleteGridRows(*StringGrid1, r, r);
    if (NextFileRow > 1) --NextFileRow;
    UpdateFileButtons();
    FitGridColumns(*StringGrid1, kMinColumnWidth);
    listChanged();
}

void TfrmPagrin::btnFileAllUnSelectClick() {
    NextFileRow = 1;
    StringGrid1->setRowCount(2);
    StringGrid1->setCell(0, 1, QString());
    StringGrid1->setCell(1, 1, QString());
    UpdateFileButtons();
    FitGridColumns(*StringGrid1, kMinColumnWidth);
    listChanged();
}

void TfrmPagrin::StringGrid1DblClick() {
    if (m_listLocked) return;  // sorting would reorder the list under a running operation
    SortGridByColumn(*StringGrid1, StringGrid1->col());
}

void TfrmPagrin::UpdateFileButtons() {
    if (m_listLocked) return;
    const bool any = NextFileRow > 1;
    for (QPushButton* b : {btnDoProc, btnFileAllUnSelect, btnFileUnSelect, btnCountAllPage, btnGetFormat})
        b->setEnabled(any);
    const bool several = NextFileRow > 2;
    btnFileUp->setEnabled(several);
    btnFileDown->setEnabled(several);
}

}  // namespace pagrin
