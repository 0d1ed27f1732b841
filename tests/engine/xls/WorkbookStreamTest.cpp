// SPDX-License-Identifier: GPL-3.0-or-later
// The workbook loader over small hand-made streams, for the cases no writer produces on
// request: formula string results split over CONTINUE, embedded chart substreams, records
// that lie about their contents.
#include <gtest/gtest.h>

#include "engine/io/WorkbookFile.h"
#include "engine/model/Workbook.h"
#include "tests/engine/QStringPrint.h"
#include "tests/engine/cfb/CompoundFileBuilder.h"

using namespace pagrin::engine;
using pagrin::testing::bytesOf;
using pagrin::testing::putU16;
using pagrin::testing::putU32;

namespace {

// Builds a one-worksheet workbook stream record by record.
class StreamBuilder {
public:
    // The stream opens with the globals BOF and one BOUNDSHEET, so whatever globals() adds later
    // lands behind them. A BIFF record is a 16-bit id, a 16-bit length and then its data, all
    // little-endian.
    StreamBuilder() {
        record(0x0809, bytesOf({0x00, 0x06, 0x05, 0x00, 0, 0, 0, 0}));  // BOF: BIFF8 globals
        // Taken before BOUNDSHEET is appended. The BOF fills 4 + 8 = 12 bytes, and BOUNDSHEET's
        // own header takes 4 more, so this is 16: the first byte of its 32-bit sheet position.
        m_boundSheetAt = m_stream.size() + 4;
        record(0x0085, bytesOf({0, 0, 0, 0, 0, 0, 1, 0, 'S'}));  // BOUNDSHEET "S", position patched later
    }
    // Appends just as sheet() does. Only the call order decides which substream a record joins, so
    // calls to this belong before beginSheet().
    StreamBuilder& globals(uint16_t id, std::vector<std::byte> data) {
        record(id, std::move(data));
        return *this;
    }
    // Ends the globals and starts the sheet substream.
    StreamBuilder& beginSheet() {
        // This EOF closes the globals. It has to be written before the position is taken, so that
        // the position is that of the sheet's BOF header.
        record(0x000A, {});
        const uint32_t at = uint32_t(m_stream.size());
        // Overwrites the four zero bytes in BOUNDSHEET, low byte first. A position of 0x0123 would
        // be stored as 23 01 00 00.
        for (int i = 0; i < 4; ++i) m_stream[m_boundSheetAt + i] = std::byte((at >> (8 * i)) & 0xFF);
        // The third byte is the low byte of the substream type: 0x10 is a worksheet, where the
        // globals have 0x05 and an embedded chart 0x20.
        record(0x0809, bytesOf({0x00, 0x06, 0x10, 0x00, 0, 0, 0, 0}));
        return *this;
    }
    StreamBuilder& sheet(uint16_t id, std::vector<std::byte> data) {
        record(id, std::move(data));
        return *this;
    }
    // Call this once, last: it adds the closing EOF and the padding to the stream itself, so
    // records added afterwards would come behind the padding. Passing false leaves the sheet's
    // records running straight into the zeros.
    std::vector<std::byte> file(bool closeSheet = true) {
        if (closeSheet) record(0x000A, {});
        // A compound file keeps streams shorter than 4096 bytes in its mini stream. The added
        // bytes are zeros and follow the last record.
        m_stream.resize(std::max<size_t>(m_stream.size(), 4096));  // keep it out of the mini stream
        pagrin::testing::CompoundFileBuilder cfb;
        cfb.addStream("Workbook", m_stream);
        return cfb.build();
    }

private:
    // The length field is 16 bits wide, so data must stay below 65536 bytes for the header to
    // match what follows it.
    void record(uint16_t id, std::vector<std::byte> data) {
        putU16(m_stream, id);
        putU16(m_stream, uint16_t(data.size()));
        m_stream.insert(m_stream.end(), data.begin(), data.end());
    }
    std::vector<std::byte> m_stream;
    // Offset in m_stream of BOUNDSHEET's position field, set by the constructor and used by
    // beginSheet().
    size_t m_boundSheetAt = 0;
};

// A FORMULA record for a cell with format 15. Its 8-byte result holds no text, only the mark FF FF
// at the end with type 0 at the start, so the caller has to add a STRING record right after it.
std::vector<std::byte> formulaWithStringResult(uint16_t row, uint16_t col) {
    std::vector<std::byte> data;
    putU16(data, row);
    putU16(data, col);
    putU16(data, 15);
    for (int b : {0, 0, 0, 0, 0, 0, 0xFF, 0xFF}) data.push_back(std::byte(b));  // tagged: string follows
    putU16(data, 0);
    putU32(data, 0);
    putU16(data, 0);  // empty formula: only the result matters here
    return data;
}

// The path is only a label for the bytes in memory; the corrupt-record test expects error messages
// to end with it.
Result<Workbook> parse(const std::vector<std::byte>& file) { return parseWorkbook(file, "/t/inline.xls"); }

// A CONTINUE that splits a string's characters starts with a flag byte of its own. Here STRING
// gives "ab" with flag 0, one byte per character, and CONTINUE gives flag 1, so E5 65 and 2C 67
// read as U+65E5 and U+672C. Taking the flag byte for text, or keeping the first width, would
// garble the second half.
TEST(WorkbookStreamTest, FormulaStringResultMayContinueWithAnotherWidth) {
    StreamBuilder b;
    b.beginSheet()
        .sheet(0x0006, formulaWithStringResult(2, 1))
        .sheet(0x0207, bytesOf({4, 0, 0, 'a', 'b'}))           // STRING: 4 characters, 2 here
        .sheet(0x003C, bytesOf({1, 0xE5, 0x65, 0x2C, 0x67}));  // CONTINUE: the rest in 16-bit
    auto book = parse(b.file());
    ASSERT_TRUE(book) << book.status().toString().toStdString();
    const Sheet& sheet = book->sheets().at(0);
    const Cell* cell = sheet.cell(2, 1);
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(cell->formula);
    EXPECT_EQ(sheet.text(*cell), "ab日本");
    // CellRange lists first row, last row, first column, last column, counted from 0.
    EXPECT_EQ(sheet.usedRange(), (CellRange{2, 2, 1, 1}));
}

// BIFF8 columns run from 0 to 255. The first MULBLANK covers columns 256 and 257, so both its
// cells are dropped. The second starts at 65535 with two formats: the first cell is dropped, and
// the next column wraps in 16 bits to 0, which is A8.
TEST(WorkbookStreamTest, CellsPastTheLastColumnTakeNoPlaceInTheUsedRange) {
    StreamBuilder b;
    b.beginSheet()
        .sheet(0x0204, bytesOf({1, 0, 4, 0, 15, 0, 2, 0, 0, 'h', 'i'}))  // LABEL "hi" at E2
        .sheet(0x00BE, bytesOf({5, 0, 0x00, 0x01, 15, 0, 15, 0, 0x01, 0x01}))  // MULBLANK at IW6:IX6
        .sheet(0x00BE, bytesOf({7, 0, 0xFF, 0xFF, 15, 0, 15, 0, 0, 0}));  // MULBLANK at column 65535 and A8
    auto book = parse(b.file());
    ASSERT_TRUE(book) << book.status().toString().toStdString();
    const Sheet& sheet = book->sheets().at(0);
    // Rows 1 to 7 come from E2 and A8, columns 0 to 4 likewise. A cell kept at column 256 would
    // have stretched the last column.
    EXPECT_EQ(sheet.usedRange(), (CellRange{1, 7, 0, 4}));
    ASSERT_EQ(sheet.cells().size(), 2u);
    EXPECT_EQ(sheet.text(*sheet.cell(1, 4)), "hi");
    EXPECT_EQ(sheet.cell(7, 0)->type, CellType::Blank);
}

// The inner BOF and EOF pair nests. The first EOF must end only the chart, or the sheet's own
// HEADER behind it would be lost; the chart's "cht" must not be taken for the sheet's header
// either.
TEST(WorkbookStreamTest, EmbeddedChartRecordsDoNotReachTheSheet) {
    StreamBuilder b;
    b.beginSheet()
        .sheet(0x0809, bytesOf({0x00, 0x06, 0x20, 0x00, 0, 0, 0, 0}))  // chart BOF inside the sheet
        .sheet(0x0014, bytesOf({3, 0, 0, 'c', 'h', 't'}))              // a chart's own HEADER
        .sheet(0x000A, {})
        .sheet(0x0014, bytesOf({2, 0, 0, '&', 'P'}));
    auto book = parse(b.file());
    ASSERT_TRUE(book) << book.status().toString().toStdString();
    EXPECT_EQ(book->sheets().at(0).pageSetup().headerText, "&P");
}

// A FONT record: a one-letter name, a height and a weight.
std::vector<std::byte> fontRecord(char name, uint16_t heightTwips, uint16_t weight) {
    std::vector<std::byte> data;
    putU16(data, heightTwips);
    putU16(data, 0);       // flags
    putU16(data, 0x7FFF);  // automatic colour
    putU16(data, weight);
    putU16(data, 0);  // escapement
    // Underline, family, character set and a reserved byte, then the name: a length of 1, flag 0
    // for 8-bit characters, and the letter.
    for (int b : {0, 0, 0, 0, 1, 0, int(name)}) data.push_back(std::byte(b));
    return data;
}

std::vector<std::byte> xfRecord(uint16_t font, uint16_t format, bool style) {
    std::vector<std::byte> data;
    putU16(data, font);
    putU16(data, format);
    // Bit 2 marks a style format, and the upper 12 bits name the parent. 0xFFF5 is a locked style
    // without a parent; 0x0001 is a locked cell format whose parent is XF 0.
    putU16(data, style ? 0xFFF5 : 0x0001);
    // A BIFF8 XF is 20 bytes long. The three fields above fill 6, and the rest stay zero apart
    // from the alignment byte.
    data.resize(20, std::byte{0});
    data[6] = std::byte{0x20};  // bottom-aligned
    return data;
}

// Other records refer to fonts and formats by their position, so an unreadable one must still take
// its index. Dropping FONT 1 would move "C" from 2 to 1, and dropping XF 16 would shift 17 and 18.
TEST(WorkbookStreamTest, StyleRecordsThatCannotBeReadFallBackToTheDefaults) {
    StreamBuilder b;
    b.globals(0x0031, fontRecord('A', 200, 400))
        .globals(0x0031, bytesOf({0xC8, 0}))  // FONT 1: too short
        .globals(0x0031, fontRecord('C', 240, 700))
        .globals(0x0092, bytesOf({56, 0, 1, 2}))   // PALETTE claiming 56 colours
        .globals(0x0022, bytesOf({1}))             // DATEMODE: one byte
        .globals(0x041E, bytesOf({0xA4, 0, 9}));  // FORMAT 164 with its text cut off
    // These are XFs 0 to 14, which put the next one at index 15, the format the cell records in
    // these tests name.
    for (int i = 0; i < 15; ++i) b.globals(0x00E0, xfRecord(0, 0, i < 15));
    b.globals(0x00E0, xfRecord(2, 164, false))           // XF 15: the default cell format
        .globals(0x00E0, bytesOf({1, 0, 0, 0}))          // XF 16: too short
        .globals(0x00E0, xfRecord(1, 0, false))          // XF 17: names the unreadable font
        .globals(0x00E0, xfRecord(2, 14, false));        // XF 18
    auto book = parse(b.beginSheet().file());
    ASSERT_TRUE(book) << book.status().toString().toStdString();

    EXPECT_EQ(book->fonts().size(), 3u);
    EXPECT_EQ(book->cellFormats().size(), 19u);  // the unreadable XF keeps its place
    EXPECT_EQ(book->style(18).font.name, "C");
    EXPECT_TRUE(book->style(18).font.bold());
    EXPECT_EQ(book->style(18).formatId, 14);
    EXPECT_EQ(book->style(16).fontIndex, book->style(15).fontIndex);  // read as XF 15
    EXPECT_EQ(book->style(17).font.name, "A");                        // font 1 reads as font 0
    // XF 15 names format 164, whose text is cut off, so its code is left empty and the load still
    // succeeds.
    EXPECT_TRUE(book->style(15).formatCode.isEmpty());
    // Index 8 is the first colour a PALETTE record can replace. Since the short record is not
    // used, it equals that of a default palette.
    EXPECT_EQ(book->palette().rgb(8), Palette().rgb(8));
    EXPECT_FALSE(book->date1904());
}

// Unlike the style records above, these faults must fail the whole load, with the expected status
// code and the path in the message.
TEST(WorkbookStreamTest, RecordsThatLieAreCorruptAtTheirOffset) {
    struct Case {
        const char* fault;
        std::vector<std::byte> file;
        StatusCode code;
    };
    std::vector<Case> cases;
    {
        StreamBuilder b;  // LABELSST naming string 5 of an empty table
        cases.push_back({"shared string index past the table",
                         b.beginSheet().sheet(0x00FD, bytesOf({0, 0, 0, 0, 15, 0, 5, 0, 0, 0})).file(),
                         StatusCode::Corrupt});
    }
    {
        StreamBuilder b;
        cases.push_back(
            {"sheet without EOF", b.beginSheet().sheet(0x0203, bytesOf({0, 0})).file(false), StatusCode::Corrupt});
    }
    {
        StreamBuilder b;
        // NUMBER needs 14 bytes: row, column and format at 2 each and an 8-byte double. This one
        // ends after 7, one byte into the double.
        cases.push_back({"NUMBER too short", b.beginSheet().sheet(0x0203, bytesOf({0, 0, 0, 0, 15, 0, 1})).file(),
                         StatusCode::Corrupt});
    }
    {
        StreamBuilder b;  // LABEL claiming 5 characters, holding 2
        cases.push_back({"LABEL text running past its record",
                         b.beginSheet().sheet(0x0204, bytesOf({0, 0, 0, 0, 15, 0, 5, 0, 0, 'a', 'b'})).file(),
                         StatusCode::Corrupt});
    }
    {
        StreamBuilder b;  // a formula's string result claiming 3 characters, holding 1
        cases.push_back({"STRING result running past its record",
                         b.beginSheet()
                             .sheet(0x0006, formulaWithStringResult(0, 0))
                             .sheet(0x0207, bytesOf({3, 0, 0, 'a'}))
                             .file(),
                         StatusCode::Corrupt});
    }
    {
        StreamBuilder b;
        // The first count is the total of references, 1, and the second the number of distinct
        // strings, 9. Only the one-letter string "a" follows.
        cases.push_back({"SST counting more strings than it holds",
                         b.globals(0x00FC, bytesOf({1, 0, 0, 0, 9, 0, 0, 0, 1, 0, 0, 'a'})).beginSheet().file(),
                         StatusCode::Corrupt});
    }
    {
        StreamBuilder b;
        // FILEPASS announces encryption, so it has a status code of its own, and the offset check
        // below does not apply to it.
        cases.push_back({"FILEPASS in the globals", b.globals(0x002F, bytesOf({0, 0, 1, 2, 3, 4})).beginSheet().file(),
                         StatusCode::Encrypted});
    }
    for (const auto& c : cases) {
        auto book = parse(c.file);
        ASSERT_FALSE(book) << c.fault;
        EXPECT_EQ(book.status().code(), c.code) << c.fault;
        EXPECT_TRUE(book.status().message().endsWith(": /t/inline.xls")) << c.fault;
        if (c.code == StatusCode::Corrupt) {
            EXPECT_GT(book.status().offset(), 0) << c.fault;
        }
    }
}

}  // namespace

