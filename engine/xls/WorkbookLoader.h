#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <cstddef>
#include <span>
#include <vector>

#include "engine/biff/NameRecord.h"
#include "engine/biff/SharedStringTable.h"
#include "engine/core/Status.h"
#include "engine/model/Workbook.h"
#include "engine/xls/SstStrings.h"
#include "engine/xls/XlsSource.h"

namespace pagrin::engine {

// Builds a Workbook from a workbook stream: the globals substream, then each sheet's
// substream where BOUNDSHEET says it starts. An Excel 5.0/95 stream is read as its BIFF8
// rewrite (biff::upgradeBiff5), which stream() then holds; the original stays beside it
// (XlsSource::biff5) for a save to edit. A stream encrypted with the default password is
// decrypted first; one with a password of its own fails with Encrypted. Failures carry the code and the position
// (stream "Workbook", offset, record id) but no user message.
class WorkbookLoader {
public:
    // `streamName` is the compound-file stream it came from, where a save puts it back.
    static Result<Workbook> load(std::vector<std::byte> stream, const QString& streamName = QStringLiteral("Workbook"));
    // True for a stream that begins with the BOF of Excel 5.0/95 workbook globals.
    static bool isBiff5(std::span<const std::byte> bytes);

private:
    explicit WorkbookLoader(std::vector<std::byte> stream);
    static Status checkVersion(std::span<const std::byte> bytes);
    Status readGlobals();
    Status readSheets();
    void assignPrintNames();
    // The BLIP store of the globals' MSODRAWINGGROUP, read when some sheet shows a picture.
    void readPictures();
    // The 0-based sheet of this workbook that EXTERNSHEET entry `xti` names, or -1.
    int sheetOfXti(uint16_t xti) const;
    // True when EXTERNSHEET entry `xti` names a sheet of another workbook (its SUPBOOK is not
    // the self-reference). An entry we cannot look up is not taken for one.
    bool isOtherBook(uint16_t xti) const;

    Workbook m_book;
    std::shared_ptr<XlsSource> m_source = std::make_shared<XlsSource>();
    std::span<const std::byte> m_bytes;
    std::shared_ptr<const SstStrings> m_strings = std::make_shared<SstStrings>(biff::SharedStringTable());
    std::vector<biff::DefinedName> m_names;
    std::vector<uint32_t> m_sheetPositions;
    std::vector<uint8_t> m_sheetTypes;
    std::vector<biff::Xti> m_xtis;     // EXTERNSHEET
    std::vector<bool> m_selfSupBooks;  // per SUPBOOK: it stands for this workbook
};

}  // namespace pagrin::engine
