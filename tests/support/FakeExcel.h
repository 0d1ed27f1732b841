#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QHash>
#include <QStringList>
#include <map>
#include <memory>
#include <vector>

#include "automation/Variant.h"
#include "tests/support/ScriptedObject.h"

namespace pagrin::testing {

// One worksheet as a workbook file holds it: what CountSheetPages measures (used area, A1,
// page break locations) and the page setup the operations change.
struct FakeSheet {
    QString name = QStringLiteral("Sheet1");
    Variant visible = true;
    QString usedAddress = QStringLiteral("$A$1");
    Variant a1;  // the value of cell A1
    int32_t firstRow = 1, rowCount = 1, firstColumn = 1, columnCount = 1;
    std::vector<int32_t> hBreakRows;     // Location.Row of each horizontal break, in order
    std::vector<int32_t> vBreakColumns;  // Location.Column of each vertical break
    QHash<QString, QString> sections;    // "CenterFooter" -> text; absent is ""
    int32_t firstPageNumber = 1;
    QString failingMember;  // a call of this member on the sheet raises an AutomationError

    // Used area "$A$1" with an empty A1.
    static FakeSheet untouched(const QString& name = QStringLiteral("Sheet1"));
    // A sheet that measures `pages` pages: one column, 20 rows a page, a break every 20 rows.
    static FakeSheet ofPages(int32_t pages, const QString& name = QStringLiteral("Sheet1"));
    FakeSheet& hide();
    FakeSheet& section(const QString& member, const QString& text);
};

using FakeWorkbook = std::vector<FakeSheet>;

// A sheet's page setup at the moment it was printed.
struct Printout {
    QString sheet;  // "a.xls!Sheet1"
    int32_t firstPageNumber;
    QHash<QString, QString> sections;
};

// A scripted spreadsheet application with files of workbooks. Open makes live objects from a
// file's content, Save writes the live page setups back into the file, Close drops them.
// Every call on every object is recorded in log(), objects named "Excel", "Books", "a.xls",
// "a.xls!Sheet1", "a.xls!Sheet1.PageSetup", "a.xls!Sheet1.HPageBreaks", ...
class FakeExcel {
public:
    FakeExcel();
    FakeExcel(const FakeExcel&) = delete;
    FakeExcel& operator=(const FakeExcel&) = delete;

    Variant app() const { return Variant(DispatchPtr(m_app)); }
    CallLog& log() const { return *m_log; }
    std::shared_ptr<CallLog> sharedLog() const { return m_log; }

    void addFile(const QString& path, FakeWorkbook sheets);
    // Saving the file is refused (read-only, locked, ...): Save raises AutomationError(message)
    // and the workbook's SaveObstacle reads it.
    void refuseSaving(const QString& path, const QString& message) { m_refusals[path] = message; }
    // The file's content as it is on disk now.
    const FakeWorkbook& file(const QString& path) const;
    // A live sheet outside any workbook, named by the sheet's name, for measuring alone.
    Variant liveSheet(const FakeSheet& sheet);

    QStringList openFiles() const;
    bool screenUpdating() const { return m_app->value(QStringLiteral("ScreenUpdating")).toBool(); }
    const std::vector<Printout>& printouts() const { return m_printouts; }

private:
    struct LiveBook;
    Variant open(const QString& path, bool readOnly);
    std::shared_ptr<ScriptedObject> makeSheet(const QString& objectName, const FakeSheet& sheet);
    std::shared_ptr<ScriptedObject> child(const QString& name);

    std::shared_ptr<CallLog> m_log = std::make_shared<CallLog>();
    std::shared_ptr<ScriptedObject> m_app;
    std::map<QString, FakeWorkbook> m_files;
    std::map<QString, QString> m_refusals;
    std::map<QString, std::shared_ptr<LiveBook>> m_open;
    std::vector<Printout> m_printouts;
};

}  // namespace pagrin::testing
