#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QString>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/Status.h"
#include "engine/ooxml/Relationships.h"

namespace pagrin::engine::ooxml {

class Package;

enum class SheetState : uint8_t { Visible, Hidden, VeryHidden };
enum class SheetPartKind : uint8_t { Worksheet, Chartsheet, Dialogsheet, Macrosheet, Unknown };

// One <sheet> of <sheets>, in tab order.
struct WorkbookSheet {
    QString name;
    uint32_t sheetId = 0;
    SheetState state = SheetState::Visible;
    QString relId;     // r:id
    QString partName;  // resolved through the workbook's relationships; "" when it names none
    SheetPartKind kind = SheetPartKind::Unknown;
};

// One <definedName>: e.g. name "_xlnm.Print_Area", localSheetId 0,
// text "Sheet1!$A$1:$D$20,Sheet1!$F$1:$G$5".
struct DefinedName {
    QString name;
    std::optional<uint32_t> localSheetId;  // index into the sheets, in tab order
    QString text;                          // the formula as written
    bool hidden = false;
};

struct CalcProperties {
    std::optional<uint32_t> calcId;
    bool fullCalcOnLoad = false;
    bool iterate = false;
    uint32_t iterateCount = 100;
    double iterateDelta = 0.001;
};

// workbook.xml (CT_Workbook, ECMA-376 Part 1 §18.2.28), transitional or strict.
struct WorkbookPart {
    std::vector<WorkbookSheet> sheets;
    std::vector<DefinedName> definedNames;
    bool date1904 = false;
    uint32_t activeTab = 0;   // first workbookView's activeTab
    uint32_t firstSheet = 0;  // first workbookView's firstSheet
    CalcProperties calc;
    bool strict = false;      // the part uses the strict (ISO/IEC 29500 strict) namespace
};

// Parses the workbook part. `rels` are the workbook part's relationships: they give each
// sheet its part name and (by relationship type) its kind. Fails with Corrupt when the XML
// is not well-formed or is not a workbook.
Result<WorkbookPart> parseWorkbook(std::span<const std::byte> bytes, std::span<const Relationship> rels);

// Reads the package's main part and its relationships and parses it; a sheet whose
// relationship type says nothing gets its kind from the part's content type.
Result<WorkbookPart> readWorkbook(const Package& package);

}  // namespace pagrin::engine::ooxml
