// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/TextCommand.h"

#include <optional>

#include "cli/Usage.h"
#include "engine/io/WorkbookFile.h"
#include "engine/display/CellText.h"

namespace pagrin::cli {

namespace {

using engine::SheetKind;
using engine::SheetVisibility;

QString textUsage(Language language) {
    return pick(language, "usage: pagrin-batch text [--sheet NAME|N] [--cached] FILE\n",
                "使い方: pagrin-batch text [--sheet 名前|番号] [--cached] ファイル\n");
}

void writeField(const QString& text, QTextStream& out) {
    const bool quoted = text.contains(QLatin1Char(',')) || text.contains(QLatin1Char('"')) ||
                        text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
    if (!quoted) {
        out << text;
        return;
    }
    QString doubled = text;
    doubled.replace(QLatin1Char('"'), QLatin1String("\"\""));
    out << '"' << doubled << '"';
}

std::vector<size_t> worksheetsOf(const engine::Workbook& book) {
    std::vector<size_t> list;
    for (size_t i = 0; i < book.sheetCount(); ++i)
        if (book.sheets()[i].kind() == SheetKind::Worksheet) list.push_back(i);
    return list;
}

// The worksheet `wanted` names: by name (as the application compares them, ignoring case),
// else by its 1-based position among the worksheets.
std::optional<size_t> findSheet(const engine::Workbook& book, const QString& wanted) {
    const std::vector<size_t> worksheets = worksheetsOf(book);
    for (size_t i : worksheets)
        if (book.sheets()[i].name().compare(wanted, Qt::CaseInsensitive) == 0) return i;
    bool number = false;
    const qlonglong position = wanted.toLongLong(&number);
    if (number && position >= 1 && size_t(position) <= worksheets.size()) return worksheets[size_t(position) - 1];
    return std::nullopt;
}

}  // namespace

void writeSheetCsv(const engine::Workbook& book, size_t sheetIndex, QTextStream& out, bool cached) {
    const engine::Sheet& sheet = book.sheets()[sheetIndex];
    if (sheet.isEmpty()) return;
    const engine::CellText shown(book, sheetIndex);
    const engine::CellRange used = sheet.usedRange();
    const std::vector<engine::Cell>& cells = cached ? sheet.cells() : sheet.shownCells();
    auto next = cells.begin();
    for (uint32_t row = 0; row <= used.lastRow; ++row) {
        uint32_t col = 0;  // the next column to write
        for (; next != cells.end() && next->row == row; ++next) {
            if (next->col > used.lastCol) continue;
            const QString text = shown.shown(*next).text;
            if (text.isEmpty()) continue;
            for (; col < next->col; ++col) out << ',';
            writeField(text, out);
        }
        for (; col < used.lastCol; ++col) out << ',';
        out << "\r\n";
    }
}

int runText(const QStringList& args, Language language, QTextStream& out, QTextStream& err) {
    std::optional<QString> sheetWanted;
    bool cached = false;
    QStringList files;
    bool optionsDone = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (!optionsDone && a == QLatin1String("--sheet")) {
            if (i + 1 >= args.size()) {
                err << "pagrin-batch: "
                    << pick(language, "--sheet needs a sheet name or number", "--sheet にはシート名か番号が必要です")
                    << Qt::endl
                    << textUsage(language);
                return 2;
            }
            sheetWanted = args[++i];
        } else if (!optionsDone && a == QLatin1String("--cached")) {
            cached = true;
        } else if (!optionsDone && (a == QLatin1String("--help") || a == QLatin1String("-h"))) {
            out << helpText(language);
            return 0;
        } else if (!optionsDone && a == QLatin1String("--")) {
            optionsDone = true;
        } else if (!optionsDone && a.startsWith(QLatin1Char('-'))) {
            err << "pagrin-batch: " << pick(language, "unknown option: ", "不明なオプションです: ") << a << Qt::endl
                << textUsage(language);
            return 2;
        } else {
            files << a;
        }
    }
    if (files.size() != 1) {
        err << textUsage(language);
        return 2;
    }
    const QString& path = files.first();
    auto book = engine::openWorkbook(path);
    if (!book) {
        err << book.status().message() << Qt::endl;
        return 1;
    }
    if (sheetWanted) {
        const auto index = findSheet(*book, *sheetWanted);
        if (!index) {
            err << pick(language, "no sheet \"%1\": %2", "シート「%1」が見つかりません: %2").arg(*sheetWanted, path)
                << Qt::endl;
            return 1;
        }
        writeSheetCsv(*book, *index, out, cached);
        return 0;
    }
    for (size_t i : worksheetsOf(*book)) {
        const engine::Sheet& sheet = book->sheets()[i];
        if (sheet.visibility() != SheetVisibility::Visible) continue;
        out << "# " << sheet.name() << "\r\n";
        writeSheetCsv(*book, i, out, cached);
    }
    return 0;
}

}  // namespace pagrin::cli
