#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QString>
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/biff/Biff5Upgrade.h"
#include "engine/biff/RecordStream.h"
#include "engine/model/CellSource.h"
#include "engine/xls/StreamCodec.h"

namespace pagrin::engine {

// What the .xls reader keeps of the file for the writer: the workbook stream with the position
// of every record, so that a save copies the records it does not change byte for byte.
struct XlsSource : WorkbookSource {
    // The plain workbook stream (decrypted, when the file encrypts it with the default password).
    std::shared_ptr<const std::vector<std::byte>> stream;
    std::vector<biff::RecordRef> globals;
    // The records of each sheet's substream, by model index; null for a sheet without one
    // (shared with the sheet's cells, which are decoded from them).
    std::vector<std::shared_ptr<const std::vector<biff::RecordRef>>> sheets;
    const std::vector<biff::RecordRef>& sheetRecords(size_t index) const {
        static const std::vector<biff::RecordRef> none;
        return index < sheets.size() && sheets[index] ? *sheets[index] : none;
    }
    // The compound-file stream the workbook was read from ("Workbook", or "Book" for Excel
    // 5.0/95), and how a save stores a new plain stream there (null: as it is).
    QString streamName = QStringLiteral("Workbook");
    std::shared_ptr<const StreamCodec> codec;
    // An Excel 5.0/95 workbook's "Book" stream as read, and where each record of its BIFF8
    // rewrite (`stream`, which the records above point into) came from there, in order: a
    // save edits the original. Null for any other workbook.
    struct Biff5 {
        std::vector<std::byte> stream;
        biff::UpgradeMap map;
    };
    std::shared_ptr<const Biff5> biff5;

    // The source of a workbook read by the .xls reader, else null.
    static const XlsSource* of(const std::shared_ptr<const WorkbookSource>& source) {
        return dynamic_cast<const XlsSource*>(source.get());
    }
};

}  // namespace pagrin::engine
