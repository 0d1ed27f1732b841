#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later
// Inserting a font code into a header/footer edit.

#include <QFont>
#include <QString>

class QClipboard;
class QLineEdit;

namespace pagrin {

// The header/footer font code for `font`: &"face"&size, the face as the font carries it
// (blanks and full-width characters unchanged), the size in whole points. Style, colour,
// underline and strike-out are not part of the code.
QString fontCode(const QFont& font);

// Whether `objectName` names one of the six header/footer edits (exact, case included).
bool isHeaderFooterEditName(const QString& objectName);

// Inserts `text` at the caret of `edit`, replacing its selection, through the clipboard and
// the edit's own paste. Text the clipboard held before is put back afterwards; a clipboard that
// held no text keeps `text`.
void pasteThroughClipboard(QLineEdit& edit, const QString& text, QClipboard& clipboard);

}  // namespace pagrin
