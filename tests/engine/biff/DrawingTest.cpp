// SPDX-License-Identifier: GPL-3.0-or-later
// The sheet's OfficeArt drawing and OBJ records, on hand-made bytes: which shapes are listed,
// where each is anchored, and what survives damaged data.
#include <gtest/gtest.h>

#include <vector>

#include "engine/biff/Drawing.h"
#include "tests/engine/cfb/CompoundFileBuilder.h"

using namespace pagrin::engine::biff;
using pagrin::testing::putU16;
using pagrin::testing::putU32;

namespace {

using Bytes = std::vector<std::byte>;

Bytes record(uint16_t verInstance, uint16_t type, const Bytes& body) {
    Bytes out;
    putU16(out, verInstance);
    putU16(out, type);
    putU32(out, uint32_t(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}
Bytes container(uint16_t type, std::initializer_list<Bytes> children) {
    Bytes body;
    for (const Bytes& c : children) body.insert(body.end(), c.begin(), c.end());
    return record(0x000F, type, body);
}
Bytes anchor(uint16_t col1, uint16_t row1, uint16_t col2, uint16_t row2) {
    Bytes body;
    for (uint16_t v : {uint16_t(0), col1, uint16_t(0), row1, uint16_t(0), col2, uint16_t(0), row2, uint16_t(0)})
        putU16(body, v);
    return record(0x0000, 0xF010, body);
}
Bytes fsp(uint16_t shapeType, uint32_t id) {
    Bytes body;
    putU32(body, id);
    putU32(body, 0);
    return record(uint16_t(0x0002 | shapeType << 4), 0xF00A, body);
}
// OfficeArtFOPT with (id, value) properties.
Bytes fopt(std::initializer_list<std::pair<uint16_t, uint32_t>> properties) {
    Bytes body;
    for (const auto& [id, value] : properties) {
        putU16(body, id);
        putU32(body, value);
    }
    return record(uint16_t(0x0003 | properties.size() << 4), 0xF00B, body);
}
Bytes clientData() { return record(0x0000, 0xF011, {}); }
Bytes shape(std::initializer_list<Bytes> parts) { return container(0xF004, parts); }
Bytes patriarch() { return shape({fsp(0, 1024)}); }
Bytes drawing(std::initializer_list<Bytes> shapes) {
    Bytes group = container(0xF003, shapes);
    return container(0xF002, {group});
}

TEST(DrawingTest, ShapesWithClientDataInStreamOrder) {
    const Bytes picture = shape({fsp(75, 1025), fopt({{0x4104, 3}}), anchor(3, 11, 11, 36), clientData()});
    const Bytes hiddenNote = shape({fsp(202, 1026), fopt({{0x03BF, 0x00020002}}), anchor(25, 99, 27, 103), clientData()});
    const Bytes shownNote = shape({fsp(202, 1027), fopt({{0x03BF, 0x00000002}}), anchor(1, 1, 2, 2), clientData()});
    const Bytes noClientData = shape({fsp(1, 1028), anchor(0, 0, 40, 40)});
    const auto shapes = decodeDrawingShapes(drawing({patriarch(), picture, hiddenNote, shownNote, noClientData}));
    ASSERT_EQ(shapes.size(), 3u);
    EXPECT_EQ(shapes[0].shapeType, 75);
    EXPECT_EQ(shapes[0].blipId, 3u);
    EXPECT_EQ(shapes[0].anchor, (ClientAnchor{3, 0, 11, 0, 11, 0, 36, 0}));
    EXPECT_FALSE(shapes[0].hidden);
    EXPECT_TRUE(shapes[1].hidden);
    EXPECT_FALSE(shapes[2].hidden) << "fHidden without fUsefHidden is not used";
    EXPECT_FALSE(shapes[2].blipId);
}

TEST(DrawingTest, ShapesInAGroupTakeTheOutermostGroupsAnchor) {
    const Bytes inner = container(0xF003, {shape({fsp(0, 1030), clientData()}), shape({fsp(1, 1031), clientData()})});
    const Bytes group = container(0xF003, {shape({fsp(0, 1029), anchor(2, 2, 8, 30), clientData()}),
                                           shape({fsp(1, 1032), clientData()}), inner});
    const auto shapes = decodeDrawingShapes(drawing({patriarch(), group, shape({fsp(1, 1033), anchor(0, 0, 1, 1), clientData()})}));
    ASSERT_EQ(shapes.size(), 5u);
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(shapes[i].hasAnchor);
        EXPECT_EQ(shapes[i].anchor, (ClientAnchor{2, 0, 2, 0, 8, 0, 30, 0}));
        EXPECT_EQ(shapes[i].inGroup, i > 0);
    }
    EXPECT_EQ(shapes[4].anchor.lastRow, 1);
    EXPECT_FALSE(shapes[4].inGroup);
}

TEST(DrawingTest, DamagedDataKeepsWhatCameBefore) {
    const Bytes whole = drawing({patriarch(), shape({fsp(75, 1025), anchor(0, 0, 4, 4), clientData()}),
                                 shape({fsp(75, 1026), anchor(0, 0, 9, 9), clientData()})});
    for (size_t cut : {size_t(0), size_t(7), whole.size() / 2, whole.size() - 1}) {
        SCOPED_TRACE(cut);
        const auto shapes = decodeDrawingShapes(std::span(whole).first(cut));
        EXPECT_LE(shapes.size(), 2u);
    }
    // A length far past the data ends the walk, without reading past it.
    Bytes lying = whole;
    lying[4] = std::byte(0xFF);
    lying[7] = std::byte(0x7F);
    EXPECT_LE(decodeDrawingShapes(lying).size(), 2u);
}

TEST(DrawingTest, ObjTellsTypePrintFlagAutoFilterDropDownsAndCheckedState) {
    const auto obj = [](uint16_t type, uint16_t flags, std::initializer_list<int> more) {
        Bytes data;
        for (uint16_t v : {uint16_t(0x15), uint16_t(0x12), type, uint16_t(7), flags}) putU16(data, v);
        data.resize(4 + 0x12);
        for (int b : more) data.push_back(std::byte(b));
        return data;
    };
    // ftSbs (20 bytes), then FtLbsData: ft, cbFContinued, an empty fmla, cLines, iSel, flags (lct 3).
    Bytes sbs = {std::byte(0x0C), std::byte(0), std::byte(20), std::byte(0)};
    sbs.resize(24);
    Bytes dropDown = obj(0x14, 0x0011, {});
    dropDown.insert(dropDown.end(), sbs.begin(), sbs.end());
    for (int b : {0x13, 0, 0xEE, 0x1F, 0, 0, 0, 0, 0, 0, 0x01, 0x03}) dropDown.push_back(std::byte(b));

    const struct {
        const char* name;
        Bytes data;
        std::optional<ObjectInfo> expected;
    } cases[] = {
        {"PrintedChart", obj(0x05, 0x6011, {0, 0, 0, 0}), ObjectInfo{0x05, 7, true, false}},
        {"PictureNotPrinted", obj(0x08, 0x6001, {0, 0, 0, 0}), ObjectInfo{0x08, 7, false, false}},
        {"AutoFilterDropDown", dropDown, ObjectInfo{0x14, 7, true, true}},
        // FtCbls (12 bytes of nothing), then FtCblsData with fChecked 1; a mixed option button;
        // and FtCblsData's 8 bytes filed under FtCbls' id, as some writers do.
        {"TickedCheckBox", obj(0x0B, 0x0011, {0x0A, 0, 12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x12, 0, 8, 0, 1, 0, 0, 0, 0, 0, 0, 0}),
         ObjectInfo{0x0B, 7, true, false, 1}},
        {"MixedOptionButton", obj(0x0C, 0x0011, {0x12, 0, 8, 0, 2, 0, 0, 0, 0, 0, 0, 0}), ObjectInfo{0x0C, 7, true, false, 2}},
        {"CheckedUnderFtCbls", obj(0x0B, 0x0011, {0x0A, 0, 8, 0, 1, 0, 0, 0, 0, 0, 0, 0}), ObjectInfo{0x0B, 7, true, false, 1}},
        {"NoFtCmoFirst", Bytes{std::byte(0x0C), std::byte(0), std::byte(0), std::byte(0)}, std::nullopt},
        {"TooShort", Bytes{std::byte(0x15), std::byte(0), std::byte(0x12)}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto info = decodeObj(c.data);
        ASSERT_EQ(info.has_value(), c.expected.has_value());
        if (!info) continue;
        EXPECT_EQ(info->type, c.expected->type);
        EXPECT_EQ(info->id, c.expected->id);
        EXPECT_EQ(info->print, c.expected->print);
        EXPECT_EQ(info->autoFilter, c.expected->autoFilter);
        EXPECT_EQ(info->checked, c.expected->checked);
    }
}

}  // namespace
