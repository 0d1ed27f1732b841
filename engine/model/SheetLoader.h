#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QString>
#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/biff/CellRecords.h"
#include "engine/biff/RecordStream.h"
#include "engine/core/Status.h"
#include "engine/model/Sheet.h"

namespace pagrin::engine {

// Fills a worksheet from the records of its substream. Texts not in the shared string table
// (LABEL, formula string results) are appended to `strings`, which the workbook's sheets
// share. Fails with Corrupt at the first record too short for its fields or naming a shared
// string that does not exist.
class SheetLoader : private biff::CellSink {
public:
    // The first `sharedCount` entries of `strings` are the shared string table.
    SheetLoader(Sheet& sheet, std::span<const std::byte> stream, std::vector<QString>& strings, size_t sharedCount)
        : m_sheet(sheet), m_stream(stream), m_strings(strings), m_sharedCount(sharedCount) {}

    Status load(const std::vector<biff::RecordRef>& records);

private:
    void reserveCells(const std::vector<biff::RecordRef>& records);
    // False when the record is too short or inconsistent.
    bool readRecord(const std::vector<biff::RecordRef>& records, size_t index);
    void cell(const biff::CellRecord& record) override;
    void finish();

    Sheet& m_sheet;
    std::span<const std::byte> m_stream;
    std::vector<QString>& m_strings;
    size_t m_sharedCount = 0;
    bool m_hasSetup = false;
    bool m_badCell = false;                   // a cell of the record at hand names no shared string
    std::optional<uint32_t> m_pendingString;  // string table entry awaiting its STRING record
};

}  // namespace pagrin::engine
