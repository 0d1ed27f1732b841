// SPDX-License-Identifier: GPL-3.0-or-later
// Benchmark driver: for each workbook on the command line, opens it through the engine's
// automation objects, sets a centre footer and the first page number of every visible
// worksheet, saves and closes it, as the batch run does with the pattern "更新".
// With --read-back-only it does instead what a save does last, alone: reads each file as it is
// back into the engine and compares it with the opened workbook, so that the share of a save
// spent on that check can be measured.
// usage: pagrin_save_bench [--read-back-only] FILE.xls...     (exit status 1 and the message at the first failure)
#include <QCoreApplication>
#include <QFile>
#include <cstdio>

#include "automation/AutomationError.h"
#include "automation/ObjectRegistry.h"
#include "automation/Variant.h"
#include "engine/io/WorkbookFile.h"
#include "engine/io/SavedFileCheck.h"
#include "engine/objects/EngineRegistration.h"

using namespace pagrin;

namespace {
int readBack(const QStringList& paths) {
    for (const QString& path : paths) {
        QFile file(path);
        auto book = engine::openWorkbook(path);
        if (!book || !file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot open %s\n", path.toUtf8().constData());
            return 1;
        }
        const QByteArray bytes = file.readAll();
        const std::span<const std::byte> data(reinterpret_cast<const std::byte*>(bytes.constData()), size_t(bytes.size()));
        if (engine::Status s = engine::checkSavedFile(*book, data, path); !s.isOk()) {
            std::fprintf(stderr, "%s\n", s.message().toUtf8().constData());
            return 1;
        }
    }
    return 0;
}
}  // namespace

int main(int argc, char** argv) {
    QCoreApplication qapp(argc, argv);
    if (qapp.arguments().value(1) == QLatin1String("--read-back-only")) return readBack(qapp.arguments().mid(2));
    ObjectRegistry registry;
    engine::registerEngine(registry);
    const Variant app(registry.create(QString::fromLatin1(engine::kApplicationProgId)));
    const Variant books = app.read(QStringLiteral("WorkBooks"));
    int32_t page = 1;
    for (const QString& path : qapp.arguments().mid(1)) {
        try {
            const Variant book = books.call(QStringLiteral("Open"), {named(QStringLiteral("FileName"), path),
                                                                     named(QStringLiteral("readOnly"), false)});
            const Variant sheets = book.read(QStringLiteral("WorkSheets"));
            const int32_t count = sheets.read(QStringLiteral("Count")).toInt();
            for (int32_t i = 1; i <= count; ++i) {
                const Variant sheet = book.get(QStringLiteral("WorkSheets"), {arg(i)});
                if (sheet.read(QStringLiteral("Visible")).toInt() != -1) continue;
                const Variant setup = sheet.read(QStringLiteral("PageSetup"));
                setup.put(QStringLiteral("CenterFooter"), QStringLiteral("&P / &N"));
                setup.put(QStringLiteral("FirstPageNumber"), page);
                page += 3;
            }
            book.call(QStringLiteral("Save"));
            book.call(QStringLiteral("Close"));
        } catch (const AutomationError& e) {
            std::fprintf(stderr, "%s\n", e.message().toUtf8().constData());
            return 1;
        }
    }
    return 0;
}
