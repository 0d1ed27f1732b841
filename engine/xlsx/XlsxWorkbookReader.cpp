// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/xlsx/XlsxWorkbookReader.h"

#include <algorithm>
#include <cmath>

#include "engine/calc/WorkbookCalculation.h"
#include "engine/ooxml/Color.h"
#include "engine/ooxml/ReferenceList.h"
#include "engine/ooxml/SharedStrings.h"
#include "engine/xlsx/XlsxFormulas.h"
#include "engine/xlsx/XlsxCharts.h"
#include "engine/xlsx/XlsxSheetReader.h"

namespace pagrin::engine {

namespace {
// The shared strings as the model's string table.
class SharedTexts : public StringTable {
public:
    SharedTexts(std::vector<QString> texts, std::map<size_t, std::vector<TextRun>> runs)
        : m_texts(std::move(texts)), m_runs(std::move(runs)) {}
    size_t size() const override { return m_texts.size(); }
    QString at(size_t index) const override { return index < m_texts.size() ? m_texts[index] : QString(); }
    std::vector<TextRun> runs(size_t index) const override {
        const auto it = m_runs.find(index);
        return it != m_runs.end() ? it->second : std::vector<TextRun>{};
    }

private:
    std::vector<QString> m_texts;
    std::map<size_t, std::vector<TextRun>> m_runs;
};

Status partFailure(const Status& status, const QString& part) {
    Status s = status;
    if (s.stream().isEmpty()) s.setStream(part);
    return s;
}

BorderStyle borderStyle(const QString& style) {
    static const std::pair<const char*, BorderStyle> kStyles[] = {
        {"thin", BorderStyle::Thin},
        {"medium", BorderStyle::Medium},
        {"dashed", BorderStyle::Dashed},
        {"dotted", BorderStyle::Dotted},
        {"thick", BorderStyle::Thick},
        {"double", BorderStyle::Double},
        {"hair", BorderStyle::Hair},
        {"mediumDashed", BorderStyle::MediumDashed},
        {"dashDot", BorderStyle::DashDot},
        {"mediumDashDot", BorderStyle::MediumDashDot},
        {"dashDotDot", BorderStyle::DashDotDot},
        {"mediumDashDotDot", BorderStyle::MediumDashDotDot},
        {"slantDashDot", BorderStyle::SlantDashDot},
    };
    for (const auto& [name, value] : kStyles)
        if (style == QLatin1String(name)) return value;
    return BorderStyle::None;
}

// The fill patterns in the order the XF record numbers them (ECMA-376 §18.18.55 ST_PatternType).
uint8_t fillPattern(const QString& pattern) {
    static const char* const kPatterns[] = {"none",         "solid",        "mediumGray",   "darkGray",
                                            "lightGray",    "darkHorizontal", "darkVertical", "darkDown",
                                            "darkUp",       "darkGrid",     "darkTrellis",  "lightHorizontal",
                                            "lightVertical", "lightDown",   "lightUp",      "lightGrid",
                                            "lightTrellis", "gray125",      "gray0625"};
    for (uint8_t i = 0; i < std::size(kPatterns); ++i)
        if (pattern == QLatin1String(kPatterns[i])) return i;
    return 0;
}

HorizontalAlignment horizontal(const QString& h) {
    static const std::pair<const char*, HorizontalAlignment> kValues[] = {
        {"left", HorizontalAlignment::Left},
        {"center", HorizontalAlignment::Center},
        {"right", HorizontalAlignment::Right},
        {"fill", HorizontalAlignment::Fill},
        {"justify", HorizontalAlignment::Justify},
        {"centerContinuous", HorizontalAlignment::CenterAcrossSelection},
        {"distributed", HorizontalAlignment::Distributed},
    };
    for (const auto& [name, value] : kValues)
        if (h == QLatin1String(name)) return value;
    return HorizontalAlignment::General;
}

VerticalAlignment vertical(const QString& v) {
    if (v == QLatin1String("top")) return VerticalAlignment::Top;
    if (v == QLatin1String("center")) return VerticalAlignment::Center;
    if (v == QLatin1String("justify")) return VerticalAlignment::Justify;
    if (v == QLatin1String("distributed")) return VerticalAlignment::Distributed;
    return VerticalAlignment::Bottom;
}

Underline underline(ooxml::Underline u) {
    switch (u) {
        case ooxml::Underline::Single:
            return Underline::Single;
        case ooxml::Underline::Double:
            return Underline::Double;
        case ooxml::Underline::SingleAccounting:
            return Underline::SingleAccounting;
        case ooxml::Underline::DoubleAccounting:
            return Underline::DoubleAccounting;
        default:
            return Underline::None;
    }
}
}  // namespace

Result<Workbook> XlsxWorkbookReader::read(std::span<const std::byte> file) {
    auto package = ooxml::Package::parse(file);
    if (!package) return package.status();
    XlsxWorkbookReader reader(*package);
    if (Status s = reader.readWorkbook(); !s.isOk()) return s;
    return std::move(reader.m_book);
}

std::vector<ooxml::Relationship> XlsxWorkbookReader::related(const QString& part, const char16_t* type) const {
    return m_package.relationshipsOfType(part, QStringView(type));
}

Status XlsxWorkbookReader::readWorkbook() {
    auto workbook = ooxml::readWorkbook(m_package);
    if (!workbook) return partFailure(workbook.status(), m_package.mainPart());
    m_workbook = std::move(workbook.value());
    m_source->workbookPart = m_package.mainPart();
    m_book.m_lastRow = kLargestLastRow;
    m_book.m_lastColumn = kLargestLastColumn;
    m_book.m_defaultXf = 0;  // cellXfs 0 is the default cell format, as XF 15 is in .xls
    m_book.m_date1904 = m_workbook.date1904;
    m_book.m_activeSheet = uint16_t(std::min<uint32_t>(m_workbook.activeTab, 0xFFFF));
    m_book.m_codePage = 1200;
    m_formulas = std::make_shared<XlsxFormulas>(m_workbook);

    readStyles();
    if (Status s = readStrings(); !s.isOk()) return s;
    m_source->sheetParts.resize(m_workbook.sheets.size());
    for (size_t i = 0; i < m_workbook.sheets.size(); ++i)
        if (Status s = readSheet(i, m_workbook.sheets[i]); !s.isOk()) return s;
    assignPrintNames();
    if (m_charts) m_charts->fillFromCells(m_book);
    m_book.m_pictures = std::make_shared<std::vector<Picture>>(std::move(m_pictures));
    m_book.m_source = std::move(m_source);
    m_book.m_calculation = std::make_shared<calc::WorkbookCalculation>(std::move(m_formulas));
    return Status::ok();
}

uint16_t XlsxWorkbookReader::colorIndex(const ooxml::Color& color, uint16_t automatic) {
    if (!color.isSet() || color.kind == ooxml::Color::Kind::Auto) return automatic;
    // Indexes 64 and 65 are the system's text and background colours, as in .xls.
    if (color.kind == ooxml::Color::Kind::Indexed && (color.index == 64 || color.index == 65) && color.tint == 0)
        return uint16_t(color.index);
    const auto rgb = ooxml::resolveColor(color, m_hasTheme ? &m_theme.colors : nullptr, m_indexed);
    return rgb ? m_book.m_palette.indexOf(*rgb) : automatic;
}

Font XlsxWorkbookReader::modelFont(const ooxml::Font& f) {
    Font font;
    if (!f.name.isEmpty()) font.name = f.name;
    if (f.size > 0) font.heightTwips = uint16_t(std::lround(std::min(f.size, 409.0) * 20));
    font.weight = f.bold ? 700 : 400;
    font.italic = f.italic;
    font.strike = f.strike;
    font.underline = underline(f.underline);
    font.script = f.vertAlign == ooxml::VertAlign::Superscript ? FontScript::Superscript
                  : f.vertAlign == ooxml::VertAlign::Subscript ? FontScript::Subscript
                                                               : FontScript::None;
    font.colorIndex = colorIndex(f.color, kColorAutomatic);
    font.family = uint8_t(f.family);
    font.charset = uint8_t(f.charset.value_or(0));
    return font;
}

void XlsxWorkbookReader::readStyles() {
    const auto rels = related(m_source->workbookPart, u"theme");
    if (!rels.empty()) {
        if (auto bytes = m_package.part(rels.front().partName)) {
            if (auto theme = ooxml::parseTheme(*bytes)) {
                m_theme = std::move(theme.value());
                m_hasTheme = true;
            }
        }
    }
    ooxml::Styles styles;
    if (const auto s = related(m_source->workbookPart, u"styles"); !s.empty())
        if (auto bytes = m_package.part(s.front().partName))
            if (auto parsed = ooxml::parseStyles(*bytes)) styles = std::move(parsed.value());
    m_indexed = styles.indexedColors;
    if (!m_indexed.empty() && m_indexed.size() > size_t(Palette::kFirstCustom))
        m_book.m_palette.setColors(std::span(m_indexed).subspan(Palette::kFirstCustom));

    // Fonts: .xlsx counts them from 0 without a gap; the model's indexes, as .xls's, skip 4
    // (fontIndex()).
    m_book.m_fonts.clear();
    m_book.m_fontDecoded.clear();
    for (size_t i = 0; i < styles.fonts.size(); ++i) {
        m_book.m_fonts.push_back(modelFont(styles.fonts[i]));
        m_book.m_fontDecoded.push_back(true);
    }
    if (m_book.m_fonts.empty()) {
        m_book.m_fonts.push_back(Font{QStringLiteral("Calibri"), 220});
        m_book.m_fontDecoded.push_back(true);
    }
    if (const ooxml::Font* normal = styles.defaultFont()) {
        const Font f = modelFont(*normal);
        m_book.m_defaultFont = {f.name, f.heightTwips};
    } else {
        m_book.m_defaultFont = {m_book.m_fonts.front().name, m_book.m_fonts.front().heightTwips};
    }

    m_book.m_formats.clear();
    for (const auto& [id, code] : styles.numFmts)
        if (id <= 0xFFFF) m_book.m_formats[uint16_t(id)] = code;

    const auto border = [&](const ooxml::BorderSide& side) {
        return Border{borderStyle(side.style), colorIndex(side.color, kColorSystemText)};
    };
    for (const ooxml::Xf& xf : styles.cellXfs) {
        CellFormat f;
        f.font = fontIndex(std::min<size_t>(xf.fontId, styles.fonts.empty() ? 0 : styles.fonts.size() - 1));
        f.format = uint16_t(std::min<uint32_t>(xf.numFmtId, 0xFFFF));
        f.locked = xf.locked;
        f.hidden = xf.hidden;
        f.alignment.horizontal = horizontal(xf.alignment.horizontal);
        f.alignment.vertical = vertical(xf.alignment.vertical);
        f.alignment.wrap = xf.alignment.wrapText;
        f.alignment.shrinkToFit = xf.alignment.shrinkToFit;
        f.alignment.indent = uint8_t(std::min<uint32_t>(xf.alignment.indent, 15));
        f.alignment.rotation = uint8_t(xf.alignment.textRotation <= 180 || xf.alignment.textRotation == 255
                                           ? xf.alignment.textRotation
                                           : 0);
        if (xf.borderId < styles.borders.size()) {
            const ooxml::Border& b = styles.borders[xf.borderId];
            f.borders = Borders{border(b.left),   border(b.right),  border(b.top), border(b.bottom),
                                border(b.diagonal), b.diagonalDown, b.diagonalUp};
        }
        if (xf.fillId < styles.fills.size()) {
            const ooxml::Fill& fill = styles.fills[xf.fillId];
            f.fill.pattern = fillPattern(fill.patternType);
            f.fill.foreColorIndex = colorIndex(fill.fgColor, kColorSystemText);
            f.fill.backColorIndex = colorIndex(fill.bgColor, kColorSystemBackground);
        }
        m_book.m_xfs.push_back(f);
        m_book.m_xfDecoded.push_back(true);
    }
    // A workbook without cell formats: one default, as XF 0 and the cells' XF 15 fall back to.
    if (m_book.m_xfs.empty()) {
        m_book.m_xfs.push_back(CellFormat{});
        m_book.m_xfDecoded.push_back(true);
    }
    // What conditional format rules change, with colours as palette indexes.
    for (const ooxml::Dxf& d : styles.dxfs) {
        DifferentialFormat df;
        df.bold = d.bold;
        df.italic = d.italic;
        df.strike = d.strike;
        if (d.fontColor.isSet()) df.fontColor = colorIndex(d.fontColor, kColorAutomatic);
        if (d.hasFill) {
            if (d.patternType) df.pattern = fillPattern(*d.patternType);
            if (d.fgColor.isSet()) df.patternFore = colorIndex(d.fgColor, kColorAutomatic);
            if (d.bgColor.isSet()) df.patternBack = colorIndex(d.bgColor, kColorAutomatic);
        }
        m_dxfs.push_back(df);
    }
}

uint16_t XlsxWorkbookReader::runFont(const ooxml::Font& font) {
    if (m_book.m_fonts.size() >= 0xFFFF) return 0;
    m_book.m_fonts.push_back(modelFont(font));
    m_book.m_fontDecoded.push_back(true);
    return fontIndex(m_book.m_fonts.size() - 1);
}

Status XlsxWorkbookReader::readStrings() {
    std::vector<QString> texts;
    std::map<size_t, std::vector<TextRun>> runs;
    if (const auto rels = related(m_source->workbookPart, u"sharedStrings"); !rels.empty()) {
        auto bytes = m_package.part(rels.front().partName);
        if (!bytes) return partFailure(bytes.status(), rels.front().partName);
        auto strings = ooxml::parseSharedStrings(*bytes);
        if (!strings) return partFailure(strings.status(), rels.front().partName);
        texts.reserve(strings->size());
        for (ooxml::RichText& item : *strings) {
            if (!item.runs.empty()) {
                std::vector<TextRun> modelRuns;
                for (const ooxml::TextRun& run : item.runs)
                    modelRuns.push_back({uint16_t(std::min<uint32_t>(run.start, 0xFFFF)),
                                         run.font ? runFont(*run.font) : uint16_t(0)});
                runs[texts.size()] = std::move(modelRuns);
            }
            texts.push_back(std::move(item.text));
        }
    }
    m_strings = std::make_shared<SharedTexts>(std::move(texts), std::move(runs));
    return Status::ok();
}

size_t XlsxWorkbookReader::pictureOf(const QString& mediaPart) {
    const auto found = m_pictureIndex.find(mediaPart);
    if (found != m_pictureIndex.end()) return found->second;
    Picture picture;
    if (auto bytes = m_package.part(mediaPart)) picture.data = std::move(bytes.value());
    m_pictures.push_back(std::move(picture));
    m_pictureIndex[mediaPart] = m_pictures.size() - 1;
    return m_pictures.size() - 1;
}

Status XlsxWorkbookReader::readSheet(size_t index, const ooxml::WorkbookSheet& entry) {
    Sheet sheet;
    sheet.m_name = entry.name;
    sheet.m_visibility = entry.state == ooxml::SheetState::Hidden       ? SheetVisibility::Hidden
                         : entry.state == ooxml::SheetState::VeryHidden ? SheetVisibility::VeryHidden
                                                                        : SheetVisibility::Visible;
    sheet.m_strings = m_strings;
    sheet.m_defaultXf = 0;
    switch (entry.kind) {
        case ooxml::SheetPartKind::Worksheet:
            sheet.m_kind = SheetKind::Worksheet;
            break;
        case ooxml::SheetPartKind::Chartsheet:
            sheet.m_kind = SheetKind::Chart;
            break;
        case ooxml::SheetPartKind::Dialogsheet:
            sheet.m_kind = SheetKind::DialogSheet;
            break;
        case ooxml::SheetPartKind::Macrosheet:
            sheet.m_kind = SheetKind::MacroSheet;
            break;
        default:
            sheet.m_kind = SheetKind::Other;
            break;
    }
    m_source->sheetParts[index] = entry.partName;
    if (sheet.m_kind == SheetKind::Worksheet) {
        if (entry.partName.isEmpty())
            return Status::corrupt(m_source->workbookPart, -1, QStringLiteral("a worksheet without a part"));
        // The part's XML goes as soon as it is parsed: on a large sheet it is the largest thing
        // held, and the model is made from the parsed cells alone.
        auto part = [&]() -> Result<ooxml::Worksheet> {
            auto bytes = m_package.part(entry.partName);
            if (!bytes) return bytes.status();
            return ooxml::parseWorksheet(*bytes);
        }();
        if (!part) return partFailure(part.status(), entry.partName);
        XlsxSheetReader reader(m_package, entry.partName, m_book, sheet, m_dxfs,
                               [this](const ooxml::Font& f) { return runFont(f); },
                               [this](const QString& media) { return pictureOf(media); },
                               m_hasTheme ? &m_theme : nullptr);
        if (!m_charts) m_charts = std::make_unique<XlsxCharts>(m_package, m_hasTheme ? &m_theme : nullptr, m_book.date1904());
        reader.setChartOf([this](const QString& chartPart) { return m_charts->read(chartPart); });
        reader.fill(*part, index == m_book.m_activeSheet);
        m_formulas->addSheet(index, *part);
    }
    m_book.m_sheets.push_back(std::move(sheet));
    return Status::ok();
}

void XlsxWorkbookReader::assignPrintNames() {
    for (const ooxml::DefinedName& name : m_workbook.definedNames) {
        const bool area = name.name.compare(QLatin1String("_xlnm.Print_Area"), Qt::CaseInsensitive) == 0;
        const bool titles = name.name.compare(QLatin1String("_xlnm.Print_Titles"), Qt::CaseInsensitive) == 0;
        if ((!area && !titles) || !name.localSheetId || *name.localSheetId >= m_book.m_sheets.size()) continue;
        Sheet& sheet = m_book.m_sheets[*name.localSheetId];
        const auto refs = ooxml::parseReferenceList(name.text);
        if (!refs) continue;
        std::vector<CellRange> ranges;
        for (const ooxml::AreaReference& r : *refs) {
            // A range on another sheet is not this sheet's to print.
            if (!r.sheet.isEmpty() && r.sheet.compare(sheet.name(), Qt::CaseInsensitive) != 0) continue;
            if (area) {
                ranges.push_back(CellRange{r.firstRow, std::min(r.lastRow, kLargestLastRow), r.firstCol,
                                           std::min(r.lastCol, kLargestLastColumn)});
            } else if (r.wholeRows) {
                sheet.m_pageSetup.titleRows = std::pair{r.firstRow, r.lastRow};
            } else if (r.wholeColumns) {
                sheet.m_pageSetup.titleColumns = std::pair{r.firstCol, r.lastCol};
            }
        }
        if (area && !ranges.empty()) sheet.m_pageSetup.printArea = std::move(ranges);
    }
}

}  // namespace pagrin::engine
