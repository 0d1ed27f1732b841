// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/metafile/GdiPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/metafile/Metafile.h"

namespace pagrin::engine::metafile {

namespace {

// Millimetres per logical unit of the fixed map modes (MS-EMF MapMode).
double unitMm(uint32_t mode) {
    switch (mode) {
        case kMmLoMetric:
            return 0.1;
        case kMmHiMetric:
            return 0.01;
        case kMmLoEnglish:
            return 0.254;
        case kMmHiEnglish:
            return 0.0254;
        case kMmTwips:
            return 25.4 / 1440;
        default:
            return 0;
    }
}

bool finiteTransform(const QTransform& t) {
    const double values[] = {t.m11(), t.m12(), t.m13(), t.m21(), t.m22(), t.m23(), t.m31(), t.m32(), t.m33()};
    return std::all_of(std::begin(values), std::end(values),
                       [](double v) { return std::isfinite(v) && std::abs(v) < 1e15; });
}

}  // namespace

GdiPlayer::GdiPlayer(QPainter& painter, const QRectF& target, const DeviceFrame& frame)
    : m_painter(painter), m_target(target), m_frame(frame) {
    m_painter.save();
    m_base = m_painter.worldTransform();
    if (m_painter.hasClipping()) m_outerClip = m_painter.clipPath();
    const QRectF& dev = m_frame.device;
    m_deviceToPage = QTransform::fromTranslate(-dev.left(), -dev.top()) *
                     QTransform::fromScale(target.width() / dev.width(), target.height() / dev.height()) *
                     QTransform::fromTranslate(target.left(), target.top());
    m_painter.setRenderHint(QPainter::Antialiasing, true);
}

GdiPlayer::~GdiPlayer() { m_painter.restore(); }

// ---- Mapping (MS-EMF and MS-WMF, "Mapping" and "Coordinate spaces") ----

void GdiPlayer::setMapMode(uint32_t mode) {
    if (mode < kMmText || mode > kMmAnisotropic) return;
    m_dc.mapMode = mode;
    if (mode == kMmText) {
        m_dc.windowExt = m_dc.viewportExt = QSizeF(1, 1);
    }
}

// GDI refuses a zero extent, and a fixed map mode ignores extents altogether.
void GdiPlayer::setWindowExt(QSizeF ext) {
    if (ext.width() == 0 || ext.height() == 0) return;
    if (m_dc.mapMode == kMmIsotropic || m_dc.mapMode == kMmAnisotropic) m_dc.windowExt = ext;
}

void GdiPlayer::setViewportExt(QSizeF ext) {
    if (ext.width() == 0 || ext.height() == 0) return;
    if (m_dc.mapMode == kMmIsotropic || m_dc.mapMode == kMmAnisotropic) m_dc.viewportExt = ext;
}

void GdiPlayer::scaleWindowExt(double xNum, double xDen, double yNum, double yDen) {
    if (xDen == 0 || yDen == 0 || xNum == 0 || yNum == 0) return;
    setWindowExt(QSizeF(m_dc.windowExt.width() * xNum / xDen, m_dc.windowExt.height() * yNum / yDen));
}

void GdiPlayer::scaleViewportExt(double xNum, double xDen, double yNum, double yDen) {
    if (xDen == 0 || yDen == 0 || xNum == 0 || yNum == 0) return;
    setViewportExt(QSizeF(m_dc.viewportExt.width() * xNum / xDen, m_dc.viewportExt.height() * yNum / yDen));
}

void GdiPlayer::setWorldTransform(const QTransform& t) {
    if (finiteTransform(t) && t.isInvertible()) m_dc.world = t;
}

void GdiPlayer::modifyWorldTransform(const QTransform& t, uint32_t mode) {
    switch (mode) {
        case 1:
            m_dc.world = QTransform();
            break;
        case 2:
            setWorldTransform(t * m_dc.world);
            break;  // the new transform applies first
        case 3:
            setWorldTransform(m_dc.world * t);
            break;
        case 4:
            setWorldTransform(t);
            break;
        default:
            break;
    }
}

QTransform GdiPlayer::logicalToDevice() const {
    double sx = 1;
    double sy = 1;
    if (const double mm = unitMm(m_dc.mapMode); mm > 0) {
        sx = mm / m_frame.pixelMm;
        sy = -sx;  // the fixed modes count y upwards
    } else if (m_dc.mapMode == kMmIsotropic || m_dc.mapMode == kMmAnisotropic) {
        sx = m_dc.viewportExt.width() / m_dc.windowExt.width();
        sy = m_dc.viewportExt.height() / m_dc.windowExt.height();
        if (m_dc.mapMode == kMmIsotropic) {
            const double both = std::min(std::abs(sx), std::abs(sy));
            sx = std::copysign(both, sx);
            sy = std::copysign(both, sy);
        }
    }
    const QTransform page(sx, 0, 0, sy, m_dc.viewportOrg.x() - m_dc.windowOrg.x() * sx,
                          m_dc.viewportOrg.y() - m_dc.windowOrg.y() * sy);
    return m_dc.world * page;
}

double GdiPlayer::deviceScale() const {
    const double det = std::abs(logicalToDevice().determinant());
    return std::isfinite(det) && det > 0 ? std::sqrt(det) : 0;
}

bool GdiPlayer::prepare(QTransform& toPage) {
    applyClip();
    const QTransform toDevice = logicalToDevice();
    if (!finiteTransform(toDevice) || std::abs(toDevice.determinant()) < 1e-18) return false;
    toPage = toDevice * m_deviceToPage * m_base;
    return finiteTransform(toPage);
}

QColor GdiPlayer::colorRef(uint32_t ref) const {
    if ((ref >> 24) == 0x01) {
        const size_t index = ref & 0xFFFF;
        return index < m_dc.palette.size() ? m_dc.palette[index] : QColor(Qt::black);
    }
    return QColor(int(ref & 0xFF), int((ref >> 8) & 0xFF), int((ref >> 16) & 0xFF));
}

// ---- State ----

void GdiPlayer::saveDc() {
    if (m_saved.size() >= kMaxSaveDepth) {
        ++m_droppedSaves;
        return;
    }
    m_saved.push_back(m_dc);
}

// A negative count goes back that many saves; a positive one names a saved state by its
// number, the first save being 1 (MS-EMF EMR_RESTOREDC).
void GdiPlayer::restoreDc(int32_t relative) {
    const size_t total = m_saved.size() + m_droppedSaves;
    int64_t pops = relative < 0 ? -int64_t(relative) : int64_t(total) - int64_t(relative) + 1;
    if (pops <= 0 || uint64_t(pops) > total) return;
    const size_t fromDropped = std::min<uint64_t>(uint64_t(pops), m_droppedSaves);
    m_droppedSaves -= fromDropped;
    pops -= int64_t(fromDropped);
    if (pops == 0) return;
    m_saved.resize(m_saved.size() - size_t(pops) + 1);
    m_dc = std::move(m_saved.back());
    m_saved.pop_back();
    markClip();
}

// ---- Objects ----

void GdiPlayer::createObject(uint32_t index, GdiObject object) {
    if (index >= kMaxObjects) return;
    m_objects[index] = std::move(object);
}

const GdiObject* GdiPlayer::object(uint32_t index) const {
    const auto found = m_objects.find(index);
    return found == m_objects.end() ? nullptr : &found->second;
}

void GdiPlayer::selectObject(uint32_t index) {
    GdiObject stock;
    const GdiObject* chosen = nullptr;
    if (index & 0x80000000) {
        stock = stockObject(index);
        chosen = &stock;
    } else {
        chosen = object(index);
    }
    if (!chosen) return;
    if (const auto* pen = std::get_if<GdiPen>(chosen))
        m_dc.pen = *pen;
    else if (const auto* brush = std::get_if<GdiBrush>(chosen))
        m_dc.brush = *brush;
    else if (const auto* font = std::get_if<GdiFont>(chosen))
        m_dc.font = *font;
    else if (const auto* palette = std::get_if<GdiPalette>(chosen))
        m_dc.palette = palette->entries;
    else if (const auto* region = std::get_if<GdiRegion>(chosen))
        setClip(logicalToDevice().map(region->area), kRgnCopy);
}

void GdiPlayer::selectPalette(uint32_t index) {
    if (index & 0x80000000) {
        m_dc.palette.clear();
    } else if (const GdiObject* found = object(index)) {
        if (const auto* palette = std::get_if<GdiPalette>(found)) m_dc.palette = palette->entries;
    }
}

void GdiPlayer::deleteObject(uint32_t index) { m_objects.erase(index); }

// ---- Pens and brushes ----

QPen GdiPlayer::qpen(double logicalToDraw) const {
    const GdiPen& pen = m_dc.pen;
    const uint32_t style = pen.style & kPsStyleMask;
    if (style == kPsNull) return Qt::NoPen;
    const double scale = deviceScale();
    if (scale <= 0) return Qt::NoPen;
    // One device pixel for a zero-width or cosmetic pen; never wider than the picture itself.
    double width = pen.width > 0 ? pen.width * logicalToDraw : m_frame.hairline * logicalToDraw / scale;
    const double widest = std::max(m_frame.device.width(), m_frame.device.height()) * logicalToDraw / scale;
    width = std::min(width, widest);
    QPen q(pen.color, width);
    switch (style) {
        case kPsDash:
            q.setStyle(Qt::DashLine);
            break;
        case kPsDot:
        case kPsAlternate:
            q.setStyle(Qt::DotLine);
            break;
        case kPsDashDot:
            q.setStyle(Qt::DashDotLine);
            break;
        case kPsDashDotDot:
            q.setStyle(Qt::DashDotDotLine);
            break;
        case kPsUserStyle:
            if (!pen.dashes.empty() && width > 0) {
                QList<qreal> pattern;
                for (double d : pen.dashes) pattern.push_back(std::max(d * logicalToDraw / width, 0.01));
                if (pattern.size() % 2) pattern.push_back(pattern.back());
                q.setDashPattern(pattern);
            }
            break;
        default:
            break;
    }
    switch (pen.style & kPsEndCapMask) {
        case kPsEndCapSquare:
            q.setCapStyle(Qt::SquareCap);
            break;
        case kPsEndCapFlat:
            q.setCapStyle(Qt::FlatCap);
            break;
        default:
            q.setCapStyle(Qt::RoundCap);
            break;
    }
    switch (pen.style & kPsJoinMask) {
        case kPsJoinBevel:
            q.setJoinStyle(Qt::BevelJoin);
            break;
        case kPsJoinMiter:
            q.setJoinStyle(Qt::MiterJoin);
            q.setMiterLimit(m_dc.miterLimit);
            break;
        default:
            q.setJoinStyle(Qt::RoundJoin);
            break;
    }
    return q;
}

// Hatches and patterns are laid out in device pixels (MS-WMF HatchStyle); the brush's own
// transform undoes the painter's scale so that they keep that size.
QBrush GdiPlayer::qbrush(const GdiBrush& brush) const {
    QBrush q;
    switch (brush.kind) {
        case BrushKind::Null:
            return Qt::NoBrush;
        case BrushKind::Solid:
            return QBrush(brush.color);
        case BrushKind::Hatched: {
            static constexpr Qt::BrushStyle kHatches[] = {Qt::HorPattern,   Qt::VerPattern,   Qt::FDiagPattern,
                                                          Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
            q = QBrush(brush.color, brush.hatch < 6 ? kHatches[brush.hatch] : Qt::SolidPattern);
            break;
        }
        case BrushKind::Pattern:
            if (brush.pattern.isNull()) return QBrush(brush.color);
            q = QBrush(brush.pattern);
            break;
    }
    const double scale = deviceScale();
    if (scale > 0) q.setTransform(QTransform::fromScale(m_frame.hairline / scale, m_frame.hairline / scale));
    return q;
}

// ---- Drawing ----

void GdiPlayer::draw(const QPainterPath& shape, bool fill, bool stroke) {
    if (m_pathOpen) {
        addToPath(shape, false);
        return;
    }
    QTransform toPage;
    m_work += size_t(shape.elementCount());
    if (exhausted() || !prepare(toPage)) return;
    QPainterPath path = shape;
    path.setFillRule(m_dc.winding ? Qt::WindingFill : Qt::OddEvenFill);
    m_painter.setTransform(toPage);
    if (fill && m_dc.brush.kind == BrushKind::Hatched && m_dc.opaqueBackground) m_painter.fillPath(path, m_dc.bkColor);
    m_painter.setPen(stroke ? qpen(1) : QPen(Qt::NoPen));
    m_painter.setBrush(fill ? qbrush(m_dc.brush) : QBrush(Qt::NoBrush));
    m_painter.drawPath(path);
}

void GdiPlayer::drawDevice(const QPainterPath& shape, bool fill, bool stroke) {
    const double scale = deviceScale();
    m_work += size_t(shape.elementCount());
    if (scale <= 0 || exhausted()) return;
    applyClip();
    QPainterPath path = shape;
    path.setFillRule(m_dc.winding ? Qt::WindingFill : Qt::OddEvenFill);
    m_painter.setTransform(m_deviceToPage * m_base);
    QBrush brush = fill ? qbrush(m_dc.brush) : QBrush(Qt::NoBrush);
    brush.setTransform(brush.transform() * QTransform::fromScale(scale, scale));
    if (fill && m_dc.brush.kind == BrushKind::Hatched && m_dc.opaqueBackground) m_painter.fillPath(path, m_dc.bkColor);
    m_painter.setPen(stroke ? qpen(scale) : QPen(Qt::NoPen));
    m_painter.setBrush(brush);
    m_painter.drawPath(path);
}

void GdiPlayer::addToPath(const QPainterPath& logical, bool continueFigure) {
    const QPainterPath device = logicalToDevice().map(logical);
    if (continueFigure && !m_path.isEmpty())
        m_path.connectPath(device);
    else
        m_path.addPath(device);
}

}  // namespace pagrin::engine::metafile
