#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QPainter>
#include <QPainterPath>
#include <QTransform>
#include <map>
#include <optional>
#include <span>
#include <vector>

#include "engine/metafile/GdiObjects.h"

namespace pagrin::engine::metafile {

// Map modes (MS-EMF and MS-WMF MapMode).
enum MapMode : uint32_t {
    kMmText = 1,
    kMmLoMetric = 2,
    kMmHiMetric = 3,
    kMmLoEnglish = 4,
    kMmHiEnglish = 5,
    kMmTwips = 6,
    kMmIsotropic = 7,
    kMmAnisotropic = 8,
};

// RegionMode of clipping (MS-EMF RegionMode).
enum RegionMode : uint32_t { kRgnAnd = 1, kRgnOr = 2, kRgnXor = 3, kRgnDiff = 4, kRgnCopy = 5 };

// TextAlignmentMode bits (MS-WMF TextAlignmentMode).
enum TextAlignBits : uint32_t {
    kTaUpdateCp = 0x0001,
    kTaRight = 0x0002,
    kTaCenter = 0x0006,
    kTaHorizontalMask = 0x0006,
    kTaBottom = 0x0008,
    kTaBaseline = 0x0018,
    kTaVerticalMask = 0x0018,
};

// ExtTextOut options (MS-EMF ExtTextOutOptions).
enum TextOptionBits : uint32_t { kEtoOpaque = 0x0002, kEtoClipped = 0x0004, kEtoGlyphIndex = 0x0010, kEtoPdy = 0x2000 };

// What a metafile's picture frame is in the player's device space, and how that device space
// maps onto the page.
struct DeviceFrame {
    QRectF device;          // the frame in device units
    double pixelMm = 0.25;  // one device unit in millimetres, for the fixed map modes
    double hairline = 1;    // the width of a one-pixel pen, in device units
};

// One GDI device context, the model both EMF and WMF records are written against (MS-EMF and
// MS-WMF, "Structure Overview"): the mapping from logical to device units, the selected objects, the path, the
// clip, SaveDC/RestoreDC, and the drawing operations in logical units. The record decoders
// (EmfPlayer, WmfPlayer) turn records into calls; everything they pass is already read from
// the bytes. The painter must outlive the player; its state is restored by the destructor.
class GdiPlayer {
public:
    GdiPlayer(QPainter& painter, const QRectF& target, const DeviceFrame& frame);
    ~GdiPlayer();
    GdiPlayer(const GdiPlayer&) = delete;
    GdiPlayer& operator=(const GdiPlayer&) = delete;

    // Mapping.
    void setMapMode(uint32_t mode);
    void setWindowOrg(QPointF org) { m_dc.windowOrg = org; }
    void setWindowExt(QSizeF ext);
    void setViewportOrg(QPointF org) { m_dc.viewportOrg = org; }
    void setViewportExt(QSizeF ext);
    void offsetWindowOrg(QPointF by) { m_dc.windowOrg += by; }
    void offsetViewportOrg(QPointF by) { m_dc.viewportOrg += by; }
    void scaleWindowExt(double xNum, double xDen, double yNum, double yDen);
    void scaleViewportExt(double xNum, double xDen, double yNum, double yDen);
    void setWorldTransform(const QTransform& t);
    // MWT_IDENTITY 1, MWT_LEFTMULTIPLY 2, MWT_RIGHTMULTIPLY 3, MWT_SET 4.
    void modifyWorldTransform(const QTransform& t, uint32_t mode);

    // State.
    void saveDc();
    void restoreDc(int32_t relative);
    void setBkMode(uint32_t mode) { m_dc.opaqueBackground = mode == 2; }
    void setBkColor(QColor c) { m_dc.bkColor = c; }
    void setTextColor(QColor c) { m_dc.textColor = c; }
    void setTextAlign(uint32_t align) { m_dc.textAlign = align; }
    void setPolyFillMode(uint32_t mode) { m_dc.winding = mode == 2; }
    void setArcDirection(uint32_t dir) { m_dc.clockwise = dir == 2; }
    void setTextCharExtra(double extra) { m_dc.charExtra = extra; }
    void setMiterLimit(double limit) { m_dc.miterLimit = limit; }
    // COLORREF, with PALETTEINDEX (0x01 in the top byte) looked up in the selected palette.
    QColor colorRef(uint32_t ref) const;
    const std::vector<QColor>& palette() const { return m_dc.palette; }

    // Object table: `index` from the record; a slot beyond kMaxObjects is ignored.
    void createObject(uint32_t index, GdiObject object);
    void selectObject(uint32_t index);
    void deleteObject(uint32_t index);
    void selectPalette(uint32_t index);
    const GdiObject* object(uint32_t index) const;

