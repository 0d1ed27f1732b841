#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QString>
#include <QStringView>
#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/Status.h"

namespace pagrin::engine::ooxml {

// One <Relationship> of a .rels part (ECMA-376 Part 2, §9.3).
struct Relationship {
    QString id;
    QString type;        // the full relationship type URI
    QString target;      // as written
    bool external = false;  // TargetMode="External": target is a URI outside the package
    // For an internal target: the part name it resolves to ("/xl/worksheets/sheet1.xml");
    // empty when external or when the target cannot be resolved inside the package.
    QString partName;
};

// The .rels part that holds the relationships of `sourcePart` ("/" or "" for the package):
// "/xl/workbook.xml" -> "/xl/_rels/workbook.xml.rels", "/" -> "/_rels/.rels".
QString relsPartName(QStringView sourcePart);

// Resolves an internal target against its source part as OPC does (RFC 3986 reference
// resolution, Part 2 §9.3 and §6.2.2): relative to the source part's folder, "." and ".."
// segments removed, an absolute "/xl/..." taken as is, percent-encoding decoded, fragment
// dropped. nullopt when the result would climb above the package root or is no part name.
std::optional<QString> resolveTarget(QStringView sourcePart, QStringView target);

// Parses a .rels part whose source is `sourcePart`. Fails with Corrupt when the XML is not
// well-formed; a relationship without Id or Target is passed over.
Result<std::vector<Relationship>> parseRelationships(std::span<const std::byte> bytes, QStringView sourcePart);

// True when `type` is the relationship type named `name` (the last segment, e.g. "worksheet",
// "officeDocument") in the transitional or the strict vocabulary.
bool isRelationshipType(QStringView type, QStringView name);

}  // namespace pagrin::engine::ooxml
