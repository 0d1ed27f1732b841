#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QString>
#include <cstddef>
#include <span>

#include "engine/core/Status.h"
#include "engine/model/Workbook.h"

namespace pagrin::engine {

// Reads the workbook at `path` with the reader of its file format (told from its bytes, not
// its name). On failure the Status carries the code, where in the file it happened, and
// message(): a Japanese text for the user naming `path` (openFailureMessage). Never throws;
// memory stays within a small multiple of the file size. The workbook keeps the file's stamp, and its
// rows show the heights the application fits to their cells (fitRowHeights).
Result<Workbook> openWorkbook(const QString& path);
// The same over a file already in memory; `path` only names the file in messages.
Result<Workbook> parseWorkbook(std::span<const std::byte> file, const QString& path);

// The Japanese text the user sees for a failure to open `path`, e.g.
// "ファイルが見つかりません: /a.xls" or "ブックが壊れています (ブックのデータの先頭から 1234 バイト目): /a.xls".
QString openFailureMessage(const Status& status, const QString& path);

}  // namespace pagrin::engine
