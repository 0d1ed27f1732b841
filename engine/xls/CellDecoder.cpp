// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/xls/CellDecoder.h"

#include <algorithm>

#include "engine/biff/FragmentCursor.h"
#include "engine/biff/StyleRecords.h"
#include "engine/core/CellRange.h"

namespace pagrin::engine {

using biff::RecordId;

void CellDecoder::decode(const std::vector<biff::RecordRef>& records) {
    // Growing the cell vector record by record would copy it again and again and, for a large
    // sheet, hold two copies at the moment it grows.
    size_t bound = 0;
    for (const biff::RecordRef& ref : records) bound += biff::cellCountBound(ref.id(), ref.size);
    m_cells.reserve(m_cells.size() + bound);

    biff::SubstreamNesting nesting;
    for (size_t i = 0; i < records.size(); ++i) {
        const RecordId id = records[i].id();
        // Charts embedded in the sheet bring substreams of their own; their records are not ours.
        if (nesting.enter(id) != 1) continue;
        if (biff::isCellRecord(id)) {
            m_pendingString.reset();
            const size_t textsBefore = m_texts.size();
            biff::decodeCells(id, records[i].data(m_stream), *this);
            if (id == RecordId::RString && m_texts.size() > textsBefore) {
                auto runs = biff::decodeRStringRuns(records[i].data(m_stream));
                if (!runs.empty()) m_textRuns[uint32_t(m_sharedCount + textsBefore)] = std::move(runs);
            }
        } else if (id == RecordId::String) {
            // The string result may go on in CONTINUE records.
            biff::FragmentCursor in(biff::continuedFragments(m_stream, records, i));
            QString text = in.readUnicodeString();
            if (m_pendingString && in.ok()) m_texts[*m_pendingString] = std::move(text);
            m_pendingString.reset();
        }
    }
    sortByPosition();
}

void CellDecoder::cell(const biff::CellRecord& record) {
    using Kind = biff::CellRecord::Kind;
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
            cell.setText(uint32_t(m_sharedCount + m_texts.size()));
            if (record.kind == Kind::FormulaString) m_pendingString = m_texts.size();
            m_texts.push_back(record.text);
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
    m_cells.push_back(cell);
}

void CellDecoder::sortByPosition() {
    // A later record for the same position wins, as it would when the file is read in order.
    const auto byPosition = [](const Cell& a, const Cell& b) {
        return std::pair{a.row, a.col} < std::pair{b.row, b.col};
    };
    // Writers put cells in row order; sorting is for the rare file that does not.
    if (!std::is_sorted(m_cells.begin(), m_cells.end(), byPosition))
        std::stable_sort(m_cells.begin(), m_cells.end(), byPosition);
    auto last = std::unique(m_cells.rbegin(), m_cells.rend(),
                            [](const Cell& a, const Cell& b) { return a.row == b.row && a.col == b.col; });
    m_cells.erase(m_cells.begin(), last.base());
}

}  // namespace pagrin::engine