    // Lines and shapes (logical units).
    void moveTo(QPointF p);
    void lineTo(QPointF p);
    void polyline(std::span<const QPointF> points);
    void polylineTo(std::span<const QPointF> points);
    void polyBezier(std::span<const QPointF> points);
    void polyBezierTo(std::span<const QPointF> points);
    void polygon(std::span<const QPointF> points);
    void polyPolygon(std::span<const QPointF> points, std::span<const uint32_t> counts);
    void polyPolyline(std::span<const QPointF> points, std::span<const uint32_t> counts);
    void rectangle(const QRectF& box);
    void roundRect(const QRectF& box, QSizeF corner);
    void ellipse(const QRectF& box);
    enum class ArcKind { Arc, ArcTo, Chord, Pie };
    void arc(ArcKind kind, const QRectF& box, QPointF start, QPointF end);
    void angleArc(QPointF center, double radius, double startDeg, double sweepDeg);
    void setPixel(QPointF p, QColor c);
    void fillRegion(const QPainterPath& logicalArea, const GdiBrush& brush);
    void paintRegion(const QPainterPath& logicalArea) { draw(logicalArea, true, false); }
    void frameRegion(const QPainterPath& logicalArea, const GdiBrush& brush, QSizeF size);
    // A rectangle in the selected brush or a raster operation without source (PatBlt).
    void patBlt(const QRectF& box, uint32_t rop);

    // Paths.
    void beginPath();
    void endPath() { m_pathOpen = false; }
    void abortPath();
    void closeFigure();
    void fillPath();
    void strokePath();
    void strokeAndFillPath();
    void selectClipPath(uint32_t mode);

    // Clipping: rectangles in logical units, regions in device units.
    void intersectClipRect(const QRectF& r);
    void excludeClipRect(const QRectF& r);
    void selectClipRegion(const QPainterPath* deviceArea, uint32_t mode);
    void offsetClip(QPointF by);

    // Text: `dx` the advance of each character in logical units (empty for the font's own).
    void textOut(QPointF reference, const QString& text, std::span<const double> dx, uint32_t options,
                 const QRectF& rect);
    // Decodes 8-bit text in the code page of the selected font's character set. `advances`, when
    // it holds one advance per byte, becomes one per character (a double-byte character's two
    // advances added up).
    QString decodeText(std::span<const std::byte> bytes, std::vector<double>* advances = nullptr) const;

    // Bitmaps: `image` stretched over `dest` (logical units), `rop` a ternary raster operation.
    void drawImage(const QRectF& dest, const QImage& image, const QRectF& source, uint32_t rop);

    // Whether the picture has used up its work budget (path elements drawn, clipped and
    // turned into glyphs, kMaxWork in all); the decoders stop playing when it has.
    bool exhausted() const { return m_work > kMaxWork; }

    // Device space: the transform from logical to device units as the DC stands now.
    QTransform logicalToDevice() const;
    const DeviceFrame& frame() const { return m_frame; }

private:
    struct Dc {
        uint32_t mapMode = kMmText;
        QPointF windowOrg, viewportOrg;
        QSizeF windowExt{1, 1}, viewportExt{1, 1};
        QTransform world;
        GdiPen pen;
        GdiBrush brush;
        GdiFont font;
        std::vector<QColor> palette;
        QColor textColor = Qt::black;
        QColor bkColor = Qt::white;
        bool opaqueBackground = true;
        uint32_t textAlign = 0;
        bool winding = false;
        bool clockwise = false;
        double charExtra = 0;
        double miterLimit = 10;
        QPointF current;                   // logical
        std::optional<QPainterPath> clip;  // device units; none: no clip
    };

    // Draws `shape` (logical units) with the selected pen and brush, or adds it to the open path.
    void draw(const QPainterPath& shape, bool fill, bool stroke);
    void drawDevice(const QPainterPath& shape, bool fill, bool stroke);
    // The transform from logical units to the painter's, false when it is degenerate; brings
    // the painter's clip up to date first.
    bool prepare(QTransform& toPage);
    QPen qpen(double deviceScale) const;
    QBrush qbrush(const GdiBrush& brush) const;
    // Clips change often between drawings (a region per record); the painter's clip is set
    // only when something is about to be drawn.
    void markClip() { m_clipDirty = true; }
    void applyClip();
    void setClip(QPainterPath area, uint32_t mode);
    QPainterPath deviceRect(const QRectF& logical) const;
    void addToPath(const QPainterPath& logical, bool continueFigure);
    double deviceScale() const;

    // Enough for any real picture (a detailed map is a few hundred thousand elements); a hostile
    // file of cheap records that each clip or draw a large path would otherwise take hours.
    static constexpr size_t kMaxWork = 20'000'000;

    QPainter& m_painter;
    size_t m_work = 0;
    QRectF m_target;
    DeviceFrame m_frame;
    QTransform m_deviceToPage;                // device units to the painter's coordinates
    QTransform m_base;                        // the painter's transform on entry
    std::optional<QPainterPath> m_outerClip;  // the painter's clip on entry, in its coordinates
    Dc m_dc;
    std::vector<Dc> m_saved;
    size_t m_droppedSaves = 0;  // SaveDC calls beyond kMaxSaveDepth, undone first
    std::map<uint32_t, GdiObject> m_objects;
    QPainterPath m_path;  // device units
    bool m_pathOpen = false;
    bool m_clipDirty = true;
};

}  // namespace pagrin::engine::metafile