namespace {
// A built-in Print_Area NAME (itab 1-based, 0 for the workbook) over one ptgArea3d.
std::vector<std::byte> printAreaName(uint16_t itab, uint16_t xti, uint16_t lastRow, uint16_t lastCol) {
    std::vector<std::byte> formula = bytesOf({0x3B});
    // Index into EXTERNSHEET, first row, last row, first column, last column. The top two bits of
    // a column word flag relative references and the low 14 hold the column, so column 3 is stored
    // as 0xC003.
    for (uint16_t v : {xti, uint16_t(0), lastRow, uint16_t(0xC000), uint16_t(0xC000 | lastCol)}) putU16(formula, v);
    std::vector<std::byte> data;
    putU16(data, 0x0020);  // fBuiltin
    data.push_back(std::byte(0));
    data.push_back(std::byte(1));  // one character: the built-in code
    putU16(data, uint16_t(formula.size()));
    putU16(data, 0);
    putU16(data, itab);
    // Four one-byte lengths of optional texts, all zero, so the formula comes directly after the
    // name.
    putU32(data, 0);
    data.push_back(std::byte(0));     // 8-bit characters
    data.push_back(std::byte(0x06));  // Print_Area
    data.insert(data.end(), formula.begin(), formula.end());
    return data;
}
}  // namespace

