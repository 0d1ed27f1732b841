#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

namespace pagrin::engine {

// Reads little-endian values from a byte range and never past its end. A read that would
// pass the end reads nothing, returns 0 and marks the cursor overrun; the mark stays, so a
// parser may read a whole structure and check ok() once. The bytes must outlive the cursor.
class ByteCursor {
public:
    explicit ByteCursor(std::span<const std::byte> bytes) : m_bytes(bytes) {}

    uint8_t readU8() { return static_cast<uint8_t>(take(1)); }
    uint16_t readU16() { return static_cast<uint16_t>(take(2)); }
    uint32_t readU32() { return static_cast<uint32_t>(take(4)); }
    uint64_t readU64() { return take(8); }
    int16_t readI16() { return static_cast<int16_t>(readU16()); }
    int32_t readI32() { return static_cast<int32_t>(readU32()); }
    double readDouble() {
        const uint64_t bits = readU64();
        double value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    // The next n bytes as a view, or an empty view (and overrun) when fewer remain.
    std::span<const std::byte> readBytes(size_t n) {
        if (!has(n)) return {};
        auto view = m_bytes.subspan(m_pos, n);
        m_pos += n;
        return view;
    }
    void skip(size_t n) {
        if (has(n)) m_pos += n;
    }
    void seek(size_t pos) {
        if (pos <= m_bytes.size())
            m_pos = pos;
        else
            m_overrun = true;
    }

    size_t position() const { return m_pos; }
    size_t remaining() const { return m_bytes.size() - m_pos; }
    size_t size() const { return m_bytes.size(); }
    bool atEnd() const { return m_pos == m_bytes.size(); }
    bool ok() const { return !m_overrun; }

private:
    bool has(size_t n) {
        if (m_overrun || n > m_bytes.size() - m_pos) {
            m_overrun = true;
            return false;
        }
        return true;
    }
    uint64_t take(size_t n) {
        if (!has(n)) return 0;
        uint64_t value = 0;
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(&value, m_bytes.data() + m_pos, n);  // one load instead of n shifts
        } else {
            for (size_t i = 0; i < n; ++i) value |= uint64_t(std::to_integer<uint8_t>(m_bytes[m_pos + i])) << (8 * i);
        }
        m_pos += n;
        return value;
    }

    std::span<const std::byte> m_bytes;
    size_t m_pos = 0;
    bool m_overrun = false;
};

}  // namespace pagrin::engine
