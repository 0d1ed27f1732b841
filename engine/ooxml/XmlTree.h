#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QString>
#include <cstddef>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Status.h"
#include "engine/ooxml/XmlSax.h"

namespace pagrin::engine::ooxml {

// A small element tree for the parts that are read whole (workbook, styles, theme, relationships,
// drawings, comments); memory is a small multiple of the part's size.
struct XmlElement {
    Ns ns = Ns::None;
    QString local;
    std::vector<std::pair<std::pair<Ns, QString>, QString>> attributes;
    QString text;  // character data directly inside, concatenated
    std::vector<XmlElement> children;
    bool strict = false;  // the element's namespace is a strict one

    bool is(Ns n, QStringView l) const { return ns == n && local == l; }
    const QString* attribute(QStringView name, Ns n = Ns::None) const;
    QString attr(QStringView name, Ns n = Ns::None) const;
    bool boolAttr(QStringView name, bool fallback) const;
    double doubleAttr(QStringView name, double fallback) const;
    int64_t intAttr(QStringView name, int64_t fallback) const;
    uint32_t uintAttr(QStringView name, uint32_t fallback) const;
    const XmlElement* child(Ns n, QStringView l) const;
    // The text of this element and all below it, in document order.
    QString allText() const;
};

// Parses a whole part. Depth is bounded (Corrupt beyond it). With `keepPartial`, a document
// that breaks off keeps what was read before the fault (and the call succeeds).
Result<XmlElement> parseXmlTree(std::span<const std::byte> bytes, const QString& part, bool keepPartial = false);

}  // namespace pagrin::engine::ooxml