TEST(WorkbookStreamTest, PrintAreasFollowTheSheetTheirReferencesName) {
    // SUPBOOK: this workbook, one sheet. EXTERNSHEET: entry 0 is sheet 0, entry 1 sheet 1.
    const auto selfSupBook = bytesOf({0x01, 0x00, 0x01, 0x04});
    // A count of 2, then 6 bytes per entry: SUPBOOK index, first sheet, last sheet. Entry 1 names
    // a sheet index the one-sheet workbook does not have.
    const auto externSheet = bytesOf({0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00});
    // The sheet is chosen by the reference, not by itab alone. A name of sheet 0 pointing at entry
    // 1 gives no area, while a workbook-level name pointing at entry 0 gives one. Column 0x3FFF,
    // 16383, is cut to 255.
    const struct {
        const char* name;
        std::vector<std::byte> nameRecord;
        std::vector<CellRange> printArea;
    } cases[] = {
        {"OwnSheet", printAreaName(1, 0, 9, 3), {CellRange{0, 9, 0, 3}}},
        {"AnotherSheetsRangeIsNotThisSheets", printAreaName(1, 1, 9, 3), {}},
        {"WorkbookLevelNameTakesItsReferencesSheet", printAreaName(0, 0, 4, 2), {CellRange{0, 4, 0, 2}}},
        {"ColumnPastTheSheetEndsAtItsLast", printAreaName(1, 0, 0, 0x3FFF), {CellRange{0, 0, 0, 255}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StreamBuilder b;
        // NAME follows the two tables because its formula reaches a sheet through them: xti picks
        // the EXTERNSHEET entry, and that entry the SUPBOOK.
        b.globals(0x01AE, selfSupBook).globals(0x0017, externSheet).globals(0x0018, c.nameRecord).beginSheet();
        auto book = parse(b.file());
        ASSERT_TRUE(book) << book.status().message().toStdString();
        EXPECT_EQ(book->sheets().at(0).pageSetup().printArea, c.printArea);
    }
}

TEST(WorkbookStreamTest, StandardWidthAndPrintHeadingsReachTheSheet) {
    StreamBuilder b;
    b.beginSheet().sheet(0x0099, bytesOf({0x00, 0x0C})).sheet(0x002A, bytesOf({0x01, 0x00}));
    auto book = parse(b.file());
    ASSERT_TRUE(book) << book.status().message().toStdString();
    // The record's bytes 00 0C are 0x0C00 = 3072, a width in 1/256 of a character, hence 12
    // characters.
    EXPECT_EQ(book->sheets().at(0).standardWidth(), uint16_t(12 * 256));
    EXPECT_TRUE(book->sheets().at(0).pageSetup().printHeadings);
}
