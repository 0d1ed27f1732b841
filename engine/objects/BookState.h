#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QString>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/CellRange.h"
#include "engine/core/FileOps.h"
#include "engine/display/CellText.h"
#include "engine/model/FileStamp.h"
#include "engine/model/WindowState.h"
#include "engine/layout/PageLayout.h"
#include "engine/model/Workbook.h"
#include "engine/render/PrintSession.h"

namespace pagrin::engine {

// One workbook opened through Workbooks.Open: the model, how it was opened, and what the
// session changed that the file does not say (active and selected sheet, selections, view).
// Every object handed out for the workbook (the workbook, its sheets, ranges, page setups,
// page breaks) shares ownership of this state, so none dangles; after close() they all fail
// through requireOpen(), and the model is released.
class BookState {
public:
    BookState(Workbook model, QString path, bool readOnly);

    const QString& path() const { return m_path; }
    QString fileName() const;
    bool readOnly() const { return m_readOnly; }

    bool isOpen() const { return m_open; }
    // Raises AutomationError ("ブックは既に閉じられています: <path>") once closed.
    void requireOpen() const;
    // Drops the model and the cached layouts; changes not saved are lost. Writes nothing.
    void close();
    // Writes the model and the window state over the file (WorkbookSaver). Raises
    // AutomationError with a Japanese message naming the file when the book was opened
    // read-only, the file changed on disk since it was opened or last saved, or writing
    // failed; the file is then as it was.
    void save(FileOps& ops = FileOps::system());
    // Why save() would be refused now for reasons of the file (saveObstacle), whatever the
    // mode the book was opened in; empty when it would go ahead.
    QString saveObstacle() const;
    // The window state a save stores: active and selected sheets, and what this session
    // selected and viewed.
    WindowState windowState() const;

    // Preconditions for everything below: the book is open; sheet indexes are model indexes
    // (positions among all sheets, worksheets or not) below model().sheetCount().
    Workbook& model() { return m_model; }
    const Workbook& model() const { return m_model; }
    Sheet& sheet(size_t index) { return m_model.sheets().at(index); }
    const Sheet& sheet(size_t index) const { return m_model.sheets().at(index); }
    // Model indexes of the worksheets in tab order: the sheets the Worksheets collection lists.
    const std::vector<size_t>& worksheets() const { return m_worksheets; }

    // The sheet's page breaks, laid out on first use and kept: they depend on nothing that
    // the automation objects can change (header/footer texts and page numbers move no break).
    const PageLayout& layout(size_t index);
    // What the sheet's cells show (Range.Text), made on first use and kept with its caches.
    const CellText& cellText(size_t index);

    size_t activeSheet() const { return m_activeSheet; }
    void activate(size_t index);
    const std::vector<size_t>& selectedSheets() const { return m_selectedSheets; }
    // Selects this sheet alone and makes it active, as Worksheet.Select does.
    void selectSheet(size_t index);
    // The cells last selected on a sheet, if any were selected in this session.
    std::optional<CellRange> selection(size_t index) const;
    void setSelection(size_t index, const CellRange& range);
    // Window view of a sheet in this session: 1 normal, 2 page-break preview.
    int view(size_t index) const;
    void setView(size_t index, int view);

    // The application's active printer, which the book's sheets print on (null: none given).
    PrintSession* printSession() const { return m_printing.get(); }
    void setPrintSession(std::shared_ptr<PrintSession> printing) { m_printing = std::move(printing); }

    // Bumped whenever the book is opened or one of its sheets activated: the highest value
    // among open books names the active workbook.
    uint64_t activationOrder() const { return m_activationOrder; }

private:
    struct SheetSession {
        std::optional<CellRange> selection;
        std::optional<int> view;
        std::optional<PageLayout> layout;
        std::shared_ptr<const CellText> cellText;
    };

    void bumpActivation();

    Workbook m_model;
    QString m_path;
    bool m_readOnly = false;
    bool m_open = true;
    FileStamp m_stamp;  // the file as read, or as last saved
    std::vector<size_t> m_worksheets;
    std::vector<SheetSession> m_sessions;
    size_t m_activeSheet = 0;
    std::vector<size_t> m_selectedSheets;
    size_t m_openedActiveSheet = 0;
    std::vector<size_t> m_openedSelectedSheets;
    uint64_t m_activationOrder = 0;
    std::shared_ptr<PrintSession> m_printing;
};

}  // namespace pagrin::engine
