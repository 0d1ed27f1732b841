#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QHash>
#include <QString>
#include <QStringView>
#include <cstddef>
#include <span>

#include "engine/core/Status.h"

namespace pagrin::engine::ooxml {

// [Content_Types].xml (ECMA-376 Part 2, §10.1.2): Default by extension, Override by part name.
struct ContentTypes {
    QHash<QString, QString> defaults;   // lower-case extension -> content type
    QHash<QString, QString> overrides;  // lower-case part name ("/xl/workbook.xml") -> content type

    // The Override for `partName`, else the Default for its extension, else "".
    QString typeOf(QStringView partName) const;
};

// Fails with Corrupt when the bytes are not well-formed XML.
Result<ContentTypes> parseContentTypes(std::span<const std::byte> bytes);

}  // namespace pagrin::engine::ooxml
