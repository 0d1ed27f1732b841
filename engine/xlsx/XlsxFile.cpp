// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/xlsx/XlsxFile.h"

#include <algorithm>

#include "engine/core/ColumnLetters.h"
#include "engine/ooxml/Package.h"
#include "engine/ooxml/SheetEditor.h"
#include "engine/ooxml/Worksheet.h"
#include "engine/xlsx/XlsxSource.h"
#include "engine/xlsx/XlsxWorkbookReader.h"

namespace pagrin::engine::xlsx {

namespace {
constexpr qsizetype kMaxHeaderFooterLength = 255;
constexpr int kPageBreakPreview = 2;

QString cellName(uint32_t row, uint16_t col) { return columnLetters(col) + QString::number(row + 1); }

QString rangeName(const CellRange& r) {
    const QString first = cellName(r.firstRow, r.firstCol);
    return r.firstRow == r.lastRow && r.firstCol == r.lastCol ? first : first + u':' + cellName(r.lastRow, r.lastCol);
}

// What the session changed on one worksheet, against what its part says now.
Result<ooxml::SheetEdits> editsFor(const Workbook& book, const WindowState& window, size_t i,
                                   const ooxml::Worksheet& part, const QString& path) {
    const Sheet& sheet = book.sheets()[i];
    const PageSetup& page = sheet.pageSetup();
    ooxml::SheetEdits edits;
    for (const QString* text : {&page.headerText, &page.footerText})
        if (text->size() > kMaxHeaderFooterLength)
            return Status::failure(StatusCode::WriteError, QStringLiteral("header or footer too long"))
                .setMessage(QStringLiteral("ヘッダー・フッターが %1 文字を超えています: %2 のシート「%3」")
                                .arg(kMaxHeaderFooterLength)
                                .arg(path, sheet.name()));
    if (page.headerText != part.headerFooter.oddHeader) edits.oddHeader = page.headerText;
    if (page.footerText != part.headerFooter.oddFooter) edits.oddFooter = page.footerText;
    const ooxml::PageSetup& setup = part.pageSetup;
    const std::optional<int64_t> had =
        setup.useFirstPageNumber && setup.firstPageNumber ? setup.firstPageNumber : std::nullopt;
    const std::optional<int64_t> wanted =
        page.firstPageNumber ? std::optional<int64_t>(*page.firstPageNumber) : std::nullopt;
    // Automatic numbering clears useFirstPageNumber and keeps the number, as the application does.
    if (had != wanted) edits.firstPage = ooxml::FirstPageEdit{wanted ? wanted : setup.firstPageNumber, wanted.has_value()};

    const auto contains = [](const std::vector<size_t>& v, size_t k) { return std::find(v.begin(), v.end(), k) != v.end(); };
    const bool selected = contains(window.selectedSheets, i);
    if (selected != contains(window.openedSelectedSheets, i)) edits.tabSelected = selected;
    if (i < window.views.size() && window.views[i]) {
        const auto kind = *window.views[i] == kPageBreakPreview ? ooxml::SheetViewKind::PageBreakPreview
                                                                : ooxml::SheetViewKind::Normal;
        const auto now = part.views.empty() ? ooxml::SheetViewKind::Normal : part.views.front().view;
        if (kind != now) edits.view = kind;
    }
    if (i < window.selections.size() && window.selections[i]) {
        const CellRange& r = *window.selections[i];
        const ooxml::SelectionEdit want{cellName(r.firstRow, r.firstCol), rangeName(r)};
        const ooxml::Selection* now = part.views.empty() ? nullptr : part.views.front().activeSelection();
        if (!now || now->activeCell != want.activeCell || now->sqref != want.sqref) edits.selection = want;
    }
    return edits;
}

bool anything(const ooxml::SheetEdits& e) {
    return e.oddHeader || e.oddFooter || e.firstPage || e.tabSelected || e.view || e.selection;
}

Status withPart(Status status, const QString& part) {
    if (status.stream().isEmpty()) status.setStream(part);
    return status;
}
}  // namespace

Result<Workbook> read(std::span<const std::byte> file) { return XlsxWorkbookReader::read(file); }

Result<std::vector<std::byte>> build(const Workbook& book, const WindowState& window, std::vector<std::byte> current,
                                     const QString& path) {
    const XlsxSource* source = XlsxSource::of(book.source());
    if (!source) return Status::failure(StatusCode::WriteError, QStringLiteral("not read from an .xlsx file"));
    auto package = ooxml::Package::parse(current);
    if (!package) return package.status();
    std::vector<ooxml::PartReplacement> replacements;
    for (size_t i = 0; i < book.sheetCount() && i < source->sheetParts.size(); ++i) {
        if (book.sheets()[i].kind() != SheetKind::Worksheet || source->sheetParts[i].isEmpty()) continue;
        const QString& name = source->sheetParts[i];
        auto bytes = package->part(name);
        if (!bytes) return withPart(bytes.status(), name);
        auto part = ooxml::parseWorksheet(*bytes, ooxml::WorksheetContent::SettingsOnly);
        if (!part) return withPart(part.status(), name);
        auto edits = editsFor(book, window, i, *part, path);
        if (!edits) return edits.status();
        if (!anything(*edits)) continue;
        auto edited = ooxml::editWorksheet(*bytes, *edits);
        if (!edited) return withPart(edited.status(), name);
        replacements.push_back({name, std::move(edited.value())});
    }
    const bool tabsChanged =
        window.activeSheet != window.openedActiveSheet || window.selectedSheets != window.openedSelectedSheets;
    if (tabsChanged && window.activeSheet != book.activeSheet()) {
        auto bytes = package->part(source->workbookPart);
        if (!bytes) return withPart(bytes.status(), source->workbookPart);
        auto edited = ooxml::editWorkbook(*bytes, ooxml::WorkbookEdits{uint32_t(window.activeSheet)});
        if (!edited) return withPart(edited.status(), source->workbookPart);
        if (*edited != *bytes) replacements.push_back({source->workbookPart, std::move(edited.value())});
    }
    if (replacements.empty()) return current;
    return package->save(replacements);
}

}  // namespace pagrin::engine::xlsx
