// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/engine/formula/BiffFormulaBook.h"

#include "engine/biff/CellRecords.h"
#include "engine/biff/GlobalsRecords.h"
#include "engine/biff/NameRecord.h"
#include "engine/biff/RecordStream.h"
#include "engine/biff/SharedStringTable.h"
#include "engine/cfb/CfbReader.h"
#include "engine/core/ByteCursor.h"
#include "tests/engine/formula/CellMap.h"

namespace pagrin::engine::formula::test {

namespace {

constexpr uint16_t kExternName = 0x0023;
constexpr uint16_t kArray = 0x0221;
constexpr uint16_t kShrFmla = 0x04BC;

// A ShortXLUnicodeString: cch, fHighByte, characters.
QString shortString(ByteCursor& in) {
    const uint8_t cch = in.readU8();
    const bool wide = in.readU8() & 1;
    QString s;
    for (int i = 0; i < cch && in.ok(); ++i) s += QChar(char16_t(wide ? in.readU16() : in.readU8()));
    return s;
}

Value cachedResult(std::span<const std::byte> data) {
    ByteCursor in(data.subspan(6, 8));
    const auto b = [&](int i) { return std::to_integer<uint8_t>(data[6 + i]); };
    if (b(6) == 0xFF && b(7) == 0xFF) {
        switch (b(0)) {
            case 0: return Value::text({});
            case 1: return Value::boolean(b(2) != 0);
            case 2: return Value::error(ErrorCode(b(2)));
            default: return {};
        }
    }
    return Value::number(in.readDouble());
}

class Cells : public biff::CellSink {
public:
    Cells(std::map<CellPos, Value>& out, const std::vector<QString>& strings, int sheet)
        : m_out(out), m_strings(strings), m_sheet(sheet) {}
    void cell(const biff::CellRecord& c) override {
        if (c.formula) return;
        Value v;
        switch (c.kind) {
            case biff::CellRecord::Kind::Number: v = Value::number(c.number); break;
            case biff::CellRecord::Kind::SharedText:
                v = Value::text(c.sstIndex < m_strings.size() ? m_strings[c.sstIndex] : QString());
                break;
            case biff::CellRecord::Kind::InlineText: v = Value::text(c.text); break;
            case biff::CellRecord::Kind::Boolean: v = Value::boolean(c.code != 0); break;
            case biff::CellRecord::Kind::Error: v = Value::error(ErrorCode(c.code)); break;
            default: return;
        }
        m_out[CellPos{m_sheet, c.row, c.col}] = v;
    }

private:
    std::map<CellPos, Value>& m_out;
    const std::vector<QString>& m_strings;
    int m_sheet;
};

}  // namespace

Result<std::unique_ptr<BiffFormulaBook>> BiffFormulaBook::open(const QString& path) {
    auto cfb = cfb::CfbReader::open(path);
    if (!cfb) return cfb.status();
    auto entry = cfb->findStream(u"Workbook");
    if (!entry) return entry.status();
    auto stream = cfb->readStream(**entry);
    if (!stream) return stream.status();
    auto book = std::make_unique<BiffFormulaBook>();
    book->m_stream = std::move(stream.value());
    book->m_calc = std::make_unique<Recalculator>(*book);
    if (Status s = book->readGlobals(); !s.isOk()) return s;
    for (int i = 0; i < int(book->m_sheetPositions.size()); ++i)
        if (Status s = book->readSheet(i, book->m_sheetPositions[i]); !s.isOk()) return s;
    return book;
}

Status BiffFormulaBook::readGlobals() {
    auto records = biff::readSubstream(m_stream, 0, QStringLiteral("Workbook"));
    if (!records) return records.status();
    for (size_t i = 0; i < records->size(); ++i) {
        const biff::RecordRef& ref = (*records)[i];
        const auto data = ref.data(m_stream);
        ByteCursor in(data);
        switch (ref.rawId) {
            case uint16_t(biff::RecordId::BoundSheet):
                if (auto s = biff::decodeBoundSheet(data)) {
                    m_sheetNames << s->name;
                    m_sheetPositions.push_back(s->position);
                }
                break;
            case uint16_t(biff::RecordId::Sst):
                if (auto sst = biff::SharedStringTable::read(biff::continuedFragments(m_stream, *records, i)))
                    for (size_t k = 0; k < sst->size(); ++k) m_strings.push_back(sst->at(k));
                break;
            case uint16_t(biff::RecordId::SupBook):
                m_selfSupBook.push_back(biff::isSelfSupBook(data));
                m_externNames.emplace_back();
                break;
            case kExternName:
                in.skip(6);  // flags, then ixals and a reserved word (or an add-in's reserved dword)
                if (!m_externNames.empty()) m_externNames.back().push_back(shortString(in));
                break;
            case uint16_t(biff::RecordId::ExternSheet):
                if (auto list = biff::decodeExternSheet(data)) {
                    ByteCursor c(data);
                    c.skip(2);
                    for (const auto& x : *list) {
                        c.skip(4);
                        const int last = c.readI16();
                        m_xti.push_back({x.supBook, x.firstSheet, last});
                    }
                }
                break;
            case uint16_t(biff::RecordId::Name):
                if (auto n = biff::decodeName(data)) m_names.push_back(n->name);
                break;
            default: break;
        }
    }
    return Status::ok();
}

Status BiffFormulaBook::readSheet(int sheet, uint32_t position) {
    auto records = biff::readSubstream(m_stream, position, QStringLiteral("Workbook"));
    if (!records) return records.status();
    Cells sink(m_cells, m_strings, sheet);
    struct Shared {
        Area range;
        std::span<const std::byte> formula;
    };
    std::vector<Shared> shared, arrays;
    std::vector<std::pair<CellPos, std::span<const std::byte>>> formulas;
    for (const biff::RecordRef& ref : *records) {
        const auto data = ref.data(m_stream);
        if (biff::isCellRecord(ref.id())) biff::decodeCells(ref.id(), data, sink);
        ByteCursor in(data);
        if (ref.rawId == uint16_t(biff::RecordId::Formula) && data.size() >= 22) {
            const uint16_t row = in.readU16(), col = in.readU16();
            const CellPos at{sheet, row, col};
            m_cells[at] = cachedResult(data);
            formulas.emplace_back(at, data.subspan(20));
        } else if (ref.rawId == kShrFmla || ref.rawId == kArray) {
            Area a;
            a.firstSheet = a.lastSheet = sheet;
            a.firstRow = in.readU16();
            a.lastRow = in.readU16();
            a.firstCol = in.readU8();
            a.lastCol = in.readU8();
            if (!in.ok() || data.size() < (ref.rawId == kShrFmla ? 8u : 12u)) continue;
            (ref.rawId == kShrFmla ? shared : arrays).push_back({a, data.subspan(ref.rawId == kShrFmla ? 8 : 12)});
        }
    }
    for (const auto& [at, bytes] : formulas) {
        m_formulaCells.push_back(at);
        const auto split = splitBiffFormula(bytes);
        if (!split) {
            m_refused << QStringLiteral("%1 R%2C%3: no tokens").arg(sheet).arg(at.row + 1).arg(at.col + 1);
            continue;
        }
        auto parsed = parseBiffFormula(split->tokens, split->extra, *this, at);
        if (parsed && parsed->masterLink()) {
            const MasterLink link = *parsed->masterLink();
            bool found = false;
            for (const Shared& a : arrays)
                if (a.range.firstRow == link.row && a.range.firstCol == link.col) {
                    const auto s = splitBiffFormula(a.formula);
                    auto f = s ? parseBiffFormula(s->tokens, s->extra, *this, at) : parsed;
                    if (f && at.row == link.row && at.col == link.col)
                        m_calc->setArrayFormula(a.range, std::move(f.value()), {}, true);
                    found = true;
                }
            if (found) continue;
            for (const Shared& s : shared)
                if (s.range.contains(sheet, at.row, at.col)) {
                    const auto split2 = splitBiffFormula(s.formula);
                    if (split2) parsed = parseBiffFormula(split2->tokens, split2->extra, *this, at);
                    break;
                }
        }
        if (!parsed || parsed->masterLink()) {
            m_refused << QStringLiteral("%1 R%2C%3: %4")
                             .arg(sheet)
                             .arg(at.row + 1)
                             .arg(at.col + 1)
                             .arg(parsed ? QStringLiteral("no master") : parsed.status().toString());
            continue;
        }
        m_calc->setFormula(at, std::move(parsed.value()), m_cells[at], true);
    }
    return Status::ok();
}

Value BiffFormulaBook::cellValue(int sheet, uint32_t row, uint32_t col) {
    const auto it = m_cells.find(CellPos{sheet, row, col});
    return it == m_cells.end() ? Value() : it->second;
}

std::optional<Area> BiffFormulaBook::usedArea(int sheet) { return usedAreaOf(m_cells, sheet); }

int BiffFormulaBook::sheetIndex(const QString& name) const {
    for (int i = 0; i < m_sheetNames.size(); ++i)
        if (m_sheetNames[i].compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

std::optional<BiffNameResolver::SheetSpan> BiffFormulaBook::externSheet(uint16_t xti) const {
    if (xti >= m_xti.size()) return std::nullopt;
    const Xti& x = m_xti[xti];
    if (x.supBook >= m_selfSupBook.size() || !m_selfSupBook[x.supBook] || x.first < 0 || x.last < 0)
        return std::nullopt;
    return SheetSpan{x.first, x.last};
}

std::optional<QString> BiffFormulaBook::definedName(uint16_t index) const {
    if (index < 1 || index > m_names.size()) return std::nullopt;
    return m_names[index - 1];
}

std::optional<QString> BiffFormulaBook::externalName(uint16_t xti, uint16_t index) const {
    if (xti >= m_xti.size()) return std::nullopt;
    const uint16_t book = m_xti[xti].supBook;
    if (book >= m_externNames.size() || index < 1 || index > m_externNames[book].size()) return std::nullopt;
    return m_externNames[book][index - 1];
}

}  // namespace pagrin::engine::formula::test
