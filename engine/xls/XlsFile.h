#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <cstddef>
#include <span>
#include <vector>

#include "engine/cfb/CfbReader.h"
#include "engine/core/Status.h"
#include "engine/model/WindowState.h"
#include "engine/model/Workbook.h"

namespace pagrin::engine::xls {

// The workbook stream of a compound file: "Workbook" (Excel 97 and later) or "Book" (Excel
// 5.0/95), whose name goes to `name`. The caller drops the compound file before load(): a
// large workbook would otherwise hold its file and its workbook stream, each nearly the file's
// size, under its cells.
Result<std::vector<std::byte>> workbookStream(const Result<cfb::CfbReader>& file, QString* name);
// The workbook in that stream. Failures carry the code and where in the file, no user message.
Result<Workbook> load(Result<std::vector<std::byte>> stream, const QString& name);

// The file a save of `book` (read by read()) writes over `current`, the bytes of its file as it
// is now: (1) the new plain workbook stream as edits of the one read (WorkbookWriter), (2) its
// stored form (the workbook's StreamCodec, if any), (3) the compound file with that stream in
// place. Fails with a Status whose message is Japanese and names `path`.
Result<std::vector<std::byte>> build(const Workbook& book, const WindowState& window, std::vector<std::byte> current,
                                     const QString& path);

}  // namespace pagrin::engine::xls
