#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later
// Inside engine/metafile: the WMF record decoder that WmfPlayer drives, and the readers of
// the parameters its records share.

#include <QPointF>
#include <QRectF>
#include <algorithm>
#include <set>
#include <span>
#include <vector>

#include "engine/core/ByteCursor.h"
#include "engine/metafile/GdiPlayer.h"
#include "engine/metafile/WmfRecords.h"

namespace pagrin::engine::metafile {

constexpr size_t kWmfRecordHeader = 6;  // RecordSize (in 16-bit words), RecordFunction

// WMF parameters come in reverse order: y before x, bottom-right before top-left.
inline QPointF readYX(ByteCursor& c) {
    const double y = c.readI16();
    return QPointF(c.readI16(), y);
}

inline QRectF readBottomRightTopLeft(ByteCursor& c) {
    const QPointF bottomRight = readYX(c);
    return QRectF(readYX(c), bottomRight);
}

inline std::vector<QPointF> readWmfPoints(ByteCursor& c, size_t count) {
    std::vector<QPointF> points;
    if (count * 4 > c.remaining()) return points;
    points.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        const double x = c.readI16();
        points.emplace_back(x, c.readI16());
    }
    return points;
}

inline std::span<const std::byte> rest(std::span<const std::byte> record, const ByteCursor& c) {
    return record.subspan(std::min(c.position(), record.size()));
}

// Turns one record at a time into calls on the GDI player, keeping the WMF object table's
// free slots. The player must outlive it.
class WmfDecoder {
public:
    WmfDecoder(GdiPlayer& gdi, size_t tableSize) : m_gdi(gdi) {
        for (uint32_t i = 0; i < tableSize; ++i) m_free.insert(m_free.end(), i);
    }
    void play(WmfRecord function, std::span<const std::byte> record);

private:
    // Every object record takes the lowest free slot, even one GDI could not create
    // (MS-WMF, "Object Table"); a full table drops it.
    void add(GdiObject object) {
        if (m_free.empty()) return;
        m_gdi.createObject(*m_free.begin(), std::move(object));
        m_free.erase(m_free.begin());
    }
    void remove(uint32_t index) {
        if (!m_gdi.object(index)) return;
        m_gdi.deleteObject(index);
        m_free.insert(index);
    }
    const GdiRegion* region(uint32_t index) const {
        const GdiObject* found = m_gdi.object(index);
        return found ? std::get_if<GdiRegion>(found) : nullptr;
    }
    const GdiBrush* brush(uint32_t index) const {
        const GdiObject* found = m_gdi.object(index);
        return found ? std::get_if<GdiBrush>(found) : nullptr;
    }
    void createFont(ByteCursor& c);
    void createRegion(ByteCursor& c);
    void text(ByteCursor& c, bool extended);
    void bitmap(WmfRecord function, std::span<const std::byte> record);

    GdiPlayer& m_gdi;
    std::set<uint32_t> m_free;
};

}  // namespace pagrin::engine::metafile
