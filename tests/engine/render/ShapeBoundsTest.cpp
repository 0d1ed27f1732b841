// SPDX-License-Identifier: GPL-3.0-or-later
// Drawings built to break the shape readers and painter: groups nested past any real drawing,
// freeforms with a huge vertex count, negative and huge sizes. Each is read within its bounds
// and painted without fault.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "engine/biff/Drawing.h"
#include "engine/ooxml/XmlTree.h"
#include "engine/render/ShapePainter.h"
#include "engine/render/shape/PictureLook.h"
#include "engine/xls/XlsShapes.h"
#include "engine/xlsx/XlsxShapes.h"

using namespace pagrin::engine;

namespace {

std::span<const std::byte> bytesOf(const QByteArray& a) { return {reinterpret_cast<const std::byte*>(a.data()), size_t(a.size())}; }

int depthOf(const Shape& s) {
    int deepest = 0;
    for (const auto& m : s.members) deepest = std::max(deepest, depthOf(*m));
    return deepest + 1;
}

// Paints onto a small image; the test passes if nothing faults.
void paint(const Shape& shape) {
    QImage image(200, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    render::ShapeResources resources;
    resources.picture = [](QPainter&, size_t, const QRectF&, const PictureLook&) {};
    resources.color = [](const ShapeColor& c) { return QColor::fromRgb(0xFF000000u | c.rgb); };
    resources.runStyle = [](const ShapeTextRun&) { return render::TextStyle{}; };
    render::paintShape(painter, shape, QRectF(10, 10, 180, 180), resources);
}

std::shared_ptr<const Shape> xlsxShape(const QByteArray& xml) {
    const QByteArray doc = "<xdr:wsDr xmlns:xdr=\"http://schemas.openxmlformats.org/drawingml/2006/spreadsheetDrawing\" "
                           "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\">" + xml + "</xdr:wsDr>";
    auto tree = ooxml::parseXmlTree(bytesOf(doc), QStringLiteral("drawing"));
    if (!tree || tree->children.empty()) return nullptr;
    return drawingMLShape(tree->children.front(), DrawingMLSources{});
}

TEST(ShapeBoundsTest, DeeplyNestedDrawingMLGroupsAreCut) {
    QByteArray xml;
    for (int i = 0; i < 100; ++i) xml += "<xdr:grpSp>";
    xml += "<xdr:sp><xdr:spPr><a:prstGeom prst=\"rect\"/></xdr:spPr></xdr:sp>";
    for (int i = 0; i < 100; ++i) xml += "</xdr:grpSp>";
    const auto shape = xlsxShape(xml);
    ASSERT_TRUE(shape);
    EXPECT_LE(depthOf(*shape), 34);
    paint(*shape);
}

TEST(ShapeBoundsTest, HugeFreeformAndOddSizesAreBounded) {
    QByteArray path = "<a:path w=\"1000\" h=\"1000\"><a:moveTo><a:pt x=\"0\" y=\"0\"/></a:moveTo>";
    for (int i = 0; i < 60000; ++i) path += "<a:lnTo><a:pt x=\"" + QByteArray::number(i % 1000) + "\" y=\"500\"/></a:lnTo>";
    path += "</a:path>";
    const auto shape = xlsxShape(
        "<xdr:sp><xdr:spPr><a:xfrm rot=\"99999999999\"><a:off x=\"-9999999999999999\" y=\"1e300\"/>"
        "<a:ext cx=\"-5\" cy=\"99999999999999999999\"/></a:xfrm><a:custGeom><a:pathLst>" + path +
        "</a:pathLst></a:custGeom><a:ln w=\"-12\"/></xdr:spPr></xdr:sp>");
    ASSERT_TRUE(shape);
    ASSERT_EQ(shape->geometry.paths.size(), 1u);
    EXPECT_LE(shape->geometry.paths[0].steps.size(), 20000u);
    EXPECT_GE(shape->bounds.width(), 0);
    EXPECT_LE(std::abs(shape->bounds.left()), 1e11);
    EXPECT_GE(shape->line.widthPt, 0);
    paint(*shape);
}

// OfficeArt records: a header (ver/instance, type, length) then the body.
QByteArray record(uint16_t verInstance, uint16_t type, const QByteArray& body) {
    QByteArray out;
    const auto u16 = [&](uint16_t v) { out.append(char(v & 0xFF)).append(char(v >> 8)); };
    u16(verInstance);
    u16(type);
    const uint32_t n = uint32_t(body.size());
    for (int i = 0; i < 4; ++i) out.append(char((n >> (8 * i)) & 0xFF));
    return out + body;
}

TEST(ShapeBoundsTest, DeeplyNestedOfficeArtGroupsAreCut) {
    const QByteArray fsp = record(0x0002, 0xF00A, QByteArray(8, '\0'));
    const QByteArray client = record(0x0000, 0xF011, {});
    QByteArray inner = record(0x000F, 0xF004, fsp + client);
    for (int i = 0; i < 200; ++i) inner = record(0x000F, 0xF003, record(0x000F, 0xF004, fsp + client) + inner);
    const QByteArray drawing = record(0x000F, 0xF002, inner);
    const auto shapes = biff::decodeDrawingShapes(bytesOf(drawing));
    EXPECT_LE(shapes.size(), 40u);
}

TEST(ShapeBoundsTest, FreeformVerticesBeyondTheirDataAreLeftOut) {
    biff::DrawingShape s;
    s.shapeType = 0;  // a freeform
    // nElems 65535 of 8 bytes each, but only two points there.
    QByteArray vertices("\xFF\xFF\xFF\xFF\x08\x00", 6);
    vertices += QByteArray(16, '\x01');
    s.complexData[0x0145].assign(bytesOf(vertices).begin(), bytesOf(vertices).end());
    s.properties[0x0142] = 0x80000000u;  // geoRight far negative
    const auto shape = officeArtShape(s, nullptr);
    ASSERT_EQ(shape->geometry.paths.size(), 1u);
    EXPECT_LE(shape->geometry.paths[0].steps.size(), 2u);
    paint(*shape);
}

// A crop of -1e9 % or past the whole picture, a shadow 2^31 EMU away and WordArt of 32,767
// characters: read within bounds, painted without fault.
TEST(ShapeBoundsTest, ExtremeCropShadowAndWordArtAreBounded) {
    for (double crop : {-1e7, 1.0, 1.5, std::nan("")}) {
        PictureLook look;
        look.cropLeft = crop;
        look.cropBottom = -crop;
        const QRectF whole = render::uncroppedRect(QRectF(10, 10, 100, 50), look);
        EXPECT_TRUE(std::isfinite(whole.width()) && std::isfinite(whole.left()) && std::isfinite(whole.height()));
    }

    biff::DrawingShape s;
    s.shapeType = 136;
    s.properties[0x023F] = 0x00020002;  // a shadow
    s.properties[0x0205] = 0x80000000u;
    s.properties[0x0206] = 0x7FFFFFFFu;
    s.properties[0x00C3] = 0xFFFFFFFFu;  // gtextSize
    const QString text(32767, u'W');
    QByteArray bytes(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    s.complexData[0x00C0].assign(bytesOf(bytes).begin(), bytesOf(bytes).end());
    const auto shape = officeArtShape(s, nullptr);
    ASSERT_TRUE(shape->textArt && shape->shadow);
    EXPECT_LE(shape->textArt->run.text.size(), 32767);
    paint(*shape);

    const auto far = xlsxShape("<xdr:sp><xdr:spPr><a:prstGeom prst=\"rect\"/><a:effectLst><a:outerShdw "
                               "dist=\"1e300\" dir=\"-99999999999\"/></a:effectLst></xdr:spPr></xdr:sp>");
    ASSERT_TRUE(far && far->shadow);
    paint(*far);
}

}  // namespace
