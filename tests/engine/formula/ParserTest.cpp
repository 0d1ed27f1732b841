// SPDX-License-Identifier: GPL-3.0-or-later
// The BIFF8 token form and the A1 text form of the same formula compile to the same tree.
#include <gtest/gtest.h>

#include <vector>

#include "engine/formula/BiffFormulaParser.h"
#include "engine/formula/TextFormulaParser.h"

namespace pagrin::engine::formula {
namespace {

// Sheets: XTI 0 is Sheet1, 1 is Sheet2, 2 spans both, 3 points into another workbook.
class Names : public BiffNameResolver {
public:
    std::optional<SheetSpan> externSheet(uint16_t xti) const override {
        switch (xti) {
            case 0: return SheetSpan{0, 0};
            case 1: return SheetSpan{1, 1};
            case 2: return SheetSpan{0, 1};
            default: return std::nullopt;
        }
    }
    std::optional<QString> definedName(uint16_t index) const override {
        if (index == 1) return QStringLiteral("Prices");
        return std::nullopt;
    }
    std::optional<QString> externalName(uint16_t, uint16_t index) const override {
        if (index == 1) return QStringLiteral("_xlfn.IFERROR");
        if (index == 2) return QStringLiteral("EDATE");
        return std::nullopt;
    }
};

using Bytes = std::vector<uint8_t>;

std::span<const std::byte> span(const Bytes& b) { return std::as_bytes(std::span(b)); }

TextFormulaOptions sheetsOneAndTwo() {
    TextFormulaOptions o;
    o.sheetIndex = [](const QString& n) {
        return n.compare(QStringLiteral("Sheet1"), Qt::CaseInsensitive) == 0   ? 0
               : n.compare(QStringLiteral("Sheet2"), Qt::CaseInsensitive) == 0 ? 1
                                                                                : -1;
    };
    o.limits = kBiff8Limits;
    return o;
}

struct SameFormula {
    const char* text;
    Bytes tokens;
    Bytes extra = {};
    CellPos cell = {};
};

TEST(FormulaParserTest, BothFormsGiveTheSameTree) {
    const Names names;
    const SameFormula cases[] = {
        {"1+2*3", {0x1E, 1, 0, 0x1E, 2, 0, 0x1E, 3, 0, 0x05, 0x03}},
        {"(1+2)*3", {0x1E, 1, 0, 0x1E, 2, 0, 0x03, 0x15, 0x1E, 3, 0, 0x05}},
        {"-A1%", {0x24, 0, 0, 0, 0xC0, 0x13, 0x14}},
        {"SUM(A1:B2)", {0x25, 0, 0, 1, 0, 0, 0xC0, 1, 0xC0, 0x19, 0x10, 0, 0}},
        {"IF(A1>0,\"yes\",\"no\")",
         {0x24, 0, 0, 0, 0xC0, 0x1E, 0, 0, 0x0D, 0x19, 0x02, 9, 0, 0x17, 3, 0, 'y', 'e', 's', 0x19, 0x08, 8, 0,
          0x17, 2, 0, 'n', 'o', 0x19, 0x08, 3, 0, 0x42, 3, 1, 0}},
        {"Sheet2!$B$3", {0x3A, 1, 0, 2, 0, 1, 0}},
        {"SUM(Sheet1:Sheet2!A1:A3)", {0x3B, 2, 0, 0, 0, 2, 0, 0, 0xC0, 0, 0xC0, 0x22, 1, 4, 0}},
        {"$A:$A", {0x25, 0, 0, 0xFF, 0xFF, 0, 0, 0, 0}},
        {"_xlfn.IFERROR(1/0,0)", {0x39, 0, 0, 1, 0, 0, 0, 0x1E, 1, 0, 0x1E, 0, 0, 0x06, 0x1E, 0, 0, 0x42, 3, 0xFF, 0}},
        {"EDATE(A1,1)", {0x39, 0, 0, 2, 0, 0, 0, 0x24, 0, 0, 0, 0xC0, 0x1E, 1, 0, 0x42, 3, 0xFF, 0}},
        {"SUM((A1,B1))", {0x24, 0, 0, 0, 0xC0, 0x24, 0, 0, 1, 0xC0, 0x10, 0x15, 0x42, 1, 4, 0}},
        {"Prices*2", {0x23, 1, 0, 0, 0, 0x1E, 2, 0, 0x05}},
        {"IF(A1,,1)", {0x24, 0, 0, 0, 0xC0, 0x16, 0x1E, 1, 0, 0x42, 3, 1, 0}},
        {"\"a\"\"b\"&TRUE", {0x17, 3, 0, 'a', '"', 'b', 0x1D, 1, 0x08}},
        {"#DIV/0!", {0x1C, 0x07}},
        {"1.5", {0x1F, 0, 0, 0, 0, 0, 0, 0xF8, 0x3F}},
        {"ROUND(A1,2)", {0x24, 0, 0, 0, 0xC0, 0x1E, 2, 0, 0x41, 27, 0}},
        {"{1,\"a\";TRUE,#N/A}",
         {0x60, 0, 0, 0, 0, 0, 0, 0},
         {1, 1, 0, 0x01, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F, 0x02, 1, 0, 0, 'a', 0x04, 1, 0, 0, 0, 0, 0, 0, 0,
          0x10, 0x2A, 0, 0, 0, 0, 0, 0, 0}},
        // A shared formula's relative reference, one row up and two columns left of C5.
        {"A4+$A$1", {0x2C, 0xFF, 0xFF, 0xFE, 0xC0, 0x2C, 0, 0, 0, 0, 0x03}, {}, CellPos{0, 4, 2}},
        {"Sheet1!#REF!+1", {0x3C, 0, 0, 0, 0, 0, 0, 0x1E, 1, 0, 0x03}},
    };
    for (const SameFormula& c : cases) {
        const auto fromBiff = parseBiffFormula(span(c.tokens), span(c.extra), names, c.cell);
        ASSERT_TRUE(fromBiff) << c.text << ": " << fromBiff.status().toString().toStdString();
        const auto fromText = parseTextFormula(QString::fromUtf8(c.text), c.cell, sheetsOneAndTwo());
        ASSERT_TRUE(fromText) << c.text << ": " << fromText.status().toString().toStdString();
        EXPECT_EQ(*fromBiff, *fromText) << c.text << " read from BIFF as " << fromBiff->toText().toStdString();
    }
}

TEST(FormulaParserTest, TextPrintsBackAsWritten) {
    const char* formulas[] = {"SUM(Sheet1!A1:B2)*-2%", "IF(A1<>\"\",1,0)", "A:C", "$1:$3", "(A1,B2)", "{1,2;3,4}",
                              "1-(2-3)", "2^(3^2)", "NOSUCH(1,)", "A1:A3 A2:B2"};
    for (const char* f : formulas) {
        const auto parsed = parseTextFormula(QString::fromUtf8(f), CellPos{}, sheetsOneAndTwo());
        ASSERT_TRUE(parsed) << f;
        EXPECT_EQ(parsed->toText([](int s) { return QStringLiteral("Sheet%1").arg(s + 1); }).toStdString(), f);
    }
}

TEST(FormulaParserTest, ExpAndTblPointToTheirMasterCell) {
    const Names names;
    const Bytes exp = {0x01, 4, 0, 2, 0};
    const auto parsed = parseBiffFormula(span(exp), {}, names, CellPos{0, 9, 2});
    ASSERT_TRUE(parsed);
    EXPECT_TRUE(parsed->empty());
    EXPECT_EQ(parsed->masterLink(), (MasterLink{false, 4, 2}));
    const Bytes tbl = {0x02, 1, 0, 1, 0};
    EXPECT_TRUE(parseBiffFormula(span(tbl), {}, names, CellPos{})->masterLink()->table);
}

TEST(FormulaParserTest, BadTokensAreRefusedNotTrusted) {
    const Names names;
    const Bytes bad[] = {
        {0x1E, 1},                         // truncated ptgInt
        {0x1E, 1, 0, 0x1E, 2, 0},          // two values left
        {0x03},                            // operator without operands
        {0xFF},                            // unknown token
        {0x41, 0xFF, 0x7F},                // function number nobody knows
        {0x60, 0, 0, 0, 0, 0, 0, 0},       // ptgArray without its values
        {0x1E, 1, 0, 0x01, 0, 0, 0, 0},    // ptgExp amid other tokens
    };
    for (const Bytes& b : bad) EXPECT_FALSE(parseBiffFormula(span(b), {}, names, CellPos{}).isOk());
    // An array claiming 256 x 65536 values in a few bytes.
    const Bytes arrayToken = {0x60, 0, 0, 0, 0, 0, 0, 0};
    const Bytes huge = {0xFF, 0xFF, 0xFF, 0x01, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_FALSE(parseBiffFormula(span(arrayToken), span(huge), names, CellPos{}).isOk());
}

TEST(FormulaParserTest, NestingIsBounded) {
    const Names names;
    Bytes deep = {0x1E, 1, 0};
    for (int i = 0; i < 5000; ++i) deep.push_back(0x13);  // unary minus
    EXPECT_FALSE(parseBiffFormula(span(deep), {}, names, CellPos{}).isOk());
    EXPECT_FALSE(parseTextFormula(QString(5000, u'(') + u'1' + QString(5000, u')'), CellPos{}).isOk());
    EXPECT_FALSE(parseTextFormula(QString(5000, u'-') + u'1', CellPos{}).isOk());
    EXPECT_TRUE(parseTextFormula(QString(100, u'(') + u'1' + QString(100, u')'), CellPos{}).isOk());
}

TEST(FormulaParserTest, TextSyntaxErrorsAreRefused) {
    for (const char* f : {"1+", "SUM(1", "\"abc", "{1,2;3}", "A1!", "1 2", ")", "#BOGUS!"})
        EXPECT_FALSE(parseTextFormula(QString::fromUtf8(f), CellPos{}).isOk()) << f;
}

TEST(FormulaParserTest, SharedFormulaDependentsShiftRelativeReferences) {
    const auto master = parseTextFormula(QStringLiteral("A1*$B$1+SUM(A$1:A1)+C:C"), CellPos{0, 0, 3});
    ASSERT_TRUE(master);
    const CompiledFormula below = master->shifted(2, 1, kOoxmlLimits);
    EXPECT_EQ(below.toText().toStdString(), "B3*$B$1+SUM(B$1:B3)+D:D");
    const CompiledFormula above = master->shifted(-1, 0, kOoxmlLimits);
    EXPECT_EQ(above.toText().toStdString(), "#REF!*$B$1+SUM(#REF!)+C:C");
}

}  // namespace
}  // namespace pagrin::engine::formula
