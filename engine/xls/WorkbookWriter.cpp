// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/xls/WorkbookWriter.h"

#include <algorithm>
#include <initializer_list>
#include <memory>

#include "engine/biff/Biff5Upgrade.h"
#include "engine/biff/GlobalsRecords.h"
#include "engine/biff/PageRecords.h"
#include "engine/biff/SheetScope.h"
#include "engine/biff/ViewRecords.h"
#include "engine/core/ByteCursor.h"

namespace pagrin::engine {

using biff::RecordId;
using biff::RecordRef;

namespace {
constexpr qsizetype kMaxHeaderFooterLength = 255;
constexpr uint8_t kOnlyPane = 3;
constexpr int kPageBreakPreview = 2;

bool isOneOf(RecordId id, std::initializer_list<RecordId> ids) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

// The records that may stand between a worksheet's BOF and its page setup block.
bool beforePageSetup(uint16_t rawId) {
    switch (rawId) {
        case 0x0809:  // BOF
        case 0x005E:  // UNCALCED
        case 0x020B:  // INDEX
        case 0x000D:  // CALCMODE
        case 0x000C:  // CALCCOUNT
        case 0x000F:  // REFMODE
        case 0x0011:  // ITERATION
        case 0x0010:  // DELTA
        case 0x005F:  // SAVERECALC
        case 0x002A:  // PRINTHEADERS
        case 0x002B:  // PRINTGRIDLINES
        case 0x0082:  // GRIDSET
        case 0x0080:  // GUTS
        case 0x0225:  // DEFAULTROWHEIGHT
        case 0x0081:  // WSBOOL
        case 0x0097:  // SYNC
        case 0x0098:  // LPR
        case 0x001B:  // HORIZONTALPAGEBREAKS
        case 0x001A:  // VERTICALPAGEBREAKS
        case 0x003C:  // CONTINUE
            return true;
        default:
            return false;
    }
}

bool inPageSetup(RecordId id) {
    return isOneOf(id, {RecordId::Header, RecordId::Footer, RecordId::HCenter, RecordId::VCenter, RecordId::LeftMargin,
                        RecordId::RightMargin, RecordId::TopMargin, RecordId::BottomMargin, RecordId::Pls});
}

// The sheet's own records (SheetScope: not those of embedded charts or custom views), and
// where they are.
struct SheetRecords {
    std::vector<RecordRef> own;
    // Where a record the sheet should hold once appears twice, the reader keeps the last one
    // read; so does the writer.
    const RecordRef* find(RecordId id) const {
        for (auto r = own.rbegin(); r != own.rend(); ++r)
            if (r->id() == id) return &*r;
        return nullptr;
    }
};

// The stream a save edits and its records. For an Excel 5.0/95 workbook that is the "Book"
// stream as read: the model's records, which point into its BIFF8 rewrite, are carried back to
// the records they came from there.
class EditedStream {
public:
    explicit EditedStream(const XlsSource& source) : m_source(source), m_biff5(source.biff5.get()) {}

    std::span<const std::byte> bytes() const { return m_biff5 ? std::span(m_biff5->stream) : std::span(*m_source.stream); }
    // The code page of an Excel 5.0/95 workbook's 8-bit strings; nothing for BIFF8.
    std::optional<uint16_t> biff5CodePage() const {
        return m_biff5 ? std::optional<uint16_t>(m_biff5->map.codePage) : std::nullopt;
    }
    // `model` as records of bytes(); kept in `m_held` so that the result outlives the call.
    const std::vector<RecordRef>& records(const std::vector<RecordRef>& model) {
        if (!m_biff5) return model;
        const auto& map = m_biff5->map.records;
        const std::span<const std::byte> original = m_biff5->stream;
        std::vector<RecordRef> out;
        out.reserve(model.size());
        for (const RecordRef& r : model) {
            auto at = std::lower_bound(map.begin(), map.end(), r.offset,
                                       [](const biff::UpgradedRecord& m, uint32_t offset) { return m.upgraded < offset; });
            if (at == map.end() || at->upgraded != r.offset) continue;
            const uint32_t o = at->original;
            const auto u16 = [&](uint32_t i) {
                return uint16_t(std::to_integer<uint16_t>(original[i]) | std::to_integer<uint16_t>(original[i + 1]) << 8);
            };
            out.push_back(RecordRef{o, u16(o), u16(o + 2)});
        }
        m_held.push_back(std::make_unique<std::vector<RecordRef>>(std::move(out)));
        return *m_held.back();
    }

private:
    const XlsSource& m_source;
    const XlsSource::Biff5* m_biff5;
    std::vector<std::unique_ptr<std::vector<RecordRef>>> m_held;
};

SheetRecords ownRecords(const std::vector<RecordRef>& records) {
    SheetRecords out;
    biff::SheetScope scope;
    for (const RecordRef& r : records)
        if (scope.own(r.id())) out.own.push_back(r);
    return out;
}

class SheetEditor {
public:
    SheetEditor(std::span<const std::byte> stream, const Sheet& sheet, const std::vector<RecordRef>& records,
                std::optional<uint16_t> biff5CodePage, biff::StreamSplice& splice)
        : m_stream(stream), m_sheet(sheet), m_records(ownRecords(records)), m_biff5CodePage(biff5CodePage),
          m_splice(splice) {}

