#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <cstddef>
#include <vector>

#include "engine/biff/StreamSplice.h"
#include "engine/core/Status.h"
#include "engine/model/WindowState.h"
#include "engine/model/Workbook.h"
#include "engine/xls/XlsSource.h"

namespace pagrin::engine {

// Turns what a session changed in a workbook into edits of the workbook stream it was read
// from: each sheet's HEADER and FOOTER (the composed texts), SETUP's first page number,
// WINDOW2's selected/shown/page-break-preview flags and the active pane's SELECTION, and
// WINDOW1's active tab and selected tab count. A record the model agrees with is left alone;
// a missing HEADER, FOOTER, SETUP or SELECTION is inserted where the format places it.
// docs/formats/biff8.md lists the records and offsets. An Excel 5.0/95 workbook is edited in
// the "Book" stream it was read from, its records in their own layouts (docs/formats/biff5.md).
class WorkbookWriter {
public:
    // The stream that edits() are edits of: stream(), or an Excel 5.0/95 workbook's original.
    static std::span<const std::byte> streamToEdit(const XlsSource& source);
    // The edits, with the absolute offsets that they move already corrected. Fails with
    // WriteError, its message naming `path` and the sheet, when a header or footer is longer
    // than a record may hold (255 characters; 255 bytes in Excel 5.0/95), or holds a
    // character an Excel 5.0/95 workbook's code page cannot store.
    static Result<biff::StreamSplice> edits(const Workbook& book, const WindowState& window, const QString& path);
};

}  // namespace pagrin::engine
