#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later
// Writes small EMF and WMF files record by record, for tests that need one record in a known
// state (a mapping, a clip, a hostile count) that no independent writer produces on demand.

#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <vector>

namespace pagrin::testing {

using Bytes = std::vector<std::byte>;

inline void put16(Bytes& out, uint16_t v) {
    out.push_back(std::byte(v & 0xFF));
    out.push_back(std::byte(v >> 8));
}
inline void put32(Bytes& out, uint32_t v) {
    put16(out, uint16_t(v & 0xFFFF));
    put16(out, uint16_t(v >> 16));
}
inline void putFloat(Bytes& out, float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, 4);
    put32(out, bits);
}

// An EMF whose reference device is 1000 x 1000 pixels over 100 x 100 mm (10 pixels a mm) and
// whose frame is the whole device unless set: with MM_TEXT one logical unit is one pixel, and
// the picture shows logical (0,0)-(1000,1000).
class EmfBuilder {
public:
    // A record of `type` whose parameters are the given 32-bit values.
    EmfBuilder& add(uint32_t type, std::initializer_list<int64_t> values) {
        Bytes body;
        for (int64_t v : values) put32(body, uint32_t(v));
        return raw(type, body);
    }
    EmfBuilder& raw(uint32_t type, const Bytes& body) {
        put32(m_records, type);
        put32(m_records, uint32_t(8 + body.size()));
        m_records.insert(m_records.end(), body.begin(), body.end());
        ++m_count;
        return *this;
    }
    // The frame in 0.01 mm (inclusive), as the header gives it.
    EmfBuilder& frame(int left, int top, int right, int bottom) {
        m_frame = {left, top, right, bottom};
        return *this;
    }
    Bytes bytes() const {
        Bytes out;
        put32(out, 1);
        put32(out, 88);
        for (int v : {0, 0, 999, 999}) put32(out, uint32_t(v));  // bounds
        for (int v : m_frame) put32(out, uint32_t(v));
        put32(out, 0x464D4520);
        put32(out, 0x10000);
        put32(out, uint32_t(88 + m_records.size() + 20));
        put32(out, uint32_t(m_count + 2));
        put16(out, 16);
        put16(out, 0);
        for (int i = 0; i < 3; ++i) put32(out, 0);
        for (int v : {1000, 1000, 100, 100}) put32(out, uint32_t(v));  // device pixels and mm
        out.insert(out.end(), m_records.begin(), m_records.end());
        for (uint32_t v : {14u, 20u, 0u, 16u, 20u}) put32(out, v);  // EOF
        return out;
    }

private:
    Bytes m_records;
    size_t m_count = 0;
    std::vector<int> m_frame{0, 0, 9999, 9999};
};

// A WMF, with or without the placeable header; parameters are 16-bit words in the record's
// own (reversed) order.
class WmfBuilder {
public:
    WmfBuilder& add(uint16_t function, std::initializer_list<int32_t> words) {
        Bytes body;
        for (int32_t w : words) put16(body, uint16_t(w));
        return raw(function, body);
    }
    WmfBuilder& raw(uint16_t function, Bytes body) {
        if (body.size() % 2) body.push_back(std::byte{0});
        put32(m_records, uint32_t(3 + body.size() / 2));
        put16(m_records, function);
        m_records.insert(m_records.end(), body.begin(), body.end());
        return *this;
    }
    WmfBuilder& placeable(int left, int top, int right, int bottom, uint16_t inch) {
        m_placeable = {left, top, right, bottom, inch};
        return *this;
    }
    WmfBuilder& objects(uint16_t n) {
        m_objects = n;
        return *this;
    }
    Bytes bytes() const {
        Bytes out;
        if (!m_placeable.empty()) {
            put32(out, 0x9AC6CDD7);
            put16(out, 0);
            for (size_t i = 0; i < 5; ++i) put16(out, uint16_t(m_placeable[i]));
            put32(out, 0);
            put16(out, 0);  // checksum (not checked)
        }
        put16(out, 1);
        put16(out, 9);
        put16(out, 0x300);
        put32(out, uint32_t(9 + m_records.size() / 2 + 3));
        put16(out, m_objects);
        put32(out, 0);
        put16(out, 0);
        out.insert(out.end(), m_records.begin(), m_records.end());
        for (uint16_t w : {3, 0, 0}) put16(out, w);  // EOF
        return out;
    }

private:
    Bytes m_records;
    std::vector<int> m_placeable;
    uint16_t m_objects = 8;
};

}  // namespace pagrin::testing
