// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ooxml/FormatProbe.h"

#include "engine/cfb/CfbReader.h"
#include "engine/ooxml/Package.h"
#include "engine/zip/ZipArchive.h"

namespace pagrin::engine::ooxml {

namespace {
// Decides the file format in stages, from the leading signature to the contents. A compound file
// is searched for the two encryption streams; a ZIP archive is checked for an OpenDocument
// mimetype entry first and then opened as a package, whose main part tells binary from XML
// workbooks. Once a signature has matched, a failed parse gives a result, not an error.
constexpr unsigned char kCfbSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};

bool startsWith(std::span<const std::byte> bytes, std::span<const unsigned char> prefix) {
    // Must come before the loop, which reads prefix.size() bytes.
    if (bytes.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (bytes[i] != std::byte(prefix[i])) return false;
    return true;
}
}  // namespace

FileFormat probeFormat(std::span<const std::byte> bytes) {
    if (startsWith(bytes, kCfbSignature)) {
        auto cfb = cfb::CfbReader::parse(bytes);
        if (!cfb) return FileFormat::Unknown;
        // MS-OFFCRYPTO §2.3.4.1: an encrypted package is a compound file with both streams.
        auto info = cfb->findStream(u"EncryptionInfo");
        auto package = cfb->findStream(u"EncryptedPackage");
        if (info && *info && package && *package) return FileFormat::EncryptedOoxml;
        return FileFormat::Xls;
    }
    static constexpr unsigned char kZip[4] = {'P', 'K', 3, 4};
    // An archive without entries begins with its end record. It holds no content types part, so it
    // ends as OtherZip.
    static constexpr unsigned char kEmptyZip[4] = {'P', 'K', 5, 6};
    if (!startsWith(bytes, kZip) && !startsWith(bytes, kEmptyZip)) return FileFormat::Unknown;
    auto zip = zip::ZipArchive::parse(bytes);
    if (!zip) return FileFormat::OtherZip;
    // OpenDocument: a stored first entry "mimetype" (ODF 1.2 Part 3, §3.3), but the entry anywhere
    // will do.
    if (const zip::ZipEntry* mime = zip->find(u"mimetype")) {
        if (auto text = zip->read(*mime)) {
            const QByteArray type(reinterpret_cast<const char*>(text->data()), qsizetype(text->size()));
            // Trimming accepts a mimetype entry that ends in a line break.
            if (type.trimmed() == "application/vnd.oasis.opendocument.spreadsheet") return FileFormat::Ods;
        }
    }
    auto package = Package::parse(bytes);
    if (!package) return FileFormat::OtherZip;
    const QString main = package->mainPart();
    // Has to precede the Xlsx test: the binary workbook's content type also contains "ms-excel"
    // and would match there.
    if (main.endsWith(u".bin", Qt::CaseInsensitive) || package->contentType(main).endsWith(u"sheet.binary.macroEnabled.main"))
        return FileFormat::Xlsb;
    const QString type = package->contentType(main);
    if (type.contains(u"spreadsheetml") || type.contains(u"ms-excel")) return FileFormat::Xlsx;
    return FileFormat::OtherZip;
}

}  // namespace pagrin::engine::ooxml
