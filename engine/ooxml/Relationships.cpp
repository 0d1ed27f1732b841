// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ooxml/Relationships.h"

#include <QByteArray>
#include <QStringList>

#include "engine/ooxml/XmlTree.h"

namespace pagrin::engine::ooxml {

// Reads the relationship parts of an OPC package and turns their targets into absolute part names.
// parseRelationships names the part through relsPartName for its error messages, then passes each
// internal target to resolveTarget, so a target that cannot be resolved leaves an empty partName
// instead of failing the parse. isRelationshipType is a separate test that callers apply to the
// type of a parsed entry.
QString relsPartName(QStringView sourcePart) {
    if (sourcePart.isEmpty() || sourcePart == u"/") return QStringLiteral("/_rels/.rels");
    const qsizetype slash = sourcePart.lastIndexOf(u'/');
    return sourcePart.left(slash + 1).toString() + QStringLiteral("_rels/") + sourcePart.mid(slash + 1).toString() + QStringLiteral(".rels");
}

std::optional<QString> resolveTarget(QStringView sourcePart, QStringView target) {
    QStringView t = target.trimmed();
    if (const qsizetype hash = t.indexOf(u'#'); hash >= 0) t = t.left(hash);
    if (const qsizetype query = t.indexOf(u'?'); query >= 0) t = t.left(query);
    // A leading "//" starts a network-path reference, which names a host and so no part.
    if (t.isEmpty() || t.startsWith(u"//")) return std::nullopt;
    // A scheme ("http:", "mailto:", "file:") makes an absolute URI: never a part of the package.
    for (qsizetype i = 0; i < t.size() && t[i] != u'/'; ++i) {
        // Only a colon before the first slash counts, so "a/b:c" is still a relative path.
        if (t[i] == u':') return std::nullopt;
    }
    // Percent-encoded bytes are UTF-8 (RFC 3987); backslashes, which some writers use, are slashes.
    const QString decoded = QString::fromUtf8(QByteArray::fromPercentEncoding(t.toUtf8())).replace(u'\\', u'/');
    QString path;
    if (decoded.startsWith(u'/')) {
        path = decoded;
    } else {
        const QStringView src = sourcePart.isEmpty() ? QStringView(u"/") : sourcePart;
        path = src.left(src.lastIndexOf(u'/') + 1).toString() + decoded;
    }
    QStringList out;
    // From "/xl/drawings/drawing1.xml", "../media/image1.png" gives the path
    // "/xl/drawings/../media/image1.png"; ".." removes "drawings" and leaves
    // "/xl/media/image1.png".
    for (const QString& seg : path.split(u'/')) {
        if (seg.isEmpty() || seg == u".") continue;
        if (seg == u"..") {
            if (out.isEmpty()) return std::nullopt;  // above the package root
            out.removeLast();
            continue;
        }
        out.append(seg);
    }
    // A trailing slash names a folder; the split drops its empty last segment, so path is tested
    // instead.
    if (out.isEmpty() || path.endsWith(u'/')) return std::nullopt;
    return u'/' + out.join(u'/');
}

Result<std::vector<Relationship>> parseRelationships(std::span<const std::byte> bytes, QStringView sourcePart) {
    auto tree = parseXmlTree(bytes, relsPartName(sourcePart));
    if (!tree) return tree.status();
    std::vector<Relationship> rels;
    for (const XmlElement& e : tree->children) {
        if (e.local != u"Relationship") continue;
        Relationship r;
        r.id = e.attr(u"Id");
        r.type = e.attr(u"Type").trimmed();
        r.target = e.attr(u"Target");
        r.external = e.attr(u"TargetMode").compare(u"External", Qt::CaseInsensitive) == 0;
        // A Target that is present but empty is kept, with an empty partName if internal.
        if (r.id.isEmpty() || !e.attribute(u"Target")) continue;
        if (!r.external) r.partName = resolveTarget(sourcePart, r.target).value_or(QString());
        rels.push_back(std::move(r));
    }
    return rels;
}

bool isRelationshipType(QStringView type, QStringView name) {
    static const QStringView prefixes[] = {
        u"http://schemas.openxmlformats.org/officeDocument/2006/relationships/",
        u"http://purl.oclc.org/ooxml/officeDocument/relationships/",
        u"http://schemas.microsoft.com/office/2006/relationships/",
        u"http://schemas.openxmlformats.org/package/2006/relationships/metadata/",
    };
    for (QStringView prefix : prefixes)
        if (type.size() == prefix.size() + name.size() && type.startsWith(prefix) && type.endsWith(name)) return true;
    return false;
}

}  // namespace pagrin::engine::ooxml
