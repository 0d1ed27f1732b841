// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/xls/SheetLoader.h"

#include <algorithm>

#include "engine/biff/CommentRecords.h"
#include "engine/biff/CondFmtRecords.h"
#include "engine/biff/FragmentCursor.h"
#include "engine/biff/LayoutRecords.h"
#include "engine/biff/PageRecords.h"
#include "engine/biff/SheetScope.h"
#include "engine/xls/XlsChartReader.h"
#include "engine/biff/ViewRecords.h"
#include "engine/core/ByteCursor.h"
#include "engine/xls/CellDecoder.h"
#include "engine/xls/XlsShapes.h"

namespace pagrin::engine {

using biff::RecordId;

namespace {
Status tooShort(const biff::RecordRef& ref) {
    return Status::corrupt(QStringLiteral("Workbook"), ref.offset, QStringLiteral("record too short or inconsistent"))
        .setRecord(ref.rawId, ref.offset);
}

template <class T>
bool take(const std::optional<T>& decoded, T& target) {
    if (!decoded) return false;
    target = *decoded;
    return true;
}
}  // namespace

Status SheetLoader::load(std::shared_ptr<const std::vector<biff::RecordRef>> shared) {
    const std::vector<biff::RecordRef>& records = *shared;
    biff::SheetScope scope;
    for (size_t i = 0; i < records.size(); ++i) {
        const RecordId id = records[i].id();
        // Charts embedded in the sheet and custom views bring records of their own.
        if (!scope.own(id)) {
            // A chart's substream follows its OBJ record; the charts pair with those in order.
            if (id == RecordId::Bof) m_charts.push_back(readXlsChart(m_bytes, records, i, m_chartWorkbook));
            continue;
        }
        // Cell records are most of a sheet: they skip the dispatch over all the others.
        const bool ok = biff::isCellRecord(id) ? noteCells(records[i]) : readRecord(records, i);
        if (!ok) return tooShort(records[i]);
    }
    finish(std::move(shared));
    return Status::ok();
}

bool SheetLoader::noteCells(const biff::RecordRef& ref) {
    const auto span = biff::cellSpan(ref.id(), ref.data(m_bytes));
    if (!span || (span->sharedText && span->sstIndex >= m_sharedCount)) return false;
    if (span->count == 0) return true;
    const uint32_t first = span->firstCol;
    const uint32_t last = first + span->count - 1;
    if (first <= kMaxCol) noteRow(span->row, first, std::min<uint32_t>(last, kMaxCol));
    // A column past 65535 wraps to the first columns, as a decoded cell's 16-bit column does.
    if (last > 0xFFFF) noteRow(span->row, 0, std::min<uint32_t>(last - 0x10000, kMaxCol));
    const biff::RecordId id = ref.id();
    if (id == biff::RecordId::Blank || id == biff::RecordId::MulBlank)
        notePrintableBlanks(*span, ref.data(m_bytes));
    else if (first <= kMaxCol)
        notePrintable(span->row, first, std::min<uint32_t>(last, kMaxCol));
    return true;
}

void SheetLoader::notePrintable(uint32_t row, uint32_t first, uint32_t last) {
    auto& runs = m_sheet.m_printableRuns;
    if (!runs.empty() && runs.back().firstRow == row && uint32_t(runs.back().lastCol) + 1 == first)
        runs.back().lastCol = uint16_t(last);
    else
        runs.push_back(CellRange{row, row, uint16_t(first), uint16_t(last)});
    if (!m_printable) {
        m_printable = CellRange{row, row, uint16_t(first), uint16_t(last)};
        return;
    }
    CellRange& p = *m_printable;
    p.firstRow = std::min(p.firstRow, row);
    p.lastRow = std::max(p.lastRow, row);
    p.firstCol = std::min<uint16_t>(p.firstCol, uint16_t(first));
    p.lastCol = std::max<uint16_t>(p.lastCol, uint16_t(last));
}

void SheetLoader::notePrintableBlanks(const biff::CellSpan& span, std::span<const std::byte> data) {
    // BLANK: row, column, XF. MULBLANK: row, first column, one XF per cell, last column.
    ByteCursor in(data);
    in.skip(4);
    uint32_t first = kMaxCol + 1;
    uint32_t last = 0;
    for (uint32_t i = 0; i < span.count; ++i) {
        const uint32_t col = uint32_t(span.firstCol) + i;
        const uint16_t xf = in.readU16();
        if (!in.ok() || col > kMaxCol) break;
        if (!drawsSomething(xf)) continue;
        first = std::min(first, col);
        last = col;
    }
    if (first <= last) notePrintable(span.row, first, last);
}

bool SheetLoader::readRecord(const std::vector<biff::RecordRef>& records, size_t index) {
    const biff::RecordRef& ref = records[index];
    const auto data = ref.data(m_bytes);
    PageSetup& page = m_sheet.m_pageSetup;
    const RecordId id = ref.id();
    bool ok = true;

    if (biff::isCellRecord(id)) return noteCells(ref);

    switch (id) {
        case RecordId::String: {
            // A formula's string result, read when the cells are; checked now all the same.
            biff::FragmentCursor in(biff::continuedFragments(m_bytes, records, index));
            in.readUnicodeString();
            ok = in.ok();
            break;
        }
        case RecordId::Row: {
            biff::RowInfo row;
            if ((ok = take(biff::decodeRow(data), row)))
                m_sheet.m_rows.push_back({row.row, row.height, row.hidden, row.customHeight, row.formatted, row.xf});
            break;
        }
        case RecordId::ColInfo: {
            biff::ColInfo col;
            if ((ok = take(biff::decodeColInfo(data), col)) && col.firstCol <= col.lastCol)
                m_sheet.m_columns.push_back(
                    {col.firstCol, std::min<uint16_t>(col.lastCol, kMaxCol), col.width, col.hidden, col.xf});
            break;
        }
        case RecordId::StandardWidth: {
            uint16_t width = 0;
            if ((ok = take(biff::decodeU16(data), width))) m_sheet.m_standardWidth = width;
            break;
        }
        case RecordId::MsoDrawing: {
            // A shape's records may go on in CONTINUE records straight after.
            m_drawingData.insert(m_drawingData.end(), data.begin(), data.end());
            for (size_t j = index + 1; j < records.size() && records[j].id() == RecordId::Continue; ++j) {
                const auto more = records[j].data(m_bytes);
                m_drawingData.insert(m_drawingData.end(), more.begin(), more.end());
            }
            break;
        }
        case RecordId::Obj:
            // An object this engine cannot read is kept in the count so the others stay paired.
            m_objects.push_back(biff::decodeObj(data).value_or(biff::ObjectInfo{}));
            break;
        case RecordId::Txo:
            // The text follows in CONTINUE records and belongs to the OBJ before it.
            if (m_objects.empty()) break;
            if (auto text = biff::decodeTextObject(biff::continuedFragments(m_bytes, records, index)))
                m_texts[m_objects.back().id] = std::move(*text);
            break;
        case RecordId::Note: {
            // A NOTE this engine cannot read is left out; it never makes the sheet unreadable.
            if (auto note = biff::decodeNote(data)) {
                SheetComment comment;
                comment.row = note->row;
                comment.col = note->col;
                comment.objectId = note->objectId;
                comment.author = note->author;
                comment.shown = note->shown;
                m_sheet.m_comments.push_back(std::move(comment));
            }
            break;
        }
        case RecordId::DefColWidth:
            ok = take(biff::decodeU16(data), m_sheet.m_defaultColumnWidth);
            break;
        case RecordId::DefaultRowHeight: {
            biff::DefaultRowHeight d;
            if ((ok = take(biff::decodeDefaultRowHeight(data), d))) {
                m_sheet.m_defaultRowHeight = d.height;
                m_sheet.m_defaultRowsHidden = d.hidden;
            }
            break;
        }
        case RecordId::MergedCells: {
            std::vector<CellRange> merged;
            if ((ok = take(biff::decodeMergedCells(data), merged)))
                m_sheet.m_merged.insert(m_sheet.m_merged.end(), merged.begin(), merged.end());
            break;
        }
        // Conditional formats only change how cells look: a CONDFMT that cannot be decoded
        // covers no cell (its rules, after it, still belong to it), an undecodable CF is passed
        // over, and a rule without a CONDFMT before it goes with none.
        case RecordId::CondFmt:
            m_sheet.m_conditionalFormats.push_back({biff::decodeCondFmt(data).value_or(std::vector<CellRange>{}), {}});
            break;
        case RecordId::Cf:
            if (auto rule = biff::decodeCf(data); rule && !m_sheet.m_conditionalFormats.empty()) {
                rule->formulaKey = uint32_t(index);
                m_sheet.m_conditionalFormats.back().rules.push_back(std::move(*rule));
            }
            break;
        case RecordId::Header:
            if ((ok = take(biff::decodeHeaderFooter(data), page.headerText)))
                page.header = HeaderFooter::split(page.headerText);
            break;
        case RecordId::Footer:
            if ((ok = take(biff::decodeHeaderFooter(data), page.footerText)))
                page.footer = HeaderFooter::split(page.footerText);
            break;
        case RecordId::Setup: {
            biff::Setup setup;
            if (!(ok = take(biff::decodeSetup(data), setup))) break;
            if (!setup.noPrinterSettings) {
                page.paperSize = setup.paperSize == 0 ? kPaperA4 : setup.paperSize;
                page.portrait = setup.portrait || setup.noOrientation;
                page.scale = setup.scale;
            }
            page.printComments = setup.notes;
            page.commentsAtEnd = setup.notes && setup.endNotes;
            page.firstPageNumber = setup.usePage ? std::optional<int>(setup.pageStart) : std::nullopt;
            page.fitWidth = setup.fitWidth;
            page.fitHeight = setup.fitHeight;
            page.acrossThenDown = setup.leftToRight;
            page.headerMargin = setup.headerMargin;
            page.footerMargin = setup.footerMargin;
            break;
        }
        case RecordId::LeftMargin:
            ok = take(biff::decodeMargin(data), page.leftMargin);
            break;
        case RecordId::RightMargin:
            ok = take(biff::decodeMargin(data), page.rightMargin);
            break;
        case RecordId::TopMargin:
            ok = take(biff::decodeMargin(data), page.topMargin);
            break;
        case RecordId::BottomMargin:
            ok = take(biff::decodeMargin(data), page.bottomMargin);
            break;
        // Centring and print flags too short to read leave the default rather than refuse the
        // workbook: they move nothing across a page break, and a save does not rewrite them.
        case RecordId::HCenter:
            if (auto v = biff::decodeU16(data)) page.centerHorizontally = *v != 0;
            break;
        case RecordId::VCenter:
            if (auto v = biff::decodeU16(data)) page.centerVertically = *v != 0;
            break;
        case RecordId::PrintGridlines:
            if (auto v = biff::decodeU16(data)) page.printGridlines = *v != 0;
            break;
        case RecordId::PrintHeaders:
            if (auto v = biff::decodeU16(data)) page.printHeadings = *v != 0;
            break;
        case RecordId::WsBool: {
            uint16_t v = 0;
            if ((ok = take(biff::decodeU16(data), v))) {
                page.fitToPage = v & biff::kWsBoolFitToPage;
                if (v & biff::kWsBoolDialog) m_sheet.m_kind = SheetKind::DialogSheet;
            }
            break;
        }
        case RecordId::HorizontalPageBreaks: {
            std::vector<uint16_t> breaks;
            if ((ok = take(biff::decodePageBreaks(data), breaks)))
                m_sheet.m_rowBreaks.assign(breaks.begin(), breaks.end());
            break;
        }
        case RecordId::VerticalPageBreaks:
            ok = take(biff::decodePageBreaks(data), m_sheet.m_columnBreaks);
            break;
        // The sheet's window and selection only set how the sheet shows on screen: one that
        // cannot be decoded is passed over, the defaults standing (as SCL's).
        case RecordId::Window2: {
            biff::Window2 w;
            if (take(biff::decodeWindow2(data), w)) {
                SheetView& v = m_sheet.m_view;
                v.selected = w.selected();
                v.active = w.active();
                v.pageBreakPreview = w.pageBreakPreview();
                v.topRow = w.topRow;
                v.leftCol = w.leftCol;
                const uint16_t zoom = w.pageBreakPreview() ? w.zoomPageBreakPreview : w.zoomNormal;
                if (zoom != 0) v.zoom = zoom;
            }
            break;
        }
        case RecordId::Selection: {
            if (auto s = biff::decodeSelection(data)) m_selections.push_back(std::move(*s));
            break;
        }
        case RecordId::Pane: {
            if (auto pane = biff::decodeActivePane(data)) m_activePane = *pane;
            break;
        }
        case RecordId::HeaderFooter: {
            // A damaged record of this optional kind leaves the sheet's own HEADER and FOOTER.
            const auto extra = biff::decodeHeaderFooterExtra(data);
            if (!extra || !extra->sheetView) break;
            page.differentOddEven = extra->differentOddEven;
            page.differentFirst = extra->differentFirst;
            page.scaleWithDoc = extra->scaleWithDoc;
            page.alignWithMargins = extra->alignWithMargins;
            page.evenHeaderText = extra->evenHeader;
            page.evenFooterText = extra->evenFooter;
            page.firstHeaderText = extra->firstHeader;
            page.firstFooterText = extra->firstFooter;
            break;
        }
        case RecordId::FilterMode:
            m_sheet.m_filterApplied = true;
            break;
        case RecordId::Scl: {
            if (auto zoom = biff::decodeScl(data)) m_sheet.m_view.zoom = *zoom;
            break;
        }
        default:
            break;
    }
    return ok;
}

namespace {
DrawingKind kindOf(uint16_t objectType) {
    switch (static_cast<biff::ObjectType>(objectType)) {
        case biff::ObjectType::Group:
            return DrawingKind::Group;
        case biff::ObjectType::Chart:
            return DrawingKind::Chart;
        case biff::ObjectType::Picture:
            return DrawingKind::Picture;
        case biff::ObjectType::Comment:
            return DrawingKind::Comment;
        default:
            break;
    }
    // [MS-XLS] 2.5.143 FtCmo ot: lines, rectangles, ovals, arcs, text boxes, polygons and
    // other OfficeArt shapes (1-4, 6, 9, 0x1E); buttons and form controls (7, 0x0B-0x14).
    switch (objectType) {
        case 1: case 2: case 3: case 4: case 6: case 9: case 0x1E:
            return DrawingKind::Shape;
        default:
            return objectType == 7 || (objectType >= 0x0B && objectType <= 0x14) ? DrawingKind::Control
                                                                                   : DrawingKind::Other;
    }
}

// The form control an OBJ record of a control type describes ([MS-XLS] 2.5.143 FtCmo ot), with
// its caption from the TXO that follows it; nothing for a dialog frame or an unknown type.
std::shared_ptr<const FormControl> formControlOf(const biff::ObjectInfo& object,
                                                 const std::map<uint32_t, biff::TextObject>& texts) {
    using Kind = FormControl::Kind;
    std::optional<Kind> kind;
    switch (object.type) {
        case 0x07: kind = Kind::Button; break;
        case 0x0B: kind = Kind::CheckBox; break;
        case 0x0C: kind = Kind::OptionButton; break;
        case 0x0D: kind = Kind::EditBox; break;
        case 0x0E: kind = Kind::Label; break;
        case 0x10: kind = Kind::Spinner; break;
        case 0x11: kind = Kind::ScrollBar; break;
        case 0x12: kind = Kind::ListBox; break;
        case 0x13: kind = Kind::GroupBox; break;
        case 0x14: kind = Kind::DropDown; break;
        default: return nullptr;
    }
    auto control = std::make_shared<FormControl>();
    control->kind = *kind;
    control->state = FormControl::State(object.checked);
    if (const auto text = texts.find(object.id); text != texts.end()) control->text = text->second.text;
    return control;
}

// An OfficeArtCOLORREF ([MS-ODRAW] 2.2.2) that names its colour directly: red, green, blue, then
// a flag byte that is 0. Colours taken from a palette or a scheme (the application's comments
// name the system's tooltip colour so) are left to the default.
std::optional<uint32_t> plainRgb(std::optional<uint32_t> colorRef) {
    if (!colorRef || (*colorRef >> 24) != 0) return std::nullopt;
    const uint32_t c = *colorRef;
    return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}

// The drawing object that an OfficeArt shape and its OBJ record describe. Anchor offsets count
// 1/1024 of the column's width and 1/256 of the row's height ([MS-XLS] 2.5.193).
SheetDrawing drawingOf(const biff::DrawingShape& shape, const biff::ObjectInfo& object) {
    SheetDrawing d;
    d.kind = kindOf(object.type);
    d.hasAnchor = shape.hasAnchor;
    const biff::ClientAnchor& a = shape.anchor;
    d.from = AnchorPoint{a.firstRow, a.firstCol, a.firstColOffset / 1024.0, a.firstRowOffset / 256.0, 0, 0};
    d.to = AnchorPoint{a.lastRow, a.lastCol, a.lastColOffset / 1024.0, a.lastRowOffset / 256.0, 0, 0};
    d.prints = object.print;
    d.hidden = shape.hidden;
    d.inGroup = shape.inGroup;
    d.autoFilterButton = object.autoFilter;
    // pib counts the workbook's BLIP store from 1.
    if (shape.blipId && *shape.blipId > 0) d.picture = size_t(*shape.blipId - 1);
    d.objectId = object.id;
    return d;
}
}  // namespace

void SheetLoader::finish(std::shared_ptr<const std::vector<biff::RecordRef>> records) {
    if ((m_sheet.m_hasCells = m_firstRow <= m_lastRow))
        m_sheet.m_usedRange = {m_firstRow, m_lastRow, uint16_t(m_firstCol), uint16_t(m_lastCol)};
    m_sheet.m_pendingCells = std::make_shared<XlsCellSource>(m_stream, std::move(records), m_sharedCount);
    m_sheet.m_printableCells = m_printable;

    // The active pane's selection; a sheet holds one SELECTION per pane, and where it holds
    // several for one pane the last counts, as for the sheet's other records.
    const biff::Selection* shown = m_selections.empty() ? nullptr : &m_selections.back();
    for (const biff::Selection& s : m_selections)
        if (s.pane == m_activePane) shown = &s;
    if (shown) {
        m_sheet.m_view.activeRow = shown->activeRow;
        m_sheet.m_view.activeCol = shown->activeCol;
        m_sheet.m_view.selection = shown->ranges;
    }
    m_selections = {};

    // Each shape with client data has its OBJ record, in the same order.
    const std::vector<biff::DrawingShape> shapes = biff::decodeDrawingShapes(m_drawingData);
    std::map<uint32_t, uint32_t> fills;  // comment fills as 0xRRGGBB by OBJ id
    size_t nextChart = 0;
    for (size_t i = 0; i < shapes.size() && i < m_objects.size(); ++i) {
        m_sheet.m_drawings.push_back(drawingOf(shapes[i], m_objects[i]));
        if (m_sheet.m_drawings.back().kind == DrawingKind::Control)
            m_sheet.m_drawings.back().control = formControlOf(m_objects[i], m_texts);
        if (m_sheet.m_drawings.back().kind == DrawingKind::Chart && nextChart < m_charts.size())
            m_sheet.m_drawings.back().chart = m_charts[nextChart++].chart;
        if (auto rgb = plainRgb(shapes[i].fillColor)) fills[m_objects[i].id] = *rgb;
    }
    m_drawingData = {};
    attachOfficeArtShapes(m_sheet.m_drawings, shapes, m_texts);
    std::map<uint32_t, SheetDrawing*> boxes;
    for (SheetDrawing& drawing : m_sheet.m_drawings)
        if (drawing.kind == DrawingKind::Comment) boxes.emplace(drawing.objectId, &drawing);
    for (SheetComment& comment : m_sheet.m_comments) {
        const auto text = m_texts.find(comment.objectId);
        if (text != m_texts.end()) {
            comment.text = text->second.text;
            comment.runs = text->second.runs;
        }
        // NOTE's fShow says whether the box shows, whatever its shape's own hidden flag.
        if (const auto box = boxes.find(comment.objectId); box != boxes.end()) box->second->hidden = !comment.shown;
        if (const auto fill = fills.find(comment.objectId); fill != fills.end()) comment.fillRgb = fill->second;
    }
    m_texts = {};

    auto& rows = m_sheet.m_rows;
    const auto byRow = [](const RowFormat& a, const RowFormat& b) { return a.row < b.row; };
    if (!std::is_sorted(rows.begin(), rows.end(), byRow)) std::stable_sort(rows.begin(), rows.end(), byRow);
    std::sort(m_sheet.m_rowBreaks.begin(), m_sheet.m_rowBreaks.end());
    std::sort(m_sheet.m_columnBreaks.begin(), m_sheet.m_columnBreaks.end());
}

}  // namespace pagrin::engine