    Status pageSetup(const QString& bookName) {
        const PageSetup& page = m_sheet.pageSetup();
        const auto refuse = [&](const char* what, const QString& message) {
            return Status::failure(StatusCode::WriteError, QString::fromLatin1(what))
                .setMessage(message.arg(bookName, m_sheet.name()));
        };
        for (const QString* text : {&page.headerText, &page.footerText}) {
            if (!m_biff5CodePage) {
                if (text->size() > kMaxHeaderFooterLength)
                    return refuse("header or footer too long",
                                  QStringLiteral("ヘッダー・フッターが %1 文字を超えています: %2 のシート「%3」")
                                      .arg(kMaxHeaderFooterLength));
                continue;
            }
            // Excel 5.0/95 keeps the text as bytes of the workbook's code page, at most 255.
            const auto bytes = biff::bytesInCodePage(*text, *m_biff5CodePage);
            if (!bytes)
                return refuse("header or footer not in the code page",
                              QStringLiteral("ヘッダー・フッターに、このブック (Excel 5.0/95 形式) の文字コードで"
                                             "表せない文字があります: %1 のシート「%2」"));
            if (bytes->size() > kMaxHeaderFooterLength)
                return refuse("header or footer too long",
                              QStringLiteral("ヘッダー・フッターが %1 バイトを超えています (Excel 5.0/95 形式): %2 のシート「%3」")
                                  .arg(kMaxHeaderFooterLength));
        }
        const RecordRef* header = m_records.find(RecordId::Header);
        const RecordRef* footer = m_records.find(RecordId::Footer);
        const uint32_t blockStart = pageSetupStart();
        text(RecordId::Header, header, page.headerText, blockStart);
        text(RecordId::Footer, footer, page.footerText, header ? header->end() : blockStart);
        firstPage(page.firstPageNumber);
        return Status::ok();
    }

    // `selected` and `active` are the sheet's state now and when the book was opened.
    void window(std::pair<bool, bool> selected, std::pair<bool, bool> active, std::optional<int> view,
                const std::optional<CellRange>& selection) {
        const RecordRef* window2 = m_records.find(RecordId::Window2);
        if (!window2) return;
        const auto data = window2->data(m_stream);
        auto flags = biff::decodeWindow2(data);
        if (!flags) return;
        // A state the session left alone keeps the file's flag, even where writers disagree
        // (some mark the active sheet selected but not shown).
        const bool isSelected = selected.first == selected.second ? flags->selected() : selected.first;
        const bool isActive = active.first == active.second ? flags->active() : active.first;
        const bool preview = view ? *view == kPageBreakPreview : flags->pageBreakPreview();
        m_splice.replace(
            *window2,
            biff::encodeRecord(RecordId::Window2, biff::window2WithFlags(data, isSelected, isActive, preview)),
            m_stream);
        if (selection) select(*window2, *selection);
    }

private:
    // Where a page setup block begins when the sheet has none of its records.
    uint32_t pageSetupStart() const {
        for (const RecordRef& r : m_records.own)
            if (inPageSetup(r.id()) || r.id() == RecordId::Setup || !beforePageSetup(r.rawId)) return r.offset;
        return m_records.own.back().offset;
    }

    // HEADER or FOOTER data: BIFF8's string, or Excel 5.0/95's byte count and bytes.
    std::vector<std::byte> encodeText(const QString& text) const {
        if (!m_biff5CodePage) return biff::encodeHeaderFooter(text);
        std::vector<std::byte> out;
        if (text.isEmpty()) return out;
        const QByteArray bytes = biff::bytesInCodePage(text, *m_biff5CodePage).value_or(QByteArray());
        out.push_back(std::byte(uint8_t(bytes.size())));
        for (char c : bytes) out.push_back(std::byte(uint8_t(c)));
        return out;
    }
    std::optional<QString> decodeText(std::span<const std::byte> data) const {
        return m_biff5CodePage ? biff::decodeBiff5HeaderFooter(data, *m_biff5CodePage) : biff::decodeHeaderFooter(data);
    }

