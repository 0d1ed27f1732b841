// SPDX-License-Identifier: GPL-3.0-or-later
// pagrin-batch: the command-line front end over the same operations and engine as the window.
#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>

#include "automation/AutomationError.h"
#include "cli/CountCommand.h"
#include "engine/objects/EngineRegistration.h"

namespace {

const char* const kUsage =
    "usage: pagrin-batch count [--json] FILE.xls...\n"
    "  count   print the page count of every visible worksheet of each workbook, then the total\n"
    "  --json  the same as JSON\n";

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    QStringList args = QCoreApplication::arguments().mid(1);
    if (args.isEmpty() || args.first() != QLatin1String("count")) {
        err << kUsage;
        return 2;
    }
    args.removeFirst();
    bool json = false;
    QStringList files;
    bool optionsDone = false;
    for (const QString& a : args) {
        if (!optionsDone && a == QLatin1String("--json")) {
            json = true;
        } else if (!optionsDone && a == QLatin1String("--")) {
            optionsDone = true;
        } else if (!optionsDone && a.startsWith(QLatin1Char('-'))) {
            err << "pagrin-batch: 不明なオプションです: " << a << Qt::endl << kUsage;
            return 2;
        } else {
            files << a;
        }
    }
    if (files.isEmpty()) {
        err << kUsage;
        return 2;
    }

    pagrin::ObjectRegistry registry;
    pagrin::engine::registerEngine(registry);
    try {
        pagrin::Variant excel(registry.create(QString::fromLatin1(pagrin::engine::kApplicationProgId)));
        excel.put(QStringLiteral("Visible"), false);
        excel.put(QStringLiteral("DisplayAlerts"), false);
        const int status = pagrin::cli::runCount(excel, files, json, out, err);
        excel.call(QStringLiteral("Quit"));
        return status;
    } catch (const pagrin::AutomationError& e) {
        err << e.message() << Qt::endl;
        return 1;
    }
}
