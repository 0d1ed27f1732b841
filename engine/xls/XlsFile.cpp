// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/xls/XlsFile.h"

#include "engine/cfb/CfbWriter.h"
#include "engine/xls/WorkbookLoader.h"
#include "engine/xls/WorkbookWriter.h"
#include "engine/xls/XlsSource.h"

namespace pagrin::engine::xls {

Result<std::vector<std::byte>> workbookStream(const Result<cfb::CfbReader>& file, QString* name) {
    if (!file) return file.status();
    for (const char16_t* candidate : {u"Workbook", u"Book"}) {
        auto entry = file->findStream(candidate);
        if (!entry) return entry.status();
        if (!entry.value()) continue;
        *name = QString::fromUtf16(candidate);
        return file->readStream(*entry.value());
    }
    return Status::failure(StatusCode::NotBiff8, QStringLiteral("no Workbook stream"));
}

Result<Workbook> load(Result<std::vector<std::byte>> stream, const QString& name) {
    if (!stream) return stream.status();
    return WorkbookLoader::load(std::move(stream.value()), name);
}

Result<std::vector<std::byte>> build(const Workbook& book, const WindowState& window, std::vector<std::byte> current,
                                     const QString& path) {
    const XlsSource* source = XlsSource::of(book.source());
    if (!source) return Status::failure(StatusCode::WriteError, QStringLiteral("not read from an .xls file"));
    // (1) the new plain stream, as edits of the one read; (2) its stored form.
    auto splice = WorkbookWriter::edits(book, window, path);
    if (!splice) return splice.status();
    const std::span<const std::byte> plain = WorkbookWriter::streamToEdit(*source);
    cfb::StreamContent content{splice->splicedSize(plain.size()), [&](size_t from, std::span<std::byte> out) {
                                   splice->copyOut(plain, from, out);
                               }};
    // Without a codec the new stream is never held whole: the sectors are filled from the
    // edits and the original. A codec needs it whole.
    std::vector<std::byte> encoded;
    if (source->codec) {
        auto stored = source->codec->encode(splice->apply(plain));
        if (!stored) return stored.status();
        encoded = std::move(stored.value());
        content = cfb::StreamContent::of(encoded);
    }
    // (3) placed in the compound file as it is on disk now.
    return cfb::CfbWriter::replaceStream(std::move(current), source->streamName, content);
}

}  // namespace pagrin::engine::xls
