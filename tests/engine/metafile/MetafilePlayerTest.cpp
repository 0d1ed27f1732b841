// SPDX-License-Identifier: GPL-3.0-or-later
// The metafile player on its own: which files it recognises, and where the records it plays
// put their ink. Most cases are small files written record by record (MetafileBuilder.h) over
// a 1000 x 1000 logical picture played into a 200 x 200 pixel target; the LibreOffice
// drawings of tests/data/metafile/ show the same on an independent writer's output.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPainter>

#include "engine/metafile/EmfRecords.h"
#include "engine/metafile/GdiPlayer.h"
#include "engine/metafile/Metafile.h"
#include "engine/metafile/WmfRecords.h"
#include "tests/engine/metafile/MetafileBuilder.h"

using namespace pagrin::engine;
using namespace pagrin::engine::metafile;
using pagrin::testing::Bytes;
using pagrin::testing::EmfBuilder;
using pagrin::testing::WmfBuilder;

namespace {

constexpr uint32_t kRed = 0x0000FF;  // COLORREF: red in the low byte
constexpr uint32_t kBlue = 0xFF0000;
constexpr uint32_t kGreen = 0x00A000;
constexpr uint32_t kNullPen = 0x80000008;
const QColor red(255, 0, 0), blue(0, 0, 255), green(0, 160, 0), white(255, 255, 255), black(0, 0, 0);

uint32_t id(EmfRecord r) { return uint32_t(r); }
uint16_t id(WmfRecord r) { return uint16_t(r); }

// The picture played into (20, 20)-(220, 220) of a white 240 x 240 image: logical unit u of the
// 1000-unit picture lands on pixel 20 + u / 5.
class Played {
public:
    explicit Played(const Bytes& bytes) : m_image(240, 240, QImage::Format_RGB32) {
        m_image.fill(Qt::white);
        QPainter painter(&m_image);
        m_status = playMetafile(painter, QRectF(20, 20, 200, 200), bytes);
    }
    const Status& status() const { return m_status; }
    // The share of the pixels of a rectangle in picture units that are near `colour`.
    double share(const QRectF& units, const QColor& colour) const {
        const QRect pixels = QRectF(20 + units.left() / 5, 20 + units.top() / 5, units.width() / 5, units.height() / 5)
                                 .toAlignedRect()
                                 .intersected(m_image.rect());
        return shareOfPixels(pixels, colour);
    }
    // The same for the image's border outside the target.
    double outsideShare(const QColor& colour) const {
        return (shareOfPixels(QRect(0, 0, 240, 18), colour) + shareOfPixels(QRect(0, 222, 240, 18), colour) +
                shareOfPixels(QRect(0, 0, 18, 240), colour) + shareOfPixels(QRect(222, 0, 18, 240), colour)) /
               4;
    }
    const QImage& image() const { return m_image; }

private:
    double shareOfPixels(const QRect& pixels, const QColor& colour) const {
        if (pixels.isEmpty()) return 0;
        int near = 0;
        for (int y = pixels.top(); y <= pixels.bottom(); ++y)
            for (int x = pixels.left(); x <= pixels.right(); ++x) {
                const QColor c = m_image.pixelColor(x, y);
                near += std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
                            std::abs(c.blue() - colour.blue()) <=
                        90;
            }
        return double(near) / (pixels.width() * pixels.height());
    }
    QImage m_image;
    Status m_status;
};

// A solid brush of `colour` in slot `slot`, selected, with the null pen.
EmfBuilder& solid(EmfBuilder& emf, uint32_t slot, uint32_t colour) {
    return emf.add(id(EmfRecord::CreateBrushIndirect), {slot, 0, colour, 0})
        .add(id(EmfRecord::SelectObject), {slot})
        .add(id(EmfRecord::SelectObject), {kNullPen});
}

const QRectF kTopLeft(40, 40, 420, 420);  // inside the top-left quarter
const QRectF kBottomRight(540, 540, 420, 420);

Bytes fixture(const char* name) {
    QFile file(QStringLiteral(PAGRIN_TEST_DATA "/metafile/") + QString::fromUtf8(name));
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray data = file.readAll();
    const auto* begin = reinterpret_cast<const std::byte*>(data.constData());
    return Bytes(begin, begin + data.size());
}

TEST(MetafileProbeTest, KindsAndBoundsAreRecognised) {
    Bytes pict(512, std::byte{0});  // a PICT file: its own 512-byte header, then the picture
    for (int b : {0, 0, 0, 0, 0, 0, 0, 100, 0, 200, 0x00, 0x11, 0x02, 0xFF}) pict.push_back(std::byte(b));
    const Bytes png{std::byte{0x89}, std::byte{'P'}, std::byte{'N'}, std::byte{'G'}};
    Bytes emfHeaderCut = fixture("lo_drawing.emf");
    emfHeaderCut.resize(60);
    struct Case {
        const char* what;
        Bytes bytes;
        MetafileKind kind;
        QRectF bounds;
    };
    const Case cases[] = {
        {"LibreOffice EMF: its frame", fixture("lo_drawing.emf"), MetafileKind::Emf, QRectF(0, 0, 20011, 10011)},
        {"LibreOffice placeable WMF: its box", fixture("lo_drawing.wmf"), MetafileKind::PlaceableWmf,
         QRectF(0, 0, 20013, 10013)},
        {"WMF without placeable header: its window",
         WmfBuilder().add(id(WmfRecord::SetWindowOrg), {-50, 100}).add(id(WmfRecord::SetWindowExt), {400, 300}).bytes(),
         MetafileKind::Wmf, QRectF(100, -50, 300, 400)},
        {"PICT after a file header", pict, MetafileKind::Pict, QRectF(0, 0, 200, 100)},
        {"PNG", png, MetafileKind::None, QRectF()},
        {"nothing", {}, MetafileKind::None, QRectF()},
        {"EMF header cut short", emfHeaderCut, MetafileKind::None, QRectF()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const MetafileInfo info = probeMetafile(c.bytes);
        EXPECT_EQ(info.kind, c.kind);
        EXPECT_EQ(info.bounds, c.bounds);
    }
    EXPECT_NEAR(probeMetafile(fixture("lo_drawing.wmf")).sizeMm.width(), 200.1, 0.1) << "2540 units an inch";
}

// Each mapping shows logical units so that the filled rectangle covers the top-left quarter of
// the picture and nothing else.
TEST(MetafilePlayerTest, MappingModesPlaceShapes) {
    struct Case {
        const char* what;
        std::vector<std::pair<EmfRecord, std::vector<int64_t>>> mapping;
        std::vector<int64_t> rectangle;
    };
    const auto f = [](float v) {
        uint32_t bits;
        std::memcpy(&bits, &v, 4);
        return int64_t(bits);
    };
    const Case cases[] = {
        {"MM_TEXT: a unit is a device pixel", {}, {0, 0, 500, 500}},
        {"MM_ANISOTROPIC: window 100 over viewport 1000",
         {{EmfRecord::SetMapMode, {8}},
          {EmfRecord::SetWindowExtEx, {100, 100}},
          {EmfRecord::SetViewportExtEx, {1000, 1000}}},
         {0, 0, 50, 50}},
        {"window origin moves the picture",
         {{EmfRecord::SetMapMode, {8}},
          {EmfRecord::SetWindowExtEx, {100, 100}},
          {EmfRecord::SetViewportExtEx, {1000, 1000}},
          {EmfRecord::SetWindowOrgEx, {50, 50}}},
         {50, 50, 100, 100}},
        {"MM_ISOTROPIC keeps units square: the smaller scale wins",
         {{EmfRecord::SetMapMode, {7}},
          {EmfRecord::SetWindowExtEx, {100, 200}},
          {EmfRecord::SetViewportExtEx, {1000, 1000}}},
         {0, 0, 100, 100}},
        {"a negative window extent turns y upwards",
         {{EmfRecord::SetMapMode, {8}},
          {EmfRecord::SetWindowOrgEx, {0, 100}},
          {EmfRecord::SetWindowExtEx, {100, -100}},
          {EmfRecord::SetViewportExtEx, {1000, 1000}}},
         {0, 100, 50, 50}},
        {"MM_LOMETRIC: 0.1 mm a unit, y upwards", {{EmfRecord::SetMapMode, {2}}}, {0, 0, 500, -500}},
        {"world transform scales by one half",
         {{EmfRecord::SetWorldTransform, {f(0.5f), 0, 0, f(0.5f), 0, 0}}},
         {0, 0, 1000, 1000}},
        {"ModifyWorldTransform: the new transform applies first",
         {{EmfRecord::SetWorldTransform, {f(0.5f), 0, 0, f(0.5f), 0, 0}},
          {EmfRecord::ModifyWorldTransform, {f(1), 0, 0, f(1), f(-500), f(-500), 2}}},
         {500, 500, 1500, 1500}},
        {"a zero window extent is refused and the last one kept",
         {{EmfRecord::SetMapMode, {8}},
          {EmfRecord::SetWindowExtEx, {100, 100}},
          {EmfRecord::SetViewportExtEx, {1000, 1000}},
          {EmfRecord::SetWindowExtEx, {0, 0}}},
         {0, 0, 50, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EmfBuilder emf;
        for (const auto& [record, values] : c.mapping) {
            Bytes body;
            for (int64_t v : values) pagrin::testing::put32(body, uint32_t(v));
            emf.raw(id(record), body);
        }
        solid(emf, 1, kRed);
        Bytes box;
        for (int64_t v : c.rectangle) pagrin::testing::put32(box, uint32_t(v));
        emf.raw(id(EmfRecord::Rectangle), box);
        const Played played(emf.bytes());
        ASSERT_TRUE(played.status().isOk()) << played.status().toString().toStdString();
        EXPECT_GT(played.share(kTopLeft, red), 0.97);
        EXPECT_GT(played.share(kBottomRight, white), 0.97);
        EXPECT_GT(played.share(QRectF(540, 40, 420, 420), white), 0.97);
    }
}

TEST(MetafilePlayerTest, ShapesLinesAndPathsDrawTheirInk) {
    EmfBuilder ellipse;
    solid(ellipse, 1, kBlue).add(id(EmfRecord::Ellipse), {0, 0, 1000, 1000});
    const Played e(ellipse.bytes());
    EXPECT_GT(e.share(QRectF(300, 300, 400, 400), blue), 0.97) << "the middle";
    EXPECT_GT(e.share(QRectF(0, 0, 100, 100), white), 0.97) << "a corner";

    EmfBuilder line;  // a geometric pen 50 units wide
    line.add(id(EmfRecord::CreatePen), {1, 0, 50, 0, kGreen})
        .add(id(EmfRecord::SelectObject), {1})
        .add(id(EmfRecord::MoveToEx), {0, 500})
        .add(id(EmfRecord::LineTo), {1000, 500});
    const Played l(line.bytes());
    EXPECT_GT(l.share(QRectF(100, 490, 800, 20), green), 0.9);
    EXPECT_GT(l.share(QRectF(100, 300, 800, 150), white), 0.99);

    EmfBuilder path;  // the triangle (0,0), (1000,0), (0,1000) filled through a path
    solid(path, 1, kRed)
        .add(id(EmfRecord::BeginPath), {})
        .add(id(EmfRecord::MoveToEx), {0, 0})
        .add(id(EmfRecord::LineTo), {1000, 0})
        .add(id(EmfRecord::LineTo), {0, 1000})
        .add(id(EmfRecord::CloseFigure), {})
        .add(id(EmfRecord::EndPath), {})
        .add(id(EmfRecord::FillPath), {0, 0, 1000, 1000});
    const Played p(path.bytes());
    EXPECT_GT(p.share(QRectF(50, 50, 300, 300), red), 0.97);
    EXPECT_GT(p.share(QRectF(600, 600, 350, 350), white), 0.97);

    EmfBuilder hatched;  // HS_CROSS over an opaque white background: the lines and the gaps
    hatched.add(id(EmfRecord::CreateBrushIndirect), {1, 2, kBlue, 4})
        .add(id(EmfRecord::SelectObject), {1})
        .add(id(EmfRecord::SelectObject), {kNullPen})
        .add(id(EmfRecord::Rectangle), {0, 0, 1000, 1000});
    const Played h(hatched.bytes());
    EXPECT_GT(h.share(QRectF(100, 100, 800, 800), blue), 0.05);
    EXPECT_GT(h.share(QRectF(100, 100, 800, 800), white), 0.3);
}

// IntersectClipRect and ExcludeClipRect narrow what is drawn; RestoreDC brings back the clip
// that SaveDC kept; ExtSelectClipRgn with RGN_COPY replaces it by device rectangles.
TEST(MetafilePlayerTest, ClippingFollowsSaveAndRestore) {
    EmfBuilder emf;
    solid(emf, 1, kRed)
        .add(id(EmfRecord::IntersectClipRect), {0, 0, 500, 1000})
        .add(id(EmfRecord::SaveDc), {})
        .add(id(EmfRecord::IntersectClipRect), {0, 0, 1000, 500})
        .add(id(EmfRecord::Rectangle), {0, 0, 1000, 1000})
        .add(id(EmfRecord::RestoreDc), {-1})
        .add(id(EmfRecord::CreateBrushIndirect), {2, 0, kBlue, 0})
        .add(id(EmfRecord::SelectObject), {2})
        .add(id(EmfRecord::Rectangle), {0, 500, 1000, 1000});
    const Played played(emf.bytes());
    EXPECT_GT(played.share(kTopLeft, red), 0.97);
    EXPECT_GT(played.share(QRectF(40, 540, 420, 420), blue), 0.97) << "the outer clip is back";
    EXPECT_GT(played.share(QRectF(540, 40, 420, 920), white), 0.97) << "right of the outer clip";

    EmfBuilder hole;
    solid(hole, 1, kRed)
        .add(id(EmfRecord::ExcludeClipRect), {250, 250, 750, 750})
        .add(id(EmfRecord::Rectangle), {0, 0, 1000, 1000});
    const Played h(hole.bytes());
    EXPECT_GT(h.share(QRectF(300, 300, 400, 400), white), 0.97);
    EXPECT_GT(h.share(QRectF(20, 20, 200, 200), red), 0.97);

    EmfBuilder region;  // RegionData: header (32, 1, count 1, size 16, bounds), one rectangle
    solid(region, 1, kRed)
        .add(id(EmfRecord::ExtSelectClipRgn), {48, 5, 32, 1, 1, 16, 500, 500, 1000, 1000, 500, 500, 1000, 1000})
        .add(id(EmfRecord::Rectangle), {0, 0, 1000, 1000})
        .add(id(EmfRecord::ExtSelectClipRgn), {0, 5})
        .add(id(EmfRecord::CreateBrushIndirect), {2, 0, kBlue, 0})
        .add(id(EmfRecord::SelectObject), {2})
        .add(id(EmfRecord::Rectangle), {0, 0, 500, 500});
    const Played r(region.bytes());
    EXPECT_GT(r.share(kBottomRight, red), 0.97);
    EXPECT_GT(r.share(kTopLeft, blue), 0.97) << "a region of size 0 with RGN_COPY removes the clip";
    EXPECT_GT(r.share(QRectF(540, 40, 420, 420), white), 0.97);
}

// ExtCreateFontIndirectW then ExtTextOutW: the ink lies beside the reference point as the
// alignment says, and the escapement turns it.
TEST(MetafilePlayerTest, TextLandsByItsAlignment) {
    // Reference, Chars, offString, Options, Rectangle, offDx, then the string.
    const auto textRecord = [](int x, int y, const QString& text, uint32_t options = 0, QRect rect = QRect()) {
        Bytes body(16 + 12, std::byte{0});  // bounds, graphics mode, scales
        for (uint32_t v : {uint32_t(x), uint32_t(y), uint32_t(text.size()), 76u, options, uint32_t(rect.left()),
                           uint32_t(rect.top()), uint32_t(rect.right()), uint32_t(rect.bottom()), 0u})
            pagrin::testing::put32(body, v);
        for (QChar c : text) pagrin::testing::put16(body, c.unicode());
        return body;
    };
    const auto font = [](int height, int escapement) {
        Bytes body;
        for (int v : {1, height, 0, escapement, escapement, 700}) pagrin::testing::put32(body, uint32_t(v));
        pagrin::testing::put32(body, 0x00000000);  // italic, underline, strike out, ANSI_CHARSET
        pagrin::testing::put32(body, 0);
        for (QChar c : QStringLiteral("Liberation Sans").leftJustified(32, QChar(0)))
            pagrin::testing::put16(body, c.unicode());
        return body;
    };
    struct Case {
        const char* what;
        uint32_t align;
        int escapement;
        QPoint reference;
        QRectF ink;    // holds ink
        QRectF noInk;  // holds none
    };
    const Case cases[] = {
        {"TA_TOP|TA_LEFT: right of and below the point",
         0,
         0,
         {100, 100},
         QRectF(100, 100, 500, 200),
         QRectF(0, 0, 1000, 90)},
        {"TA_RIGHT: left of the point", 2, 0, {900, 600}, QRectF(300, 600, 600, 200), QRectF(910, 500, 90, 500)},
        {"TA_BASELINE: above the point", 24, 0, {100, 600}, QRectF(100, 400, 500, 200), QRectF(0, 650, 1000, 350)},
        {"escapement 90 degrees: upwards from the point",
         24,
         900,
         {500, 900},
         QRectF(300, 300, 200, 600),
         QRectF(520, 0, 480, 1000)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EmfBuilder emf;
        emf.raw(id(EmfRecord::ExtCreateFontIndirectW), font(-200, c.escapement))
            .add(id(EmfRecord::SelectObject), {1})
            .add(id(EmfRecord::SetTextAlign), {c.align})
            .add(id(EmfRecord::SetBkMode), {1})
            .raw(id(EmfRecord::ExtTextOutW), textRecord(c.reference.x(), c.reference.y(), QStringLiteral("HHHH")));
        const Played played(emf.bytes());
        EXPECT_GT(played.share(c.ink, black), 0.05);
        EXPECT_EQ(played.share(c.noInk, black), 0.0);
    }

    // ETO_GLYPH_INDEX: the string holds glyph numbers, not characters; only ETO_OPAQUE's
    // rectangle is drawn, in the background colour.
    EmfBuilder glyphs;
    glyphs.raw(id(EmfRecord::ExtCreateFontIndirectW), font(-200, 0))
        .add(id(EmfRecord::SelectObject), {1})
        .add(id(EmfRecord::SetBkColor), {kBlue})
        .raw(id(EmfRecord::ExtTextOutW),
             textRecord(100, 100, QStringLiteral("HHHH"), 0x12, QRect(QPoint(0, 0), QPoint(500, 500))));
    const Played played(glyphs.bytes());
    EXPECT_GT(played.share(kTopLeft, blue), 0.97);
    EXPECT_EQ(played.share(QRectF(0, 0, 1000, 1000), black), 0.0);
}

// StretchDIBits of a bottom-up 2 x 2 DIB: the last row of the bits is the top of the picture.
TEST(MetafilePlayerTest, BitmapsKeepTheirOrientation) {
    Bytes body(16, std::byte{0});  // bounds
    for (uint32_t v : {0u, 0u, 0u, 0u, 2u, 2u, 80u, 40u, 120u, 16u, 0u, 0x00CC0020u, 1000u, 1000u})
        pagrin::testing::put32(body, v);
    for (uint32_t v : {40u, 2u, 2u}) pagrin::testing::put32(body, v);
    pagrin::testing::put16(body, 1);
    pagrin::testing::put16(body, 24);
    for (int i = 0; i < 6; ++i) pagrin::testing::put32(body, 0);
    // Bottom row: blue, green; top row: red, white (BGR, rows padded to 4 bytes).
    for (int b : {255, 0, 0, 0, 160, 0, 0, 0, 0, 0, 255, 255, 255, 255, 0, 0}) body.push_back(std::byte(b));
    EmfBuilder emf;
    emf.raw(id(EmfRecord::StretchDiBits), body);
    const Played played(emf.bytes());
    EXPECT_GT(played.share(kTopLeft, red), 0.97);
    EXPECT_GT(played.share(QRectF(540, 40, 420, 420), white), 0.97);
    EXPECT_GT(played.share(QRectF(40, 540, 420, 420), blue), 0.97);
    EXPECT_GT(played.share(kBottomRight, green), 0.97);
}

// An EMF whose drawing is only in EMF+ records cannot be played; one that also holds the GDI
// records ("EMF+ dual") plays those.
TEST(MetafilePlayerTest, EmfPlusOnlyIsRefusedAndDualPlays) {
    // GDI comment: DataSize, "EMF+", then an EmfPlusHeader record (type 0x4001, flags 0 or 1).
    const auto comment = [](uint16_t flags) {
        Bytes body;
        for (uint32_t v : {32u, 0x2B464D45u}) pagrin::testing::put32(body, v);
        pagrin::testing::put16(body, 0x4001);
        pagrin::testing::put16(body, flags);
        for (uint32_t v : {28u, 16u, 0xDBC01002u, 0u, 96u, 96u}) pagrin::testing::put32(body, v);
        return body;
    };
    EmfBuilder only;
    only.raw(id(EmfRecord::Comment), comment(0));
    EXPECT_EQ(Played(only.bytes()).status().code(), StatusCode::Unsupported);
    EmfBuilder dual;
    solid(dual.raw(id(EmfRecord::Comment), comment(1)), 1, kRed).add(id(EmfRecord::Rectangle), {0, 0, 500, 500});
    const Played played(dual.bytes());
    EXPECT_TRUE(played.status().isOk());
    EXPECT_GT(played.share(kTopLeft, red), 0.97);
}

// WMF: the placeable header's box is the picture; without it the records' window is; the
// window the records set replaces the box while the viewport stays.
TEST(MetafilePlayerTest, WmfPicturesMapTheirBox) {
    const auto drawQuarter = [](WmfBuilder& wmf, int half) {
        return wmf.add(id(WmfRecord::CreateBrushIndirect), {0, int32_t(kRed & 0xFFFF), int32_t(kRed >> 16), 0})
            .add(id(WmfRecord::CreatePenIndirect), {5, 0, 0, 0, 0})
            .add(id(WmfRecord::SelectObject), {0})
            .add(id(WmfRecord::SelectObject), {1})
            .add(id(WmfRecord::Rectangle), {half, half, 0, 0})
            .bytes();
    };
    struct Case {
        const char* what;
        WmfBuilder wmf;
        int half;
    };
    Case cases[] = {
        {"no placeable header: the window",
         WmfBuilder().add(id(WmfRecord::SetWindowOrg), {0, 0}).add(id(WmfRecord::SetWindowExt), {1000, 1000}), 500},
        {"placeable header: its box", WmfBuilder().placeable(0, 0, 2000, 2000, 1440), 1000},
        {"placeable header and a window in the records",
         WmfBuilder().placeable(0, 0, 1000, 1000, 1440).add(id(WmfRecord::SetWindowExt), {4000, 4000}), 2000},
        {"an object table declared too small still holds the objects",
         WmfBuilder().objects(0).placeable(0, 0, 1000, 1000, 96), 500},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Played played(drawQuarter(c.wmf, c.half));
        ASSERT_TRUE(played.status().isOk()) << played.status().toString().toStdString();
        EXPECT_GT(played.share(kTopLeft, red), 0.97);
        EXPECT_GT(played.share(kBottomRight, white), 0.97);
    }
}

// Eight-bit text is read in the code page of the font's character set; a double-byte
// character's two advances become one.
TEST(MetafilePlayerTest, EightBitTextFollowsTheFontsCharacterSet) {
    QImage image(10, 10, QImage::Format_RGB32);
    QPainter painter(&image);
    GdiPlayer gdi(painter, QRectF(0, 0, 10, 10), DeviceFrame{QRectF(0, 0, 10, 10)});
    const char sjis[] =
        "\x82\xA0"
        "A";
    const auto bytes = std::as_bytes(std::span(sjis, 3));
    struct Case {
        uint8_t charSet;
        QString text;
        std::vector<double> advances;
    };
    const Case cases[] = {
        {128, QStringLiteral("\u3042A"), {30, 30}},  // SHIFTJIS_CHARSET
        {0,
         QString::fromLatin1("\x82\xA0"
                             "A")
             .replace(QChar(0x82), QChar(0x201A)),
         {10, 20, 30}},  // ANSI: cp1252
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.charSet));
        GdiFont font;
        font.charSet = c.charSet;
        gdi.createObject(0, font);
        gdi.selectObject(0);
        std::vector<double> advances{10, 20, 30};
        EXPECT_EQ(gdi.decodeText(bytes, &advances), c.text);
        EXPECT_EQ(advances, c.advances);
    }
}

// The LibreOffice drawing played on its own: each shape in its place and colour.
TEST(MetafilePlayerTest, LibreOfficeDrawingsPlay) {
    for (const char* name : {"lo_drawing.emf", "lo_drawing.wmf"}) {
        SCOPED_TRACE(name);
        const Played played(fixture(name));
        ASSERT_TRUE(played.status().isOk());
        // The drawing is 200 x 100 mm in a square target: 1000 units are 200 mm across and
        // 100 mm down.
        EXPECT_GT(played.share(QRectF(70, 200, 300, 200), red), 0.97) << "rectangle (10,10)-(80,45) mm";
        EXPECT_GT(played.share(QRectF(700, 250, 100, 200), blue), 0.97) << "ellipse around (150,28) mm";
        EXPECT_GT(played.share(QRectF(100, 895, 800, 10), green), 0.9) << "line at 90 mm";
        EXPECT_GT(played.share(QRectF(70, 600, 100, 150), QColor(255, 0, 255)), 0.97) << "bitmap (10,55)-(40,80) mm";
        EXPECT_GT(played.share(QRectF(475, 550, 150, 200), black), 0.05) << "text from (95,55) mm";
        EXPECT_GT(played.share(QRectF(430, 50, 90, 400), white), 0.97) << "nothing between";
    }
}

// Hostile files end or are refused without reading past their bytes, without unbounded work
// and without drawing outside the target.
TEST(MetafilePlayerTest, HostileFilesStayInBounds) {
    const auto emf = [](auto build) {
        EmfBuilder b;
        solid(b, 1, kRed);
        build(b);
        return b.bytes();
    };
    std::vector<std::pair<const char*, Bytes>> cases;
    cases.emplace_back("a polygon claiming 2^32 - 1 points", emf([](EmfBuilder& b) {
                           b.add(id(EmfRecord::Polygon), {0, 0, 0, 0, 0xFFFFFFFF, 0, 0});
                       }));
    cases.emplace_back("a poly-polygon claiming 2^32 - 1 polygons", emf([](EmfBuilder& b) {
                           b.add(id(EmfRecord::PolyPolygon16), {0, 0, 0, 0, 0xFFFFFFFF, 0xFFFFFFFF, 3});
                       }));
    cases.emplace_back("SaveDC nested 100,000 deep, restores beyond it", emf([](EmfBuilder& b) {
                           for (int i = 0; i < 100000; ++i) b.add(id(EmfRecord::SaveDc), {});
                           b.add(id(EmfRecord::RestoreDc), {-1})
                               .add(id(EmfRecord::RestoreDc), {5})
                               .add(id(EmfRecord::RestoreDc), {INT32_MIN})
                               .add(id(EmfRecord::RestoreDc), {-200000})
                               .add(id(EmfRecord::Rectangle), {-100000, -100000, 100000, 100000});
                       }));
    cases.emplace_back("huge extents and a degenerate world transform", emf([](EmfBuilder& b) {
                           b.add(id(EmfRecord::SetMapMode), {8})
                               .add(id(EmfRecord::SetWindowExtEx), {1, 1})
                               .add(id(EmfRecord::SetViewportExtEx), {0x7FFFFFFF, -0x7FFFFFFF})
                               .add(id(EmfRecord::Ellipse), {-0x7FFFFFFF, -0x7FFFFFFF, 0x7FFFFFFF, 0x7FFFFFFF})
                               .add(id(EmfRecord::SetWorldTransform), {0, 0, 0, 0, 0, 0})
                               .add(id(EmfRecord::Rectangle), {0, 0, 10, 10});
                       }));
    cases.emplace_back(
        "a bitmap claiming 100,000 x 100,000 pixels", emf([](EmfBuilder& b) {
            Bytes body(16, std::byte{0});
            for (uint32_t v : {0u, 0u, 0u, 0u, 2u, 2u, 80u, 40u, 120u, 4u, 0u, 0x00CC0020u, 1000u, 1000u})
                pagrin::testing::put32(body, v);
            for (uint32_t v : {40u, 100000u, 100000u, 0x00180001u, 0u, 0u, 0u, 0u, 0u, 0u, 0u})
                pagrin::testing::put32(body, v);
            b.raw(id(EmfRecord::StretchDiBits), body);
        }));
    cases.emplace_back(
        "text whose string and advances lie past the record", emf([](EmfBuilder& b) {
            b.add(id(EmfRecord::ExtTextOutW), {0, 0, 0, 0, 1, 0, 0, 10, 10, 0x7FFFFFFF, 76, 0, 0, 0, 0, 0, 0xFFFFFFF0});
        }));
    cases.emplace_back("objects at absurd slots", emf([](EmfBuilder& b) {
                           b.add(id(EmfRecord::CreatePen), {0xFFFFFFFF, 0, 1 << 30, 0, 0})
                               .add(id(EmfRecord::SelectObject), {0xFFFFFFFF})
                               .add(id(EmfRecord::SelectObject), {12345})
                               .add(id(EmfRecord::DeleteObject), {0x7FFFFFFF});
                       }));
    cases.emplace_back("a clip region claiming 2^32 - 1 rectangles", emf([](EmfBuilder& b) {
                           b.add(id(EmfRecord::ExtSelectClipRgn), {48, 1, 32, 1, 0xFFFFFFFF, 16});
                       }));
    cases.emplace_back("50,000 clip regions combined by XOR, then drawn through", emf([](EmfBuilder& b) {
                           for (int i = 0; i < 50000; ++i)
                               b.add(id(EmfRecord::ExtSelectClipRgn),
                                     {48, 3, 32, 1, 1, 16, 0, 0, 0, 0, i % 97, i % 89, 500 + i % 83, 500 + i % 79});
                           b.add(id(EmfRecord::Ellipse), {0, 0, 1000, 1000});
                       }));
    Bytes truncated = emf([](EmfBuilder& b) { b.add(id(EmfRecord::Rectangle), {0, 0, 500, 500}); });
    truncated.resize(truncated.size() - 30);
    cases.emplace_back("a file cut inside a record", truncated);
    Bytes zeroSize = emf([](EmfBuilder&) {});
    zeroSize[88 + 4] = std::byte{0};  // the first record's size
    cases.emplace_back("a record of size 0", zeroSize);
    cases.emplace_back("a WMF creating 100,000 objects in a table of 0", [] {
        WmfBuilder w;
        w.objects(0).placeable(0, 0, 1000, 1000, 96);
        for (int i = 0; i < 100000; ++i) w.add(id(WmfRecord::CreateBrushIndirect), {0, 0, 0, 0});
        return w.bytes();
    }());
    cases.emplace_back("a WMF region with scans past its record",
                       WmfBuilder()
                           .placeable(0, 0, 1000, 1000, 96)
                           .add(id(WmfRecord::CreateRegion), {0, 6, 0, 0, 0, 0x7FFF, 0, 0, 0, 10, 10, 200})
                           .bytes());
    for (const auto& [what, bytes] : cases) {
        SCOPED_TRACE(what);
        const Played played(bytes);
        EXPECT_EQ(played.outsideShare(white), 1.0) << played.status().toString().toStdString();
    }
}

}  // namespace
