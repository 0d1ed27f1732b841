#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QByteArray>
#include <QString>
#include <QStringView>

namespace pagrin::engine::ooxml {

// SpreadsheetML's escape for characters XML cannot hold (ST_Xstring, ECMA-376 Part 1 §22.9.2.19):
// "_x000D_" is U+000D; a literal "_x" before four hex digits and "_" is written "_x005F_x...".
QString decodeEscapes(QStringView text);
// The inverse for writing: characters XML 1.0 cannot hold and "_" that would start an escape.
QString encodeEscapes(QStringView text);
// Text for an element's content or an attribute value: encodeEscapes, then &, <, > and " as entities.
QByteArray escapeXml(QStringView text);

}  // namespace pagrin::engine::ooxml
