#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/Status.h"
#include "engine/ooxml/XmlSax.h"

namespace pagrin::engine::ooxml {

// Where an element lies in the bytes of its part, for editors that change a few bytes and copy
// the rest. Offsets are byte offsets into the part.
struct ElementSpan {
    Ns ns = Ns::None;
    std::string local;
    size_t start = 0;         // '<' of the start tag
    size_t startTagEnd = 0;   // one past the start tag's '>'
    size_t contentEnd = 0;    // '<' of the end tag (== startTagEnd for an empty-element tag)
    size_t end = 0;           // one past the element
    bool emptyTag = false;    // written as <x/>
    std::vector<ElementSpan> children;

    const ElementSpan* child(Ns n, std::string_view l) const;
};

// The root element and its descendants down to `maxDepth` (root = 1); the children of elements
// named in `opaque` (sheetData) are not recorded. Corrupt when the bytes are not well-formed.
Result<ElementSpan> scanSpans(std::span<const std::byte> bytes, const QString& part, int maxDepth,
                              std::span<const std::string_view> opaque);

// One replacement of bytes [offset, offset + length) by `text`.
struct ByteEdit {
    size_t offset = 0;
    size_t length = 0;
    QByteArray text;
};
// Applies edits that do not overlap (inserts at one offset keep their order). Corrupt when they overlap.
Result<std::vector<std::byte>> applyEdits(std::span<const std::byte> bytes, std::vector<ByteEdit> edits);

// A start tag's text with one attribute set (added before the tag's end when missing) or, with
// nullopt, removed together with the white space before it. `value` is already escaped.
QByteArray setAttribute(QByteArrayView tag, QByteArrayView name, std::optional<QByteArrayView> value);
// The element's qualified-name prefix as written ("x:" or "").
QByteArray prefixOf(std::span<const std::byte> bytes, const ElementSpan& element);

}  // namespace pagrin::engine::ooxml
