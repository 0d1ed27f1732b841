// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/RunCommand.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "automation/AutomationError.h"
#include "cli/CommandLineHost.h"
#include "cli/CreatedFolder.h"
#include "excel/BatchRun.h"
#include "excel/ExcelCalls.h"

namespace pagrin::cli {

namespace {

constexpr int kPrintOnly = 0;

struct Failure {
    QString message;
    int row = 0;  // 0: before any workbook
    OperationStage stage = OperationStage::BatchRun;
};

// What one run leaves for the output.
struct RunSummary {
    const RunOptions& options;
    const CommandLineHost& host;
    std::optional<Failure> failure;

    bool saved(const WorkbookResult& book) const {
        return book.finished && !options.dryRun && options.pattern != kPrintOnly;
    }
    int32_t pages() const {
        int64_t sum = 0;
        for (const WorkbookResult& book : host.workbooks())
            for (const SheetResult& sheet : book.sheets) sum += book.finished ? sheet.pages : 0;
        return static_cast<int32_t>(sum);  // the run itself refuses sums beyond 32 bits
    }
    int sheets() const {
        int count = 0;
        for (const WorkbookResult& book : host.workbooks()) count += book.finished ? int(book.sheets.size()) : 0;
        return count;
    }
};

// The check's heading in the invocation's language; the problems under it are the engine's.
QString inLanguage(const QString& message, Language language) {
    const QString heading = BatchRun::checkFailedHeading();
    if (language == Language::Japanese || !message.startsWith(heading)) return message;
    return QStringLiteral("the run did not start because of these problems; nothing was printed or saved:") +
           message.mid(heading.size());
}

QString stageName(OperationStage stage) {
    switch (stage) {
        case OperationStage::Check:
            return QStringLiteral("check");
        case OperationStage::TotalCount:
            return QStringLiteral("count");
        case OperationStage::BatchRun:
            break;
    }
    return QStringLiteral("run");
}

QString sectionName(size_t i) { return sectionMember(kHeadersThenFooters[i]); }

QString quoted(const QString& text) {
    return u'"' + QString(text).replace(u'\\', QLatin1String("\\\\")).replace(u'"', QLatin1String("\\\"")) + u'"';
}

void writeText(const RunSummary& run, Language language, QTextStream& out) {
    if (run.options.dryRun)
        out << pick(language, "dry run: nothing printed, no file written",
                    "試行のみ: 印刷せず、ファイルにも書き込んでいません")
            << Qt::endl;
    for (const WorkbookResult& book : run.host.workbooks()) {
        if (!book.finished) continue;
        out << book.path;
        if (!run.options.dryRun)
            out << (run.saved(book) ? pick(language, " (saved)", " (保存)")
                                    : pick(language, " (not saved)", " (保存なし)"));
        out << Qt::endl;
        for (const SheetResult& sheet : book.sheets) {
            out << QStringLiteral("  ") << sheet.name << QStringLiteral(": ");
            if (sheet.firstPageNumber)
                out << pick(language, "first page %1", "先頭ページ %1").arg(*sheet.firstPageNumber);
            else
                out << pick(language, "first page unchanged", "先頭ページ番号そのまま");
            out << (sheet.pages == 1 ? pick(language, ", 1 page", "、1 ページ")
                                     : pick(language, ", %1 pages", "、%1 ページ").arg(sheet.pages));
            if (sheet.printed) out << pick(language, ", printed", "、印刷");
            for (size_t i = 0; i < sheet.sections.size(); ++i)
                if (sheet.sections[i])
                    out << pick(language, ", ", "、") << sectionName(i) << u' ' << quoted(*sheet.sections[i]);
            out << Qt::endl;
        }
    }
    if (run.failure) return;
    out << pick(language, "total: %1 pages in %2 sheets; total pages for &N: %3",
                "合計: %2 シート %1 ページ、&N の総ページ数: %3")
               .arg(run.pages())
               .arg(run.sheets())
               .arg(run.host.totalPageNumber())
        << Qt::endl;
}

void writeJson(const RunSummary& run, QTextStream& out) {
    QJsonArray books;
    QJsonArray notProcessed;
    for (const WorkbookResult& book : run.host.workbooks()) {
        if (!book.finished) {
            notProcessed.append(book.path);
            continue;
        }
        QJsonArray sheets;
        for (const SheetResult& sheet : book.sheets) {
            QJsonObject set;
            for (size_t i = 0; i < sheet.sections.size(); ++i)
                if (sheet.sections[i]) set.insert(sectionName(i), *sheet.sections[i]);
            sheets.append(
                QJsonObject{{QStringLiteral("index"), sheet.index},
                            {QStringLiteral("name"), sheet.name},
                            {QStringLiteral("firstPageNumber"),
                             sheet.firstPageNumber ? QJsonValue(*sheet.firstPageNumber) : QJsonValue(QJsonValue::Null)},
                            {QStringLiteral("pages"), sheet.pages},
                            {QStringLiteral("printed"), sheet.printed},
                            {QStringLiteral("sections"), set}});
        }
        books.append(QJsonObject{{QStringLiteral("path"), book.path},
                                 {QStringLiteral("saved"), run.saved(book)},
                                 {QStringLiteral("sheets"), sheets}});
    }
    QJsonObject doc{{QStringLiteral("dryRun"), run.options.dryRun},
                    {QStringLiteral("completed"), !run.failure.has_value()},
                    {QStringLiteral("workbooks"), books},
                    {QStringLiteral("pages"), run.pages()},
                    {QStringLiteral("totalPages"), run.host.totalPageNumber()}};
    if (run.failure) {
        const int row = run.failure->row;
        doc.insert(QStringLiteral("failure"),
                   QJsonObject{{QStringLiteral("path"), row > 0 ? QJsonValue(run.host.workbooks()[row - 1].path)
                                                                : QJsonValue(QJsonValue::Null)},
                               {QStringLiteral("stage"), stageName(run.failure->stage)},
                               {QStringLiteral("message"), run.failure->message}});
        doc.insert(QStringLiteral("notProcessed"), notProcessed);
    }
    out << QJsonDocument(doc).toJson(QJsonDocument::Indented);
}

void writeFailure(const RunSummary& run, Language language, QTextStream& err) {
    err << QStringLiteral("pagrin-batch: ") << run.failure->message << Qt::endl;
    QStringList done, left;
    for (const WorkbookResult& book : run.host.workbooks()) (book.finished ? done : left) << book.path;
    const QString none = pick(language, "none", "なし");
    const QString separator = pick(language, ", ", "、");
    err << pick(language, "done: ", "処理済み: ") << (done.isEmpty() ? none : done.join(separator)) << Qt::endl;
    err << pick(language, "not done: ", "未処理: ") << (left.isEmpty() ? none : left.join(separator)) << Qt::endl;
}

}  // namespace

int runBatch(const Variant& excelApp, const RunOptions& options, Language language, Progress& progress,
             QTextStream& out, QTextStream& err) {
    CommandLineHost host(options, progress, language);
    RunSummary run{options, host, std::nullopt};
    const CreatedFolder pdfFolder(options.activePrinter && !options.dryRun ? pdfFolderOf(*options.activePrinter)
                                                                           : QString());
    try {
        if (options.activePrinter && !options.dryRun)
            excelApp.put(QStringLiteral("ActivePrinter"), *options.activePrinter);
        BatchRun(host, options.dryRun ? BatchRun::Mode::DryRun : BatchRun::Mode::Run).run(excelApp);
    } catch (const AutomationError& e) {
        const int row = host.unfinishedRow();
        const QString message =
            row > 0 ? messageNamingFile(e.message(), QFileInfo(options.files[row - 1]).absoluteFilePath())
                    : e.message();
        run.failure = Failure{inLanguage(message, language), row, row > 0 ? host.unfinishedStage() : host.lastStage()};
    }
    progress.finish();
    if (run.failure) pdfFolder.removeIfEmpty();
    if (options.json)
        writeJson(run, out);
    else
        writeText(run, language, out);
    out.flush();
    if (!run.failure) return 0;
    writeFailure(run, language, err);
    return 1;
}

}  // namespace pagrin::cli
