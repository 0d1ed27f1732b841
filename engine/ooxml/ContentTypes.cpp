// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ooxml/ContentTypes.h"

#include "engine/ooxml/XmlTree.h"

namespace pagrin::engine::ooxml {

QString ContentTypes::typeOf(QStringView partName) const {
    const QString key = partName.toString().toLower();
    if (auto it = overrides.constFind(key); it != overrides.cend()) return *it;
    const qsizetype slash = key.lastIndexOf(u'/');
    const qsizetype dot = key.lastIndexOf(u'.');
    if (dot > slash) return defaults.value(key.mid(dot + 1));
    return {};
}

Result<ContentTypes> parseContentTypes(std::span<const std::byte> bytes) {
    auto tree = parseXmlTree(bytes, QStringLiteral("[Content_Types].xml"));
    if (!tree) return tree.status();
    ContentTypes types;
    for (const XmlElement& e : tree->children) {
        const QString type = e.attr(u"ContentType").trimmed();
        if (e.local == u"Default") {
            const QString ext = e.attr(u"Extension").toLower();
            if (!ext.isEmpty()) types.defaults.insert(ext, type);
        } else if (e.local == u"Override") {
            QString name = e.attr(u"PartName").toLower();
            if (!name.startsWith(u'/')) name.prepend(u'/');
            types.overrides.insert(name, type);
        }
    }
    return types;
}

}  // namespace pagrin::engine::ooxml