    void text(RecordId id, const RecordRef* existing, const QString& wanted, uint32_t insertAt) {
        auto record = biff::encodeRecord(id, encodeText(wanted));
        if (existing) {
            if (decodeText(existing->data(m_stream)) != wanted)
                m_splice.replace(*existing, std::move(record), m_stream);
        } else if (!wanted.isEmpty()) {
            m_splice.insertBefore(insertAt, std::move(record));
        }
    }

    void firstPage(std::optional<int> wanted) {
        const std::optional<int16_t> number = wanted ? std::optional<int16_t>(int16_t(*wanted)) : std::nullopt;
        if (const RecordRef* setup = m_records.find(RecordId::Setup)) {
            const auto data = setup->data(m_stream);
            const auto old = biff::decodeSetup(data);
            const std::optional<int> had = old && old->usePage ? std::optional<int>(old->pageStart) : std::nullopt;
            if (had != wanted)
                m_splice.replace(*setup,
                                 biff::encodeRecord(RecordId::Setup, biff::setupWithFirstPage(data, number)), m_stream);
            return;
        }
        if (!wanted) return;
        // After the last record of the page setup block (PLS with its CONTINUEs), or where
        // the block would begin.
        uint32_t at = pageSetupStart();
        for (size_t i = 0; i < m_records.own.size(); ++i) {
            const RecordRef& r = m_records.own[i];
            if (!inPageSetup(r.id())) continue;
            size_t last = i;
            while (last + 1 < m_records.own.size() && m_records.own[last + 1].id() == RecordId::Continue) ++last;
            at = m_records.own[last].end();
        }
        m_splice.insertBefore(at, biff::encodeRecord(RecordId::Setup, biff::defaultSetup(number)));
    }

    void select(const RecordRef& window2, const CellRange& range) {
        uint8_t pane = kOnlyPane;
        if (const RecordRef* p = m_records.find(RecordId::Pane))
            if (auto active = biff::decodeActivePane(p->data(m_stream))) pane = *active;
        auto record = biff::encodeRecord(RecordId::Selection, biff::encodeSelection(pane, range));
        // The pane's SELECTION wherever it lies: records the writer does not know may stand
        // between WINDOW2 and it. The last one for the pane is the one the reader keeps.
        const RecordRef* existing = nullptr;
        for (const RecordRef& r : m_records.own) {
            if (r.id() != RecordId::Selection) continue;
            auto old = biff::decodeSelection(r.data(m_stream));
            if (old && old->pane == pane) existing = &r;
        }
        if (existing) {
            m_splice.replace(*existing, std::move(record), m_stream);
            return;
        }
        // None for the pane: after the window's records that follow WINDOW2 (PLV, SCL, PANE,
        // the other panes' SELECTIONs).
        uint32_t after = window2.end();
        for (const RecordRef& r : m_records.own) {
            if (r.offset < window2.end()) continue;
            if (!isOneOf(r.id(), {RecordId::Scl, RecordId::Pane, RecordId::Selection}) && r.rawId != 0x088B) break;
            after = r.end();
        }
        m_splice.insertBefore(after, std::move(record));
    }

