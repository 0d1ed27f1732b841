#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later
// Inside engine/metafile: the EMF record decoder that EmfPlayer drives, and the readers of the
// structures its records share (MS-EMF PointL, PointS, RectL, SizeL, XForm).

#include <QPointF>
#include <QRectF>
#include <QTransform>
#include <cstring>
#include <span>
#include <vector>

#include "engine/core/ByteCursor.h"
#include "engine/metafile/EmfRecords.h"
#include "engine/metafile/GdiPlayer.h"

namespace pagrin::engine::metafile {

constexpr size_t kEmfRecordHeader = 8;  // Type, Size

inline QPointF readPointL(ByteCursor& c) {
    const double x = c.readI32();
    return QPointF(x, c.readI32());
}

inline QPointF readPointS(ByteCursor& c) {
    const double x = c.readI16();
    return QPointF(x, c.readI16());
}

// RectL: left, top, right, bottom.
inline QRectF readRectL(ByteCursor& c) {
    const QPointF topLeft = readPointL(c);
    return QRectF(topLeft, readPointL(c));
}

inline QSizeF readSizeL(ByteCursor& c) {
    const double cx = c.readI32();
    return QSizeF(cx, c.readI32());
}

inline float readFloat(ByteCursor& c) {
    const uint32_t bits = c.readU32();
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

inline QTransform readXForm(ByteCursor& c) {
    const float m11 = readFloat(c), m12 = readFloat(c), m21 = readFloat(c), m22 = readFloat(c);
    const float dx = readFloat(c), dy = readFloat(c);
    return QTransform(m11, m12, m21, m22, dx, dy);
}

// `count` points of 8 (PointL) or 4 (PointS) bytes, or none when the record is shorter.
inline std::vector<QPointF> readPoints(ByteCursor& c, uint64_t count, bool small) {
    std::vector<QPointF> points;
    if (count * (small ? 4 : 8) > c.remaining()) return points;
    points.reserve(size_t(count));
    for (uint64_t i = 0; i < count; ++i) points.push_back(small ? readPointS(c) : readPointL(c));
    return points;
}

// A byte range of the record named by an offset from the record's start and a size.
inline std::span<const std::byte> slice(std::span<const std::byte> record, uint32_t offset, uint32_t size) {
    if (offset > record.size() || size > record.size() - offset) return {};
    return record.subspan(offset, size);
}

// Turns one record at a time into calls on the GDI player. The player must outlive it.
class EmfDecoder {
public:
    EmfDecoder(GdiPlayer& gdi) : m_gdi(gdi) {}
    // Returns whether the record drew something (for telling EMF+-only files apart).
    bool play(EmfRecord type, std::span<const std::byte> record);
    bool sawEmfPlus = false;

private:
    void polyRecord(EmfRecord type, ByteCursor& c);
    void polyPolyRecord(EmfRecord type, ByteCursor& c);
    void polyDraw(ByteCursor& c, bool small);
    void text(std::span<const std::byte> record, bool wide);
    void stretchDiBits(std::span<const std::byte> record);
    void blt(std::span<const std::byte> record, bool stretch);
    void extCreatePen(std::span<const std::byte> record);
    void dibPatternBrush(std::span<const std::byte> record, bool mono);
    void extSelectClipRgn(ByteCursor& c);
    void createFont(ByteCursor& c);

    GdiPlayer& m_gdi;
};

}  // namespace pagrin::engine::metafile
