// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ooxml/Package.h"

#include <gtest/gtest.h>

#include "engine/ooxml/FormatProbe.h"
#include "engine/ooxml/WorkbookPart.h"
#include "tests/engine/cfb/CompoundFileBuilder.h"
#include "tests/engine/ooxml/XlsxFixture.h"

using namespace pagrin::engine;
using namespace pagrin::engine::ooxml;
using pagrin::testing::xlsxBytes;

namespace {

// Each row resolves one relationship target, as written in the package, against the part that owns
// it. A relative target starts in the source's folder, one with a leading slash at the package
// root. Dot segments are folded, percent escapes are decoded as UTF-8 and a fragment is dropped.
// From /xl/worksheets/sheet1.xml, ../drawings/drawing1.xml steps up to /xl and gives
// /xl/drawings/drawing1.xml.
TEST(RelationshipsTest, TargetsResolveAgainstTheSourcePartsFolder) {
    struct Case {
        const char16_t* source;
        const char16_t* target;
        const char16_t* expected;  // null: not a part of the package
    };
    // The refused targets are of three kinds: a climb above the root, even from a target that
    // starts at the root; a URI with a scheme of its own; and a target ending in a slash, which
    // names a folder instead of a part.
    const Case cases[] = {
        {u"/xl/workbook.xml", u"worksheets/sheet1.xml", u"/xl/worksheets/sheet1.xml"},
        {u"/xl/workbook.xml", u"/xl/worksheets/sheet1.xml", u"/xl/worksheets/sheet1.xml"},
        {u"/xl/worksheets/sheet1.xml", u"../drawings/drawing1.xml", u"/xl/drawings/drawing1.xml"},
        {u"/xl/worksheets/sheet1.xml", u"./../media/./a%20b.png", u"/xl/media/a b.png"},
        {u"/xl/workbook.xml", u"worksheets/%E8%A1%A8.xml#frag", u"/xl/worksheets/表.xml"},
        {u"/", u"xl/workbook.xml", u"/xl/workbook.xml"},
        {u"/xl/workbook.xml", u"../../outside.xml", nullptr},
        {u"/xl/workbook.xml", u"/../outside.xml", nullptr},
        {u"/xl/workbook.xml", u"http://example.com/x.xml", nullptr},
        {u"/xl/workbook.xml", u"mailto:someone@example.com", nullptr},
        {u"/xl/workbook.xml", u"worksheets/", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.target).toStdString());
        const auto resolved = resolveTarget(QStringView(c.source), QStringView(c.target));
        if (c.expected) {
            ASSERT_TRUE(resolved.has_value());
            EXPECT_EQ(*resolved, QString::fromUtf16(c.expected));
        } else {
            EXPECT_FALSE(resolved.has_value());
        }
    }
    // The relationships of a part sit in a _rels folder beside it, under its file name plus .rels.
    // For the root the file name is empty, which leaves /_rels/.rels.
    EXPECT_EQ(relsPartName(u"/xl/workbook.xml"), u"/xl/_rels/workbook.xml.rels");
    EXPECT_EQ(relsPartName(u"/"), u"/_rels/.rels");
}

TEST(PackageTest, MainPartRelationshipsAndContentTypes) {
    // The bytes stay in a local declared before the package, because the package keeps a view of
    // them and must not outlive them.
    const auto bytes = xlsxBytes("xlsxwriter_print.xlsx");
    auto package = Package::parse(bytes);
    ASSERT_TRUE(package) << package.status().toString().toStdString();
    EXPECT_EQ(package->mainPart(), u"/xl/workbook.xml");
    EXPECT_EQ(package->contentType(u"/xl/workbook.xml"), u"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml");
    EXPECT_EQ(package->contentType(u"/xl/media/image1.png"), u"image/png");  // by Default extension
    const auto sheets = package->relationshipsOfType(u"/xl/workbook.xml", u"worksheet");
    ASSERT_EQ(sheets.size(), 5u);
    EXPECT_EQ(sheets[0].partName, u"/xl/worksheets/sheet1.xml");
    auto drawingRels = package->relationships(u"/xl/worksheets/sheet1.xml");
    ASSERT_TRUE(drawingRels);
    ASSERT_EQ(drawingRels->size(), 1u);
    EXPECT_EQ(drawingRels->front().partName, u"/xl/drawings/drawing1.xml");
    // Part names match without regard to case, as the packaging standard asks, so this finds
    // /xl/workbook.xml.
    EXPECT_TRUE(package->hasPart(u"/XL/Workbook.XML"));
    EXPECT_EQ(package->part(u"/xl/nothing.xml").status().code(), StatusCode::NotFound);
}

