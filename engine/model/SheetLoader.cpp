// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/model/SheetLoader.h"

#include <algorithm>

#include "engine/biff/FragmentCursor.h"
#include "engine/biff/LayoutRecords.h"
#include "engine/biff/PageRecords.h"
#include "engine/biff/ViewRecords.h"

namespace pagrin::engine {

using biff::RecordId;

namespace {
Status tooShort(const biff::RecordRef& ref) {
    return Status::corrupt(QStringLiteral("Workbook"), ref.offset, QStringLiteral("record too short or inconsistent"))
        .setRecord(ref.rawId, ref.offset);
}

template <class T>
bool take(const std::optional<T>& decoded, T& target) {
    if (!decoded) return false;
    target = *decoded;
    return true;
}
}  // namespace

Status SheetLoader::load(const std::vector<biff::RecordRef>& records) {
    reserveCells(records);
    int depth = 0;
    for (size_t i = 0; i < records.size(); ++i) {
        const RecordId id = records[i].id();
        // Charts embedded in the sheet bring substreams of their own; their records are not ours.
        if (id == RecordId::Bof) ++depth;
        if (depth == 1 && !readRecord(records, i)) return tooShort(records[i]);
        if (id == RecordId::Eof) --depth;
    }
    finish();
    return Status::ok();
}

void SheetLoader::reserveCells(const std::vector<biff::RecordRef>& records) {
    // Growing the cell vector record by record would copy it again and again and, for a large
    // sheet, hold two copies at the moment it grows.
    size_t bound = 0;
    for (const biff::RecordRef& ref : records) bound += biff::cellCountBound(ref.id(), ref.size);
    m_sheet.m_cells.reserve(m_sheet.m_cells.size() + bound);
}

bool SheetLoader::readRecord(const std::vector<biff::RecordRef>& records, size_t index) {
    const biff::RecordRef& ref = records[index];
    const auto data = ref.data(m_stream);
    PageSetup& page = m_sheet.m_pageSetup;
    const RecordId id = ref.id();
    bool ok = true;

    if (biff::isCellRecord(id)) {
        m_pendingString.reset();
        m_badCell = false;
        return biff::decodeCells(id, data, *this) && !m_badCell;
    }

    switch (id) {
        case RecordId::String: {
            // The string result may go on in CONTINUE records.
            biff::FragmentCursor in(biff::continuedFragments(m_stream, records, index));
            QString text = in.readUnicodeString();
            if (!in.ok()) return false;
            if (m_pendingString) m_strings[*m_pendingString] = std::move(text);
            m_pendingString.reset();
            break;
        }
        case RecordId::Row: {
            biff::RowInfo row;
            if ((ok = take(biff::decodeRow(data), row)))
                m_sheet.m_rows.push_back({row.row, row.height, row.hidden, row.customHeight});
            break;
        }
        case RecordId::ColInfo: {
            biff::ColInfo col;
            if ((ok = take(biff::decodeColInfo(data), col)) && col.firstCol <= col.lastCol)
                m_sheet.m_columns.push_back(
                    {col.firstCol, std::min<uint16_t>(col.lastCol, kMaxCol), col.width, col.hidden});
            break;
        }
        case RecordId::DefColWidth:
            ok = take(biff::decodeU16(data), m_sheet.m_defaultColumnWidth);
            break;
        case RecordId::DefaultRowHeight: {
            biff::DefaultRowHeight d;
            if ((ok = take(biff::decodeDefaultRowHeight(data), d))) {
                m_sheet.m_defaultRowHeight = d.height;
                m_sheet.m_defaultRowsHidden = d.hidden;
            }
            break;
        }
        case RecordId::MergedCells: {
            std::vector<CellRange> merged;
            if ((ok = take(biff::decodeMergedCells(data), merged)))
                m_sheet.m_merged.insert(m_sheet.m_merged.end(), merged.begin(), merged.end());
            break;
        }
        case RecordId::Header:
            if ((ok = take(biff::decodeHeaderFooter(data), page.headerText)))
                page.header = HeaderFooter::split(page.headerText);
            break;
        case RecordId::Footer:
            if ((ok = take(biff::decodeHeaderFooter(data), page.footerText)))
                page.footer = HeaderFooter::split(page.footerText);
            break;
        case RecordId::Setup: {
            biff::Setup setup;
            if (!(ok = take(biff::decodeSetup(data), setup))) break;
            if (!setup.noPrinterSettings) {
                page.paperSize = setup.paperSize == 0 ? kPaperA4 : setup.paperSize;
                page.portrait = setup.portrait;
                page.scale = setup.scale;
            }
            page.firstPageNumber = setup.usePage ? std::optional<int>(setup.pageStart) : std::nullopt;
            page.fitWidth = setup.fitWidth;
            page.fitHeight = setup.fitHeight;
            page.acrossThenDown = setup.leftToRight;
            page.headerMargin = setup.headerMargin;
            page.footerMargin = setup.footerMargin;
            break;
        }
        case RecordId::LeftMargin:
            ok = take(biff::decodeMargin(data), page.leftMargin);
            break;
        case RecordId::RightMargin:
            ok = take(biff::decodeMargin(data), page.rightMargin);
            break;
        case RecordId::TopMargin:
            ok = take(biff::decodeMargin(data), page.topMargin);
            break;
        case RecordId::BottomMargin:
            ok = take(biff::decodeMargin(data), page.bottomMargin);
            break;
        case RecordId::HCenter: {
            uint16_t v = 0;
            if ((ok = take(biff::decodeU16(data), v))) page.centerHorizontally = v != 0;
            break;
        }
        case RecordId::VCenter: {
            uint16_t v = 0;
            if ((ok = take(biff::decodeU16(data), v))) page.centerVertically = v != 0;
            break;
        }
        case RecordId::WsBool: {
            uint16_t v = 0;
            if ((ok = take(biff::decodeU16(data), v))) {
                page.fitToPage = v & biff::kWsBoolFitToPage;
                if (v & biff::kWsBoolDialog) m_sheet.m_kind = SheetKind::DialogSheet;
            }
            break;
        }
        case RecordId::HorizontalPageBreaks: {
            std::vector<uint16_t> breaks;
            if ((ok = take(biff::decodePageBreaks(data), breaks)))
                m_sheet.m_rowBreaks.assign(breaks.begin(), breaks.end());
            break;
        }
        case RecordId::VerticalPageBreaks:
            ok = take(biff::decodePageBreaks(data), m_sheet.m_columnBreaks);
            break;
        case RecordId::Window2: {
            biff::Window2 w;
            if ((ok = take(biff::decodeWindow2(data), w))) {
                SheetView& v = m_sheet.m_view;
                v.selected = w.selected();
                v.active = w.active();
                v.pageBreakPreview = w.pageBreakPreview();
                v.topRow = w.topRow;
                v.leftCol = w.leftCol;
                const uint16_t zoom = w.pageBreakPreview() ? w.zoomPageBreakPreview : w.zoomNormal;
                if (zoom != 0) v.zoom = zoom;
            }
            break;
        }
        case RecordId::Selection: {
            biff::Selection s;
            if ((ok = take(biff::decodeSelection(data), s))) {
                m_sheet.m_view.activeRow = s.activeRow;
                m_sheet.m_view.activeCol = s.activeCol;
                m_sheet.m_view.selection = std::move(s.ranges);
            }
            break;
        }
        case RecordId::Scl: {
            if (auto zoom = biff::decodeScl(data)) m_sheet.m_view.zoom = *zoom;
            break;
        }
        default:
            break;
    }
    return ok;
}

void SheetLoader::cell(const biff::CellRecord& record) {
    using Kind = biff::CellRecord::Kind;
    if (m_badCell) return;
    if (record.kind == Kind::SharedText && record.sstIndex >= m_sharedCount) {
        m_badCell = true;
        return;
    }
    if (record.col > kMaxCol) return;
    Cell cell;
    cell.row = record.row;
    cell.col = record.col;
    cell.xf = record.xf;
    cell.formula = record.formula;
    switch (record.kind) {
        case Kind::Number:
            cell.setNumber(record.number);
            break;
        case Kind::SharedText:
            cell.setText(record.sstIndex);
            break;
        case Kind::InlineText:
        case Kind::FormulaString:
            cell.setText(uint32_t(m_strings.size()));
            m_strings.push_back(record.text);
            if (record.kind == Kind::FormulaString) m_pendingString = cell.text();
            break;
        case Kind::Boolean:
            cell.setBoolean(record.code);
            break;
        case Kind::Error:
            cell.setError(record.code);
            break;
        case Kind::Blank:
            cell.setBlank();
            break;
    }
    m_sheet.m_cells.push_back(cell);
}

void SheetLoader::finish() {
    std::vector<Cell>& cells = m_sheet.m_cells;
    // A later record for the same position wins, as it would when the file is read in order.
    const auto byPosition = [](const Cell& a, const Cell& b) {
        return std::pair{a.row, a.col} < std::pair{b.row, b.col};
    };
    // Writers put cells in row order; sorting is for the rare file that does not.
    if (!std::is_sorted(cells.begin(), cells.end(), byPosition))
        std::stable_sort(cells.begin(), cells.end(), byPosition);
    auto last = std::unique(cells.rbegin(), cells.rend(),
                            [](const Cell& a, const Cell& b) { return a.row == b.row && a.col == b.col; });
    cells.erase(cells.begin(), last.base());

    CellRange used;
    if (!cells.empty()) {
        used = {cells.front().row, cells.back().row, kMaxCol, 0};
        for (const Cell& c : cells) {
            used.firstCol = std::min(used.firstCol, c.col);
            used.lastCol = std::max(used.lastCol, c.col);
        }
    }
    m_sheet.m_usedRange = used;

    auto& rows = m_sheet.m_rows;
    const auto byRow = [](const RowFormat& a, const RowFormat& b) { return a.row < b.row; };
    if (!std::is_sorted(rows.begin(), rows.end(), byRow)) std::stable_sort(rows.begin(), rows.end(), byRow);
    std::sort(m_sheet.m_rowBreaks.begin(), m_sheet.m_rowBreaks.end());
    std::sort(m_sheet.m_columnBreaks.begin(), m_sheet.m_columnBreaks.end());
}

}  // namespace pagrin::engine
