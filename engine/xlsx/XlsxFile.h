#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QString>
#include <cstddef>
#include <span>
#include <vector>

#include "engine/core/Status.h"
#include "engine/model/WindowState.h"
#include "engine/model/Workbook.h"

namespace pagrin::engine::xlsx {

// Reads an .xlsx/.xlsm package (XlsxWorkbookReader). No user message on failure.
Result<Workbook> read(std::span<const std::byte> file);

// The package a save of `book` (read by read()) writes over `current`, the bytes of its file as
// it is now: the worksheet parts whose header, footer, first page number or window state the
// session changed are edited where they say it (ooxml::editWorksheet), workbook.xml's active
// tab when it changed; every other entry is copied with its compressed bytes. Nothing changed:
// `current` as it is. Fails with WriteError and a Japanese message naming `path` and the sheet
// for a header or footer over 255 characters, or Corrupt for a package that no longer reads.
Result<std::vector<std::byte>> build(const Workbook& book, const WindowState& window, std::vector<std::byte> current,
                                     const QString& path);

}  // namespace pagrin::engine::xlsx
