#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QString>
#include <map>
#include <memory>
#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "engine/biff/CellRecords.h"
#include "engine/biff/RecordStream.h"
#include "engine/model/Cell.h"
#include "engine/model/CellSource.h"
#include "engine/style/CellStyle.h"

namespace pagrin::engine {

// Turns the cell records of a worksheet's substream into cells: in row-then-column order, one
// per position (a later record for a position wins), columns past the sheet's last dropped.
// Texts held in the records themselves (LABEL, formula string results) go to `texts`; a cell
// refers to them as `sharedCount` + their index there, to shared strings by their index; the
// rich-text runs of an RSTRING's text go to `textRuns` under that same number.
// Precondition: SheetLoader has accepted the records, so every record decodes; one that would
// not is skipped. `stream` is the workbook stream the refs point into.
class CellDecoder : private biff::CellSink {
public:
    CellDecoder(std::span<const std::byte> stream, size_t sharedCount, std::vector<Cell>& cells,
                std::vector<QString>& texts, std::map<uint32_t, std::vector<TextRun>>& textRuns)
        : m_stream(stream), m_sharedCount(sharedCount), m_cells(cells), m_texts(texts), m_textRuns(textRuns) {}

    void decode(const std::vector<biff::RecordRef>& records);

private:
    void cell(const biff::CellRecord& record) override;
    void sortByPosition();

    std::span<const std::byte> m_stream;
    size_t m_sharedCount = 0;
    std::vector<Cell>& m_cells;
    std::vector<QString>& m_texts;
    std::map<uint32_t, std::vector<TextRun>>& m_textRuns;
    std::optional<size_t> m_pendingString;  // entry of m_texts awaiting its STRING record
};

// A worksheet's cell records, decoded by CellDecoder when the sheet's cells are first asked
// for. Keeps the workbook stream and the sheet's records alive until then.
class XlsCellSource : public CellSource {
public:
    XlsCellSource(std::shared_ptr<const std::vector<std::byte>> stream,
                  std::shared_ptr<const std::vector<biff::RecordRef>> records, size_t sharedCount)
        : m_stream(std::move(stream)), m_records(std::move(records)), m_sharedCount(sharedCount) {}
    void decode(std::vector<Cell>& cells, std::vector<QString>& texts,
                std::map<uint32_t, std::vector<TextRun>>& textRuns) const override {
        CellDecoder(*m_stream, m_sharedCount, cells, texts, textRuns).decode(*m_records);
    }

private:
    std::shared_ptr<const std::vector<std::byte>> m_stream;
    std::shared_ptr<const std::vector<biff::RecordRef>> m_records;
    size_t m_sharedCount = 0;
};

}  // namespace pagrin::engine
