#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QString>

namespace pagrin::engine {

// The three sections of a page header or footer, each with its own &-codes (&P, &N, fonts, ...).
struct HeaderFooter {
    QString left;
    QString center;
    QString right;

    // Splits a HEADER/FOOTER text as the spreadsheet application does: "&L", "&C" and "&R"
    // switch the section that the following text goes to; text before any of them belongs to
    // the centre; "&&" is a literal ampersand and stays "&&" in the section; a font code
    // &"name,style" is copied whole, so section letters inside it switch nothing. A section
    // named twice collects both parts in order. Only the capital letters switch sections.
    static HeaderFooter split(const QString& text);
    // The inverse: "&L<left>&C<centre>&R<right>", leaving out empty sections ("" when all are
    // empty). split(compose()) gives the sections back.
    QString compose() const;

    friend bool operator==(const HeaderFooter&, const HeaderFooter&) = default;
};

}  // namespace pagrin::engine
