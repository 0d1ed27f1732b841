#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QString>
#include <QStringView>
#include <cstddef>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Status.h"
#include "engine/ooxml/ContentTypes.h"
#include "engine/ooxml/Relationships.h"
#include "engine/zip/ZipArchive.h"

namespace pagrin::engine::ooxml {

// New bytes for one part when saving (a part name not in the package adds a part; its content
// type must then already be covered by [Content_Types].xml, or be replaced in it too).
struct PartReplacement {
    QString partName;  // "/xl/worksheets/sheet1.xml"
    std::vector<std::byte> data;
};

// An Open Packaging Conventions package (ECMA-376 Part 2) read from a ZIP archive in memory.
// Part names are absolute ("/xl/workbook.xml") and compared ignoring ASCII case.
class Package {
public:
    // Reads the archive directory and [Content_Types].xml. Keeps a view of `bytes`, which must
    // outlive the package. Fails with Corrupt when the archive is damaged or the content types
    // part is missing or not well-formed.
    static Result<Package> parse(std::span<const std::byte> bytes);

    bool hasPart(QStringView partName) const;
    // All part names in archive order (no directories, no [Content_Types].xml).
    std::vector<QString> partNames() const;
    QString contentType(QStringView partName) const;
    // The part's bytes, inflated and CRC-checked. Fails with NotFound when there is no such part,
    // Corrupt when its entry is damaged.
    Result<std::vector<std::byte>> part(QStringView partName) const;
    // The relationships whose source is `sourcePart` ("/" for the package itself); empty when
    // the part has no .rels part. Fails with Corrupt when the .rels part is damaged.
    Result<std::vector<Relationship>> relationships(QStringView sourcePart) const;
    // Those of one type (isRelationshipType), in document order; a damaged .rels gives none.
    std::vector<Relationship> relationshipsOfType(QStringView sourcePart, QStringView typeName) const;
    // The main part: the target of the package's officeDocument relationship ("/xl/workbook.xml"),
    // or "" when there is none.
    QString mainPart() const;

    // The package saved with the given parts replaced, everything else copied byte for byte
    // (zip::rewrite). Pure: no I/O.
    Result<std::vector<std::byte>> save(std::span<const PartReplacement> replacements) const;

    const zip::ZipArchive& archive() const { return *m_zip; }
    const ContentTypes& contentTypes() const { return m_types; }

private:
    Package() = default;
    const zip::ZipEntry* entryOf(QStringView partName) const;

    std::shared_ptr<zip::ZipArchive> m_zip;
    ContentTypes m_types;
};

}  // namespace pagrin::engine::ooxml