    std::span<const std::byte> m_stream;
    const Sheet& m_sheet;
    SheetRecords m_records;
    std::optional<uint16_t> m_biff5CodePage;
    biff::StreamSplice& m_splice;
};
Status refusedAsBroken(const char* why, const QString& path) {
    return Status::failure(StatusCode::WriteError, QString::fromLatin1(why))
        .setMessage(QStringLiteral("ブックの構造が壊れているため保存できません (ファイルは変更していません): %1").arg(path));
}

// A save edits each substream in place and moves the records behind its edits, so every
// substream must be whole and lie apart from the others: a sheet whose records begin inside
// another's, or two sheets at one position, would be edited twice and written as a stream
// that no longer reads. `sheets` are the substreams' records in the edited stream, one list
// per sheet that has a substream; `positions` the BOUNDSHEET position of each.
Status checkSubstreams(const std::vector<RecordRef>& globals, const std::vector<const std::vector<RecordRef>*>& sheets,
                       const std::vector<uint32_t>& positions, size_t modelRecords, size_t editedRecords,
                       const QString& path) {
    // An Excel 5.0/95 sheet whose records could not all be carried back to the stream read.
    if (editedRecords != modelRecords) return refusedAsBroken("sheet records not in the original stream", path);
    std::vector<std::pair<uint32_t, uint32_t>> extents;
    for (size_t i = 0; i <= sheets.size(); ++i) {
        const std::vector<RecordRef>& records = i == 0 ? globals : *sheets[i - 1];
        if (records.empty() || records.front().id() != RecordId::Bof || records.back().id() != RecordId::Eof)
            return refusedAsBroken("substream not BOF ... EOF", path);
        if (i > 0 && (i - 1 >= positions.size() || positions[i - 1] != records.front().offset))
            return refusedAsBroken("sheet position is not its BOF", path);
        extents.emplace_back(records.front().offset, records.back().end());
    }
    std::sort(extents.begin(), extents.end());
    for (size_t i = 1; i < extents.size(); ++i)
        if (extents[i].first < extents[i - 1].second) return refusedAsBroken("substreams overlap", path);
    return Status::ok();
}
}  // namespace

std::span<const std::byte> WorkbookWriter::streamToEdit(const XlsSource& source) { return EditedStream(source).bytes(); }

Result<biff::StreamSplice> WorkbookWriter::edits(const Workbook& book, const WindowState& window, const QString& path) {
    const XlsSource* source = XlsSource::of(book.source());
    if (!source) return Status::failure(StatusCode::WriteError, QStringLiteral("not read from an .xls file"));
    EditedStream edited(*source);
    const std::span<const std::byte> stream = edited.bytes();
    biff::StreamSplice splice;
    const auto contains = [](const std::vector<size_t>& v, size_t i) { return std::find(v.begin(), v.end(), i) != v.end(); };
    const bool tabsChanged =
        window.activeSheet != window.openedActiveSheet || window.selectedSheets != window.openedSelectedSheets;
    const std::vector<RecordRef>& globals = edited.records(source->globals);
    for (const RecordRef& r : globals) {
        if (!tabsChanged || r.id() != RecordId::Window1) continue;
        const auto data = r.data(stream);
        splice.replace(r,
                       biff::encodeRecord(RecordId::Window1,
                                          biff::window1WithTabs(data, uint16_t(window.activeSheet),
                                                                uint16_t(std::max<size_t>(1, window.selectedSheets.size())))),
                       stream);
        break;  // the first window is the one that opens
    }
    std::vector<const std::vector<RecordRef>*> sheetRecords;
    std::vector<size_t> withRecords;  // the sheets that have a substream
    size_t modelRecords = 0;
    size_t editedRecords = 0;
    for (size_t i = 0; i < book.sheetCount(); ++i) {
        const std::vector<RecordRef>& records = source->sheetRecords(i);
        if (records.empty()) continue;
        sheetRecords.push_back(&edited.records(records));
        withRecords.push_back(i);
        modelRecords += records.size();
        editedRecords += sheetRecords.back()->size();
    }
    // Where BOUNDSHEET says each sheet with a substream begins (sheets are listed in its order).
    std::vector<uint32_t> positions;
    size_t bound = 0;
    for (const RecordRef& r : globals) {
        if (r.id() != RecordId::BoundSheet) continue;
        const size_t index = bound++;
        if (index >= book.sheetCount() || source->sheetRecords(index).empty()) continue;
        ByteCursor in(r.data(stream));  // lbPlyPos, the same field in BIFF5 and BIFF8
        const uint32_t position = in.readU32();
        if (in.ok()) positions.push_back(position);
    }
    if (Status s = checkSubstreams(globals, sheetRecords, positions, modelRecords, editedRecords, path); !s.isOk())
        return s;

    std::vector<const std::vector<RecordRef>*> substreams{&globals};
    for (size_t k = 0; k < withRecords.size(); ++k) {
        const size_t i = withRecords[k];
        const Sheet& sheet = book.sheets()[i];
        const std::vector<RecordRef>& records = *sheetRecords[k];
        substreams.push_back(&records);
        SheetEditor editor(stream, sheet, records, edited.biff5CodePage(), splice);
        if (sheet.kind() == SheetKind::Worksheet)
            if (Status s = editor.pageSetup(path); !s.isOk()) return s;
        const auto at = [i](const auto& v) { return i < v.size() ? v[i] : std::nullopt; };
        editor.window({contains(window.selectedSheets, i), contains(window.openedSelectedSheets, i)},
                      {i == window.activeSheet, i == window.openedActiveSheet}, at(window.views),
                      sheet.kind() == SheetKind::Worksheet ? at(window.selections) : std::nullopt);
    }
    splice.fixOffsets(stream, substreams, !edited.biff5CodePage());
    if (Status s = splice.validate(stream.size()); !s.isOk()) return refusedAsBroken("overlapping edits", path);
    return splice;
}

}  // namespace pagrin::engine
