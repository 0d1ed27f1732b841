#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QString>
#include <cstddef>
#include <map>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Status.h"
#include "engine/model/Workbook.h"
#include "engine/ooxml/Package.h"
#include "engine/ooxml/Styles.h"
#include "engine/ooxml/Theme.h"
#include "engine/ooxml/WorkbookPart.h"
#include "engine/ooxml/Worksheet.h"
#include "engine/xlsx/XlsxCharts.h"
#include "engine/xlsx/XlsxFormulas.h"
#include "engine/xlsx/XlsxSource.h"

namespace pagrin::engine {

// Fills the model from an Office Open XML workbook (.xlsx, .xlsm): the workbook part, styles,
// theme, shared strings, and each worksheet with its drawings and comments. Parts that cannot
// be read and are not needed are passed over (a damaged theme gives default colours, a damaged
// drawing no drawings); the workbook part, a worksheet's cells and the shared strings its cells
// name are needed. docs/formats/ooxml.md says how each element reaches the model.
class XlsxWorkbookReader {
public:
    // `file` is the whole package. Failures carry the code (Corrupt, with the part's name as the
    // stream) and no user message.
    static Result<Workbook> read(std::span<const std::byte> file);

private:
    explicit XlsxWorkbookReader(const ooxml::Package& package) : m_package(package) {}
    Status readWorkbook();
    void readStyles();
    Status readStrings();
    Status readSheet(size_t index, const ooxml::WorkbookSheet& entry);
    void assignPrintNames();
    // The model's index of an .xlsx font (the model leaves out font index 4, as .xls does).
    static uint16_t fontIndex(size_t xlsxFont) { return uint16_t(xlsxFont < 4 ? xlsxFont : xlsxFont + 1); }
    // A colour of the file as a palette index of the model.
    uint16_t colorIndex(const ooxml::Color& color, uint16_t automatic);
    Font modelFont(const ooxml::Font& font);
    // The model font of a rich-text run, added to the font table.
    uint16_t runFont(const ooxml::Font& font);
    size_t pictureOf(const QString& mediaPart);
    // The relationships of `part` of a type, resolved.
    std::vector<ooxml::Relationship> related(const QString& part, const char16_t* type) const;

    const ooxml::Package& m_package;
    Workbook m_book;
    std::shared_ptr<XlsxSource> m_source = std::make_shared<XlsxSource>();
    std::shared_ptr<XlsxFormulas> m_formulas;
    std::vector<DifferentialFormat> m_dxfs;  // styles.xml dxfs, for conditional formats
    ooxml::WorkbookPart m_workbook;
    ooxml::Theme m_theme;
    bool m_hasTheme = false;
    std::vector<uint32_t> m_indexed;  // the workbook's indexedColors, or empty
    std::shared_ptr<const StringTable> m_strings;
    std::vector<Picture> m_pictures;
    std::map<QString, size_t> m_pictureIndex;  // by media part
    std::unique_ptr<XlsxCharts> m_charts;  // made with the first worksheet, after the theme
};

}  // namespace pagrin::engine
