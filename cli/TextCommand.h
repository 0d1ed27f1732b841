#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QStringList>
#include <QTextStream>
#include <cstddef>

#include "cli/Language.h"
#include "engine/model/Workbook.h"

namespace pagrin::cli {

// `pagrin-batch text [--sheet NAME|N] [--cached] FILE`: the cells of a workbook as they show
// (formula cells with the results calculated now, or with --cached those the file stores), as CSV
// (UTF-8, RFC 4180: CRLF line ends, a field quoted when it holds a comma, a quote or a line
// break, quotes doubled), rows and columns from A1 to the sheet's last used cell.
// Without --sheet every visible worksheet follows the other, each after a line "# " + its
// name; --sheet takes a worksheet's name, or failing that a 1-based position among all
// worksheets (hidden ones too), and writes that sheet's CSV alone.
// `args` are the words after "text"; --help writes the program's help on `out`. Returns the
// exit status: 0; 1 when the workbook cannot be read or has no such sheet (a message naming
// the file on `err`); 2 for a usage error. The command's own texts are in `language`.
// Measuring text needs a GUI application (the program runs on the offscreen platform).
int runText(const QStringList& args, Language language, QTextStream& out, QTextStream& err);

// One worksheet's CSV as described above. Precondition: sheet < book.sheetCount().
void writeSheetCsv(const engine::Workbook& book, size_t sheet, QTextStream& out, bool cached = false);

}  // namespace pagrin::cli
