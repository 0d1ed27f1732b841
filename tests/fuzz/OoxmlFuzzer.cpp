// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target for the .xlsx layer. A package (the input as it is, when it starts with "PK")
// is opened and every part it names is parsed; each worksheet is edited, and the edited part
// must read back with the new values and be saved into a package that opens again. Any other
// input is one part's XML, its first byte choosing the parser. A crash, a sanitizer report, an
// oversized allocation or an edit that reads back otherwise is a fault; a refused input is not.
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/ooxml/Comments.h"
#include "engine/ooxml/VmlNotes.h"
#include "engine/ooxml/Drawing.h"
#include "engine/ooxml/FormatProbe.h"
#include "engine/ooxml/Package.h"
#include "engine/ooxml/ReferenceList.h"
#include "engine/ooxml/SharedStrings.h"
#include "engine/ooxml/SheetEditor.h"
#include "engine/ooxml/Styles.h"
#include "engine/ooxml/Theme.h"
#include "engine/ooxml/WorkbookPart.h"
#include "engine/ooxml/Worksheet.h"

using namespace pagrin::engine;
using namespace pagrin::engine::ooxml;

namespace {
volatile size_t g_sink;

void check(bool ok) {
    if (!ok) __builtin_trap();
}

SheetEdits someEdits(size_t seed) {
    SheetEdits e;
    e.oddHeader = seed % 3 == 0 ? QString() : QStringLiteral("&L左 & <x> _x0041_\x01");
    e.oddFooter = QStringLiteral("&P / %1").arg(seed);
    e.firstPage = FirstPageEdit{seed % 2 ? std::optional<int64_t>(int64_t(seed)) : std::nullopt, seed % 2 == 1};
    e.tabSelected = seed % 2 == 0;
    e.view = SheetViewKind(seed % 3);
    e.selection = SelectionEdit{QStringLiteral("B2"), QStringLiteral("B2:C3")};
    return e;
}

// Edits a worksheet part and checks that the edited part reads back with the new values.
std::optional<std::vector<std::byte>> editAndCheck(std::span<const std::byte> part, size_t seed) {
    auto before = parseWorksheet(part);
    const SheetEdits edits = someEdits(seed);
    auto edited = editWorksheet(part, edits);
    if (!edited) return std::nullopt;
    auto after = parseWorksheet(*edited);
    if (!before) return std::nullopt;  // the editor may accept what the reader refuses
    check(after.isOk());
    check(after->headerFooter.oddHeader == *edits.oddHeader);
    check(after->headerFooter.oddFooter == *edits.oddFooter);
    check(after->pageSetup.firstPageNumber == edits.firstPage->firstPageNumber);
    check(after->cells.size() == before->cells.size());
    return std::move(edited).value();
}

void inspectSheet(const Worksheet& s) {
    size_t n = s.cells.size() + s.rows.size() + s.columns.size() + s.mergedCells.size();
    for (const Cell& c : s.cells)
        if (c.type == CellType::Date) n += isoDateToSerial(c.text, false).has_value();
    for (const SheetView& v : s.views) n += v.activeSelection() != nullptr;
    g_sink = g_sink + n;
}

void openPackage(std::span<const std::byte> bytes) {
    g_sink = g_sink + size_t(probeFormat(bytes));
    auto package = Package::parse(bytes);
    if (!package) return;
    auto book = readWorkbook(*package);
    ThemeColors theme{};
    for (const QString& name : package->partNames()) {
        auto data = package->part(name);
        if (!data) continue;
        const QString type = package->contentType(name);
        if (type.endsWith(u"worksheet+xml")) {
            if (auto sheet = parseWorksheet(*data)) inspectSheet(*sheet);
            if (auto edited = editAndCheck(*data, data->size())) {
                const PartReplacement r{name, *edited};
                auto saved = package->save(std::span(&r, 1));
                check(saved.isOk());
                auto again = Package::parse(*saved);
                check(again.isOk());
                auto back = again->part(name);
                check(back.isOk() && *back == *edited);
            }
        } else if (type.endsWith(u"styles+xml")) {
            if (auto styles = parseStyles(*data)) {
                for (const Font& f : styles->fonts) g_sink = g_sink + resolveColor(f.color, &theme, styles->indexedColors).value_or(0);
                g_sink = g_sink + (styles->defaultFont() != nullptr);
            }
        } else if (type.endsWith(u"sharedStrings+xml")) {
            if (auto sst = parseSharedStrings(*data)) g_sink = g_sink + sst->size();
        } else if (type.endsWith(u"theme+xml")) {
            if (auto t = parseTheme(*data)) theme = t->colors;
        } else if (type.endsWith(u"drawing+xml")) {
            auto rels = package->relationships(name);
            if (auto d = parseDrawing(*data, rels ? *rels : std::vector<Relationship>{})) g_sink = g_sink + d->size();
        } else if (type.endsWith(u"comments+xml")) {
            if (auto c = parseComments(*data)) g_sink = g_sink + c->size();
        } else if (type.contains(u"vml")) {
            g_sink = g_sink + parseVmlNotes(*data).size();
        } else if (type.endsWith(u"main+xml")) {
            if (auto edited = editWorkbook(*data, WorkbookEdits{uint32_t(data->size() % 4)})) {
                auto back = parseWorkbook(*edited, {});
                check(!parseWorkbook(*data, {}).isOk() || back.isOk());
            }
        }
    }
    if (book)
        for (const DefinedName& d : book->definedNames) g_sink = g_sink + parseReferenceList(d.text).has_value();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const std::byte> bytes(reinterpret_cast<const std::byte*>(data), size);
    if (size >= 2 && data[0] == 'P' && data[1] == 'K') {
        openPackage(bytes);
        return 0;
    }
    if (size == 0) return 0;
    const auto xml = bytes.subspan(1);
    switch (data[0] % 8) {
        case 0:
            if (auto s = parseWorksheet(xml)) inspectSheet(*s);
            editAndCheck(xml, size);
            break;
        case 1: g_sink = g_sink + parseStyles(xml).isOk(); break;
        case 2: g_sink = g_sink + parseSharedStrings(xml).isOk(); break;
        case 3: g_sink = g_sink + parseWorkbook(xml, {}).isOk() + editWorkbook(xml, WorkbookEdits{2}).isOk(); break;
        case 4: g_sink = g_sink + parseDrawing(xml, {}).isOk() + parseTheme(xml).isOk(); break;
        case 5: g_sink = g_sink + parseComments(xml).isOk() + parseVmlNotes(xml).size(); break;
        case 6: g_sink = g_sink + parseRelationships(xml, u"/xl/workbook.xml").isOk() + parseContentTypes(xml).isOk(); break;
        case 7: {
            const QString text = QString::fromUtf8(reinterpret_cast<const char*>(xml.data()), qsizetype(xml.size()));
            g_sink = g_sink + parseReferenceList(text).has_value() + resolveTarget(u"/xl/worksheets/sheet1.xml", text).has_value();
            break;
        }
    }
    return 0;
}
