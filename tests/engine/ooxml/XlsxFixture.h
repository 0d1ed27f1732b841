#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QFile>
#include <QString>
#include <cstddef>
#include <span>
#include <vector>

namespace pagrin::testing {

// The bytes of a package of tests/data/xlsx/ (empty when it cannot be read).
inline std::vector<std::byte> xlsxBytes(const char* name) {
    QFile file(QStringLiteral(PAGRIN_TEST_DATA "/xlsx/") + QString::fromUtf8(name));
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray data = file.readAll();
    const auto* begin = reinterpret_cast<const std::byte*>(data.constData());
    return {begin, begin + data.size()};
}

inline std::span<const std::byte> asBytes(const QByteArray& text) {
    return std::as_bytes(std::span(text.constData(), size_t(text.size())));
}

inline QByteArray asText(std::span<const std::byte> bytes) {
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

}  // namespace pagrin::testing
