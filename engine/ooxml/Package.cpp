// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ooxml/Package.h"

#include "engine/zip/ZipRewriter.h"

namespace pagrin::engine::ooxml {

namespace {
// Gives access by part name to a package held in a ZIP archive. parse opens the archive and reads
// the content types, and is where m_zip gets set; the other methods dereference it without a
// check. Lookups go through entryOf, which maps an absolute part name to an entry name without the
// leading slash. Relationships are read from their parts on each call, and mainPart is found
// through them.
QStringView entryName(QStringView partName) { return partName.startsWith(u'/') ? partName.mid(1) : partName; }
}  // namespace

Result<Package> Package::parse(std::span<const std::byte> bytes) {
    auto zip = zip::ZipArchive::parse(bytes);
    if (!zip) return zip.status();
    Package package;
    package.m_zip = std::make_shared<zip::ZipArchive>(std::move(zip).value());
    const zip::ZipEntry* types = package.m_zip->find(u"[Content_Types].xml");
    if (!types) return Status::corrupt(QStringLiteral("package"), -1, QStringLiteral("no [Content_Types].xml: not an Office Open XML package"));
    auto typeBytes = package.m_zip->read(*types);
    if (!typeBytes) return typeBytes.status();
    auto parsed = parseContentTypes(*typeBytes);
    if (!parsed) return parsed.status();
    package.m_types = std::move(parsed).value();
    return package;
}

const zip::ZipEntry* Package::entryOf(QStringView partName) const {
    const QStringView name = entryName(partName);
    // "/" alone and directory names are not parts.
    if (name.isEmpty() || name.endsWith(u'/')) return nullptr;
    return m_zip->find(name);
}

bool Package::hasPart(QStringView partName) const { return entryOf(partName) != nullptr; }

std::vector<QString> Package::partNames() const {
    std::vector<QString> names;
    for (const zip::ZipEntry& e : m_zip->entries()) {
        if (e.name.endsWith(u'/') || e.name.compare(u"[Content_Types].xml", Qt::CaseInsensitive) == 0) continue;
        names.push_back(u'/' + e.name);
    }
    return names;
}

QString Package::contentType(QStringView partName) const {
    // Accepts names with or without the leading slash, but looks them up in the absolute form.
    return m_types.typeOf(partName.startsWith(u'/') ? partName.toString() : u'/' + partName.toString());
}

Result<std::vector<std::byte>> Package::part(QStringView partName) const {
    const zip::ZipEntry* entry = entryOf(partName);
    if (!entry) return Status::failure(StatusCode::NotFound, QStringLiteral("the package has no part %1").arg(partName));
    auto data = m_zip->read(*entry);
    // Names the part in a copy of the archive's status, so the error tells which part was damaged.
    if (!data) return Status(data.status()).setStream(partName.toString());
    return data;
}

Result<std::vector<Relationship>> Package::relationships(QStringView sourcePart) const {
    const QString rels = relsPartName(sourcePart);
    // A part without relationships is normal and gives an empty list; an error is left for a .rels
    // part that exists but can't be read.
    if (!hasPart(rels)) return std::vector<Relationship>{};
    auto bytes = part(rels);
    if (!bytes) return bytes.status();
    return parseRelationships(*bytes, sourcePart.isEmpty() ? QStringView(u"/") : sourcePart);
}

std::vector<Relationship> Package::relationshipsOfType(QStringView sourcePart, QStringView typeName) const {
    std::vector<Relationship> out;
    auto rels = relationships(sourcePart);
    if (!rels) return out;
    for (Relationship& r : *rels)
        if (isRelationshipType(r.type, typeName)) out.push_back(std::move(r));
    return out;
}

QString Package::mainPart() const {
    for (const Relationship& r : relationshipsOfType(u"/", u"officeDocument"))
        if (!r.external && !r.partName.isEmpty()) return r.partName;
    return {};
}

Result<std::vector<std::byte>> Package::save(std::span<const PartReplacement> replacements) const {
    std::vector<zip::EntryReplacement> entries;
    entries.reserve(replacements.size());
    for (const PartReplacement& r : replacements) {
        const zip::ZipEntry* existing = entryOf(r.partName);
        // The lookup ignores case, so the stored spelling is used for an existing entry; a new
        // part gets the caller's name without its slash.
        entries.push_back({existing ? existing->name : entryName(r.partName).toString(), r.data});
    }
    return zip::rewrite(*m_zip, entries);
}

}  // namespace pagrin::engine::ooxml
