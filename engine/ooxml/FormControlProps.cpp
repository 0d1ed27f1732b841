// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ooxml/FormControlProps.h"

#include "engine/ooxml/XmlTree.h"

namespace pagrin::engine::ooxml {

// Reads the root element's attributes and compares their values ignoring case. Bytes that don't
// parse give nothing, just like another kind of control.
std::optional<uint8_t> parseFormControlChecked(std::span<const std::byte> bytes) {
    auto root = parseXmlTree(bytes, QStringLiteral("ctrlProp"));
    if (!root || root->local != u"formControlPr") return std::nullopt;
    const QString type = root->attr(u"objectType");
    if (type.compare(u"CheckBox", Qt::CaseInsensitive) != 0 && type.compare(u"Radio", Qt::CaseInsensitive) != 0)
        return std::nullopt;
    const QString checked = root->attr(u"checked");
    if (checked.compare(u"Checked", Qt::CaseInsensitive) == 0) return uint8_t(1);
    if (checked.compare(u"Mixed", Qt::CaseInsensitive) == 0) return uint8_t(2);
    // Reached for an absent attribute and for unknown values alike, so both count as unchecked.
    return uint8_t(0);
}

}  // namespace pagrin::engine::ooxml
