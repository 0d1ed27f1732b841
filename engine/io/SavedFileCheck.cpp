// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/io/SavedFileCheck.h"

#include <bit>
#include <cstdint>

#include "engine/io/WorkbookFile.h"

namespace pagrin::engine {

namespace {
bool sameDouble(double a, double b) { return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b); }

// The page setup as a save writes and a read gives it back. The header and footer are
// compared as the texts that are stored: their split into sections follows from the text.
bool samePageSetup(PageSetup a, PageSetup b) {
    for (double PageSetup::*m : {&PageSetup::leftMargin, &PageSetup::rightMargin, &PageSetup::topMargin,
                                 &PageSetup::bottomMargin, &PageSetup::headerMargin, &PageSetup::footerMargin}) {
        if (!sameDouble(a.*m, b.*m)) return false;
        a.*m = b.*m = 0;
    }
    a.header = b.header = {};
    a.footer = b.footer = {};
    return a == b;
}

bool sameCell(const Sheet& sa, const Cell& a, const Sheet& sb, const Cell& b) {
    if (a.row != b.row || a.col != b.col || a.xf != b.xf || a.type != b.type || a.formula != b.formula) return false;
    switch (a.type) {
        case CellType::Number:
            return sameDouble(a.number(), b.number());
        case CellType::Text:
            return sa.text(a) == sb.text(b) && sa.textRuns(a) == sb.textRuns(b);
        case CellType::Boolean:
        case CellType::Error:
            return a.code() == b.code();
        case CellType::Blank:
            return true;
    }
    return false;
}

// The first difference between what a save means and what its file reads back as, or "".
QString difference(const Workbook& intended, const Workbook& saved) {
    if (saved.sheetCount() != intended.sheetCount()) return QStringLiteral("sheet count");
    for (size_t i = 0; i < intended.sheetCount(); ++i) {
        const Sheet& a = intended.sheets()[i];
        const Sheet& b = saved.sheets()[i];
        const QString where = QStringLiteral(" of sheet %1").arg(i + 1);
        if (a.name() != b.name() || a.kind() != b.kind() || a.visibility() != b.visibility())
            return QStringLiteral("name, kind or visibility") + where;
        if (a.kind() != SheetKind::Worksheet) continue;
        if (!samePageSetup(a.pageSetup(), b.pageSetup())) return QStringLiteral("page setup") + where;
        const std::vector<Cell>& ca = a.cells();
        const std::vector<Cell>& cb = b.cells();
        if (ca.size() != cb.size()) return QStringLiteral("cell count") + where;
        for (size_t c = 0; c < ca.size(); ++c)
            if (!sameCell(a, ca[c], b, cb[c])) return QStringLiteral("cell %1").arg(c) + where;
        if (a.rows() != b.rows() || a.columns() != b.columns() || a.defaultRowHeight() != b.defaultRowHeight() ||
            a.defaultColumnWidth() != b.defaultColumnWidth() || a.standardWidth() != b.standardWidth())
            return QStringLiteral("rows or columns") + where;
        if (a.mergedRanges() != b.mergedRanges() || a.rowBreaks() != b.rowBreaks() ||
            a.columnBreaks() != b.columnBreaks())
            return QStringLiteral("merged ranges or breaks") + where;
    }
    return {};
}
}  // namespace

Status checkSavedFile(const Workbook& intended, std::span<const std::byte> file, const QString& path) {
    const auto refused = [&path](const QString& detail) {
        return Status::failure(StatusCode::WriteError, QStringLiteral("saved file does not read back: ") + detail)
            .setMessage(QStringLiteral("保存するファイルを読み直すと内容が一致しないため保存を取りやめました "
                                       "(ファイルは変更していません): %1")
                            .arg(path));
    };
    auto saved = parseWorkbook(file, path);
    if (!saved) return refused(saved.status().toString());
    const QString diff = difference(intended, *saved);
    return diff.isEmpty() ? Status::ok() : refused(diff);
}

}  // namespace pagrin::engine
