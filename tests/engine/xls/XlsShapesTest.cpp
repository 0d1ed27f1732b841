// SPDX-License-Identifier: GPL-3.0-or-later
// OfficeArt properties ([MS-ODRAW] 2.3) that no independent writer stores, set one by one on a
// shape as the application stores them, and what the shape then draws.
#include <gtest/gtest.h>

#include <QByteArray>

#include "engine/xls/XlsShapes.h"

using namespace pagrin::engine;

namespace {

void setString(biff::DrawingShape& s, uint16_t id, const QString& text) {
    QByteArray bytes(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    bytes.append(2, '\0');
    const auto* data = reinterpret_cast<const std::byte*>(bytes.constData());
    s.complexData[id].assign(data, data + bytes.size());
}

// A picture frame (75) showing blip 1.
biff::DrawingShape pictureFrame() {
    biff::DrawingShape s;
    s.shapeType = 75;
    s.blipId = 1;
    return s;
}

TEST(XlsShapesTest, PictureCropColourKeyAndDisplay) {
    biff::DrawingShape s = pictureFrame();
    s.properties[0x0100] = 0x00004000;  // cropFromTop: a quarter
    s.properties[0x0103] = 0xFFFF8000;  // cropFromRight: -0.5, room on the right
    s.properties[0x0107] = 0x0000FF00;  // pictureTransparent: green (red, green, blue bytes)
    s.properties[0x013F] = 0x00040004;  // fPictureGray with its fUse bit
    const auto shape = officeArtShape(s, nullptr);
    ASSERT_TRUE(shape->picture);
    const PictureLook& look = shape->pictureLook;
    EXPECT_DOUBLE_EQ(look.cropTop, 0.25);
    EXPECT_DOUBLE_EQ(look.cropRight, -0.5);
    EXPECT_DOUBLE_EQ(look.cropLeft, 0);
    EXPECT_EQ(look.clearRgb, 0x00FF00u);
    EXPECT_EQ(look.mode, PictureLook::Mode::Gray);

    // ~0 names no colour; a bit without its fUse bit says nothing.
    s.properties[0x0107] = 0xFFFFFFFF;
    s.properties[0x013F] = 0x00000006;
    const auto plain = officeArtShape(s, nullptr);
    EXPECT_FALSE(plain->pictureLook.clearRgb);
    EXPECT_EQ(plain->pictureLook.mode, PictureLook::Mode::Color);
}

TEST(XlsShapesTest, ShadowTakesItsDefaults) {
    biff::DrawingShape s;
    s.shapeType = 1;
    EXPECT_FALSE(officeArtShape(s, nullptr)->shadow) << "no fShadow";
    s.properties[0x023F] = 0x00020002;  // fShadow
    const auto shape = officeArtShape(s, nullptr);
    ASSERT_TRUE(shape->shadow);
    EXPECT_EQ(shape->shadow->color.rgb, 0x808080u);
    EXPECT_DOUBLE_EQ(shape->shadow->dx, 2.0);  // 25400 EMU
    EXPECT_DOUBLE_EQ(shape->shadow->dy, 2.0);
    s.properties[0x0205] = uint32_t(-12700);
    EXPECT_DOUBLE_EQ(officeArtShape(s, nullptr)->shadow->dx, -1.0);
}

// msosptTextPlainText with the Geometry Text properties: its text, font, size and flags; the
// TXO text of a text box is not drawn besides it.
TEST(XlsShapesTest, WordArtFromGeometryText) {
    biff::DrawingShape s;
    s.shapeType = 136;
    setString(s, 0x00C0, QStringLiteral("ワード\nArt"));
    setString(s, 0x00C5, QStringLiteral("MS Gothic"));
    s.properties[0x00C3] = 48u << 16;                          // gtextSize
    s.properties[0x00FF] = (1u << 26) | (1u << 10) | (1u << 21) | (1u << 5);  // stretch, bold
    const auto shape = officeArtShape(s, nullptr);
    ASSERT_TRUE(shape->textArt);
    EXPECT_EQ(shape->textArt->run.text, QStringLiteral("ワード\nArt"));
    EXPECT_EQ(shape->textArt->run.font.name, QStringLiteral("MS Gothic"));
    EXPECT_EQ(shape->textArt->run.font.heightTwips, 960);
    EXPECT_TRUE(shape->textArt->run.font.bold());
    EXPECT_FALSE(shape->textArt->run.font.italic);
    EXPECT_TRUE(shape->textArt->stretch);
    EXPECT_FALSE(shape->text);

    // A text effect LibreOffice wrote: no Geometry Text, its text in the TXO.
    biff::DrawingShape lo;
    lo.shapeType = 136;
    biff::TextObject txo;
    txo.text = QStringLiteral("ABC");
    const auto fromTxo = officeArtShape(lo, &txo);
    ASSERT_TRUE(fromTxo->textArt);
    EXPECT_EQ(fromTxo->textArt->run.text, QStringLiteral("ABC"));
    EXPECT_TRUE(fromTxo->textArt->stretch);
    lo.shapeType = 1;
    EXPECT_FALSE(officeArtShape(lo, &txo)->textArt) << "a rectangle's text is a text box's";
}

// A three-segment callout's leg, stored from its far end to the box as x, y pairs in 21600ths,
// becomes callout3's adj1..adj8: the same points from the box on, y before x, in 100000ths.
TEST(XlsShapesTest, LineCalloutLegBecomesThePresetsAdjustValues) {
    biff::DrawingShape s;
    s.shapeType = 52;  // msosptAccentBorderCallout3
    const int32_t legacy[] = {-10800, 32400, -5400, 21600, 0, 10800, 2160, 4320};
    for (uint16_t i = 0; i < 8; ++i) s.properties[uint16_t(0x0147 + i)] = uint32_t(legacy[i]);
    const auto shape = officeArtShape(s, nullptr);
    EXPECT_EQ(shape->geometry.preset, QStringLiteral("accentBorderCallout3"));
    QStringList adjust;
    for (const ShapeGuide& g : shape->geometry.adjust) adjust << g.name + u'=' + g.formula;
    EXPECT_EQ(adjust, QStringList({"adj1=val 20000", "adj2=val 10000", "adj3=val 50000", "adj4=val 0",
                                   "adj5=val 100000", "adj6=val -25000", "adj7=val 150000", "adj8=val -50000"}));

    // Without its adjust values a callout keeps the preset's leg; the right-angled ones are
    // one-segment callouts.
    s.properties.clear();
    s.shapeType = 180;  // msosptBorderCallout90
    const auto plain = officeArtShape(s, nullptr);
    EXPECT_EQ(plain->geometry.preset, QStringLiteral("borderCallout1"));
    EXPECT_TRUE(plain->geometry.adjust.empty());
}

}  // namespace
