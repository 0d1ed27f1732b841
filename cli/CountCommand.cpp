// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CountCommand.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "automation/AutomationError.h"
#include "excel/CountSheetPages.h"
#include "excel/ExcelCalls.h"
#include "excel/PageArithmetic.h"

namespace pagrin::cli {

namespace {

struct SheetPages {
    QString name;
    int32_t pages;
};

struct WorkbookPages {
    QString path;
    std::vector<SheetPages> sheets;
    int32_t pages = 0;
    QString error;  // set when the workbook could not be counted
};

// Counts one workbook as the total page count does: every visible worksheet, whatever the
// sheets-to-print option says. The workbook is closed even when a sheet fails.
WorkbookPages countWorkbook(const Variant& excelApp, const QString& path) {
    WorkbookPages result{path, {}, 0, {}};
    Variant workbook;
    try {
        workbook = openWorkbook(excelApp, path, true);
        const int32_t count = worksheetCount(workbook);
        for (int32_t i = 1; i <= count; ++i) {
            if (!worksheetVisible(workbook, i)) continue;
            const Variant sheet = worksheet(workbook, i);
            const int32_t pages = CountSheetPages(excelApp, sheet);
            result.sheets.push_back({sheet.read(QStringLiteral("Name")).toText(), pages});
            result.pages = addPages(result.pages, pages);
        }
        closeUnsaved(workbook);
    } catch (const AutomationError& e) {
        result.error = e.message();
        if (workbook.isObject()) {
            try {
                closeUnsaved(workbook);
            } catch (const AutomationError&) {
                // Already gone; nothing is left to close.
            }
        }
    }
    return result;
}

}  // namespace

int runCount(const Variant& excelApp, const QStringList& paths, bool json, Language language, Progress& progress,
             QTextStream& out, QTextStream& err) {
    std::vector<WorkbookPages> books;
    int32_t total = 0;
    bool failed = false;
    setScreenUpdating(excelApp, false);
    for (const QString& path : paths) {
        progress.step(pick(language, "counting", "ページ数算出"), static_cast<int>(books.size()) + 1,
                      static_cast<int>(paths.size()), QFileInfo(path).fileName());
        books.push_back(countWorkbook(excelApp, path));
        const WorkbookPages& book = books.back();
        if (!book.error.isEmpty()) {
            failed = true;
            progress.finish();
            err << messageNamingFile(book.error, path) << Qt::endl;
            continue;
        }
        try {
            total = addPages(total, book.pages);
        } catch (const AutomationError& e) {
            progress.finish();
            err << e.message() << QStringLiteral(": ") << path << Qt::endl;
            return 1;
        }
    }
    setScreenUpdating(excelApp, true);
    progress.finish();

    if (json) {
        QJsonArray list;
        for (const WorkbookPages& book : books) {
            QJsonObject o{{QStringLiteral("path"), book.path}};
            if (!book.error.isEmpty()) {
                o.insert(QStringLiteral("error"), book.error);
            } else {
                QJsonArray sheets;
                for (const SheetPages& s : book.sheets)
                    sheets.append(QJsonObject{{QStringLiteral("name"), s.name}, {QStringLiteral("pages"), s.pages}});
                o.insert(QStringLiteral("sheets"), sheets);
                o.insert(QStringLiteral("pages"), book.pages);
            }
            list.append(o);
        }
        out << QJsonDocument(QJsonObject{{QStringLiteral("workbooks"), list}, {QStringLiteral("total"), total}})
                   .toJson(QJsonDocument::Indented);
    } else {
        for (const WorkbookPages& book : books) {
            if (!book.error.isEmpty()) continue;
            out << book.path << Qt::endl;
            for (const SheetPages& s : book.sheets)
                out << QStringLiteral("  ") << s.name << QStringLiteral(": ") << s.pages << Qt::endl;
        }
        out << pick(language, "total: ", "合計: ") << total << Qt::endl;
    }
    return failed ? 1 : 0;
}

}  // namespace pagrin::cli
