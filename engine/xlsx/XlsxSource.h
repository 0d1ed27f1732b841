#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QString>
#include <memory>
#include <vector>

#include "engine/model/CellSource.h"

namespace pagrin::engine {

// What the .xlsx reader keeps of the package for the writer: where the workbook part and each
// sheet's part lie. A save reads the package again from the file (which must not have changed
// since) and edits those parts only.
struct XlsxSource : WorkbookSource {
    QString workbookPart;             // "/xl/workbook.xml"
    std::vector<QString> sheetParts;  // by model index; "" for a sheet without a part

    static const XlsxSource* of(const std::shared_ptr<const WorkbookSource>& source) {
        return dynamic_cast<const XlsxSource*>(source.get());
    }
};

}  // namespace pagrin::engine