// The workbook still reads and the sheet keeps its place in the list; the unresolvable target
// shows as an empty part name. Code that opens sheets has to check for that before it asks the
// package for the part.
TEST(PackageTest, ATargetThatClimbsOutOfThePackageNamesNoPart) {
    const auto bytes = xlsxBytes("broken_escape.xlsx");
    auto package = Package::parse(bytes);
    ASSERT_TRUE(package);
    auto book = readWorkbook(*package);
    ASSERT_TRUE(book);
    ASSERT_EQ(book->sheets.size(), 1u);
    EXPECT_TRUE(book->sheets[0].partName.isEmpty());
}

TEST(PackageTest, SavingReplacesOnePartAndKeepsTheRest) {
    const auto bytes = xlsxBytes("openpyxl_book.xlsx");
    auto package = Package::parse(bytes);
    ASSERT_TRUE(package);
    const QByteArray text = "<x/>";
    const PartReplacement r{QStringLiteral("/xl/worksheets/sheet2.xml"), {pagrin::testing::asBytes(text).begin(), pagrin::testing::asBytes(text).end()}};
    auto saved = package->save(std::span(&r, 1));
    ASSERT_TRUE(saved);
    // The second package views the saved bytes, so saved has to stay alive as long as again does.
    auto again = Package::parse(*saved);
    ASSERT_TRUE(again);
    EXPECT_EQ(pagrin::testing::asText(*again->part(u"/xl/worksheets/sheet2.xml")), text);
    // Saving returns new bytes, so the first package can still serve the original styles for the
    // comparison.
    EXPECT_EQ(*again->part(u"/xl/styles.xml"), *package->part(u"/xl/styles.xml"));
}

TEST(FormatProbeTest, ContainersAreRecognisedSoThatTheUserCanBeToldWhatTheFileIs) {
    const auto info = std::vector<std::byte>(64, std::byte{4});
    // Encrypted workbooks and the older binary ones are both compound files. The streams here hold
    // the same 64 filler bytes, so the result can depend on nothing but the stream names.
    const std::vector<std::byte> encrypted = pagrin::testing::CompoundFileBuilder()
                                                 .addStream(QStringLiteral("EncryptionInfo"), info)
                                                 .addStream(QStringLiteral("EncryptedPackage"), info)
                                                 .build();
    const std::vector<std::byte> otherCompound =
        pagrin::testing::CompoundFileBuilder().addStream(QStringLiteral("Workbook"), info).build();
    struct Case {
        const char* what;
        std::vector<std::byte> bytes;
        FileFormat expected;
    };
    // The zip cut short is still reported as a zip, though not as a workbook, and empty input
    // gives Unknown instead of an error.
    const std::vector<Case> cases = {
        {"xlsxwriter", xlsxBytes("xlsxwriter_print.xlsx"), FileFormat::Xlsx},
        {"strict", xlsxBytes("strict_book.xlsx"), FileFormat::Xlsx},
        {"ods", xlsxBytes("probe_book.ods"), FileFormat::Ods},
        {"xlsb", xlsxBytes("probe_book.xlsb"), FileFormat::Xlsb},
        {"encrypted", encrypted, FileFormat::EncryptedOoxml},
        {"compound file", otherCompound, FileFormat::Xls},
        {"truncated zip", xlsxBytes("broken_truncated.xlsx"), FileFormat::OtherZip},
        {"empty", {}, FileFormat::Unknown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(probeFormat(c.bytes), c.expected);
    }
}

}  // namespace
