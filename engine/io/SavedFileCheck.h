#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QString>
#include <cstddef>
#include <span>

#include "engine/core/Status.h"
#include "engine/model/Workbook.h"

namespace pagrin::engine {

// The last step of a save before the file is replaced: the bytes about to be written are read
// back with the engine's own reader and must give the workbook the session means to save. A
// fault anywhere in the writing (a record edited twice, a position left unfixed, a damaged
// source the writer could not see) then refuses the save instead of replacing a good file.
//
// Compared: the sheets (names, kinds, visibility, order); of each worksheet its page setup
// (the header and footer texts, first page number, paper, scale, fitting, margins, centring,
// print flags, print area and titles), its cells (position, format, type and value; texts by
// their characters), rows, columns, merged ranges and manual breaks. The window state is not
// compared: it only sets how the workbook shows on screen.
//
// Fails with WriteError and a Japanese message naming `path` that says the file was left as it
// was; detail() names the first difference found, in English.
Status checkSavedFile(const Workbook& intended, std::span<const std::byte> file, const QString& path);

}  // namespace pagrin::engine
