#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QString>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/Status.h"
#include "engine/ooxml/Worksheet.h"

namespace pagrin::engine::ooxml {

// The first page number of <pageSetup>: firstPageNumber is written when set and removed when
// not; useFirstPageNumber="1" written when true and removed when false (its default).
struct FirstPageEdit {
    std::optional<int64_t> firstPageNumber;
    bool useFirstPageNumber = false;
};

// The active pane's <selection>.
struct SelectionEdit {
    QString activeCell;  // "B2"
    QString sqref;       // "B2" or "A1:C3 E5"
};

// What to change in a worksheet part; unset members stay as they are.
struct SheetEdits {
    std::optional<QString> oddHeader;  // "" removes the element
    std::optional<QString> oddFooter;
    std::optional<FirstPageEdit> firstPage;
    std::optional<bool> tabSelected;   // on the first sheetView
    std::optional<SheetViewKind> view; // on the first sheetView
    std::optional<SelectionEdit> selection;  // on the first sheetView
};

// Returns the worksheet part with only the asked values changed and every other byte as it was.
// Missing elements are inserted where CT_Worksheet's sequence (ECMA-376 Part 1 §18.3.1.99)
// puts them, with the prefix the part gives the main namespace. Texts are escaped for XML and
// characters XML 1.0 cannot hold written as _xHHHH_. Fails with Corrupt when the part is not
// well-formed XML or has no worksheet root; changing nothing returns the bytes unchanged.
Result<std::vector<std::byte>> editWorksheet(std::span<const std::byte> bytes, const SheetEdits& edits);

// What to change in workbook.xml.
struct WorkbookEdits {
    std::optional<uint32_t> activeTab;  // on the first workbookView (inserted with bookViews when missing)
};
Result<std::vector<std::byte>> editWorkbook(std::span<const std::byte> bytes, const WorkbookEdits& edits);

}  // namespace pagrin::engine::ooxml
