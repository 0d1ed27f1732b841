#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <memory>

#include "engine/biff/SharedStringTable.h"
#include "engine/model/StringTable.h"

namespace pagrin::engine {

// The workbook's SST as the model's string table: strings decoded when asked for.
class SstStrings : public StringTable {
public:
    explicit SstStrings(biff::SharedStringTable table) : m_table(std::move(table)) {}
    size_t size() const override { return m_table.size(); }
    QString at(size_t index) const override { return m_table.at(index); }
    std::vector<TextRun> runs(size_t index) const override { return m_table.runs(index); }

private:
    biff::SharedStringTable m_table;
};

}  // namespace pagrin::engine
