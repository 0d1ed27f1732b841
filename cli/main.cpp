// SPDX-License-Identifier: GPL-3.0-or-later
// pagrin-batch: the command-line front end over the same operations and engine as the window.
#include <QGuiApplication>
#include <QTextStream>
#include <cstdio>
#include <functional>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "automation/AutomationError.h"
#include "cli/CountCommand.h"
#include "cli/ImportCommand.h"
#include "cli/Language.h"
#include "cli/OptionParser.h"
#include "cli/Progress.h"
#include "cli/RunCommand.h"
#include "cli/TextCommand.h"
#include "cli/Usage.h"
#include "engine/objects/EngineRegistration.h"

using namespace pagrin;
using namespace pagrin::cli;

namespace {

constexpr int kUsageError = 2;

// Each workbook's buffers (a file's bytes, its record lists) are allocated and freed in turn.
// By default glibc hands such blocks back to the kernel on every free and takes them again,
// zero-filled, a page fault at a time, for the next workbook; keeping them in the heap makes
// counting a long list a fifth faster. Blocks of several megabytes (a large workbook) are
// still mapped and returned at once, so the peak memory does not grow.
void keepWorkbookBuffersInTheHeap() {
#ifdef __GLIBC__
    mallopt(M_MMAP_THRESHOLD, 4 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 16 * 1024 * 1024);
#endif
}

// Without XDG_RUNTIME_DIR (cron, ssh without a login session, containers) Qt notes on standard
// error that it falls back to a folder in /tmp. pagrin-batch keeps nothing there, and scripts
// read its standard error for progress and failures, so that one note is left out; every other
// message of Qt passes as before.
QtMessageHandler g_qtMessages = nullptr;

void passQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtWarningMsg && message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set"))) return;
    if (g_qtMessages) {
        g_qtMessages(type, context, message);
    } else {
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
    }
}

int usageError(const QString& message, Language language, QTextStream& err) {
    if (!message.isEmpty()) err << QStringLiteral("pagrin-batch: ") << message << Qt::endl;
    err << usageText(language);
    return kUsageError;
}

// Starts the engine hidden with alerts off, as the window does, runs `command` on it and tells
// it to quit: quitting finishes what the run left open (a merged PDF), so its failure counts.
int withApplication(QTextStream& err, const std::function<int(const Variant&)>& command) {
    ObjectRegistry registry;
    engine::registerEngine(registry);
    try {
        Variant excel(registry.create(QString::fromLatin1(engine::kApplicationProgId)));
        excel.put(QStringLiteral("Visible"), false);
        excel.put(QStringLiteral("DisplayAlerts"), false);
        int status = command(excel);
        excel.call(QStringLiteral("Quit"));
        return status;
    } catch (const AutomationError& e) {
        err << QStringLiteral("pagrin-batch: ") << e.message() << Qt::endl;
        return 1;
    }
}

// Printing lays text out with the system's fonts (through fontconfig), which needs a GUI
// application; the "offscreen" platform needs no display, so the batch runs the same on a
// server, whatever display the environment names. It never opens a window.
void chooseOffscreenPlatform() { qputenv("QT_QPA_PLATFORM", "offscreen"); }

}  // namespace

int main(int argc, char** argv) {
    keepWorkbookBuffersInTheHeap();
    g_qtMessages = qInstallMessageHandler(passQtMessage);
    chooseOffscreenPlatform();
    QGuiApplication app(argc, argv);
    const Language language = languageFromEnvironment();
    QTextStream out(stdout);
    QTextStream err(stderr);
    QStringList args = QCoreApplication::arguments().mid(1);

    const auto help = [&] {
        out << helpText(language);
        return 0;
    };
    if (args.isEmpty()) return usageError({}, language, err);
    const QString command = args.takeFirst();
    if (command == QLatin1String("--help") || command == QLatin1String("-h") || command == QLatin1String("help"))
        return help();

    if (command == QLatin1String("text")) return runText(args, language, out, err);
    if (command == QLatin1String("run")) {
        QString error;
        const std::optional<RunOptions> options = parseRunOptions(args, language, error);
        if (!options) return usageError(error, language, err);
        if (options->help) return help();
        Progress progress(Progress::styleFor(options->quiet, fileno(stderr)), err);
        return withApplication(
            err, [&](const Variant& excel) { return runBatch(excel, *options, language, progress, out, err); });
    }
    // "run --left-header --help" sets the header to "--help"; the option parsers tell.
    OptionParser parser({QStringLiteral("json"), QStringLiteral("quiet"), QStringLiteral("help")}, {});
    const bool parsed = parser.parse(args, language);
    if (parsed && parser.isSet(QStringLiteral("help"))) return help();
    if (command == QLatin1String("count")) {
        if (!parsed) return usageError(parser.error(), language, err);
        if (parser.files().isEmpty())
            return usageError(pick(language, "no workbook given", "ブックが指定されていません"), language, err);
        Progress progress(Progress::styleFor(parser.isSet(QStringLiteral("quiet")), fileno(stderr)), err);
        return withApplication(err, [&](const Variant& excel) {
            return runCount(excel, parser.files(), parser.isSet(QStringLiteral("json")), language, progress, out, err);
        });
    }
    if (command == QLatin1String("import")) {
        if (!parsed) return usageError(parser.error(), language, err);
        if (parser.files().size() != 1)
            return usageError(pick(language, "import takes one workbook", "import にはブックを一つ指定してください"),
                              language, err);
        return withApplication(err, [&](const Variant& excel) {
            return importSections(excel, parser.files().first(), parser.isSet(QStringLiteral("json")), language, out,
                                  err);
        });
    }
    return usageError(pick(language, "unknown command: ", "不明なコマンドです: ") + command, language, err);
}
