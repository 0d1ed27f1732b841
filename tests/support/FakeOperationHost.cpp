// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/FakeOperationHost.h"

#include <QFileInfo>

namespace pagrin::testing {

void FakeOperationHost::listFiles(const QStringList& paths) {
    rows.clear();
    for (const QString& path : paths) {
        const QFileInfo info(path);
        rows.push_back({info.fileName(), path.left(path.size() - info.fileName().size())});
    }
}

void FakeOperationHost::check(HeaderFooterSection section, const QString& text) {
    checked[section] = true;
    texts[section] = text;
}

QString FakeOperationHost::listCell(int column, int row) const {
    if (row == 0) return column == 0 ? QStringLiteral("名前") : QStringLiteral("フォルダ");
    if (row < 1 || row > static_cast<int>(rows.size()) || column < 0 || column > 1) return {};
    return rows[row - 1][column];
}

void FakeOperationHost::setTotalPageNumber(int32_t value) {
    total = value;
    totalsWritten.push_back(value);
}

void FakeOperationHost::showStatus(const QString& text) {
    statuses << text;
    record(QStringLiteral("showStatus"), {arg(text)});
}

void FakeOperationHost::processEvents() {
    ++pumps;
    record(QStringLiteral("processEvents"));
    if (onPump) onPump();
}

namespace {
QString stageName(OperationStage stage) {
    switch (stage) {
        case OperationStage::TotalCount:
            return QStringLiteral("count");
        case OperationStage::Check:
            return QStringLiteral("check");
        case OperationStage::BatchRun:
            break;
    }
    return QStringLiteral("run");
}
}  // namespace

void FakeOperationHost::workbookStarted(OperationStage stage, int row) {
    workbookEvents << QStringLiteral("started %1 %2").arg(stageName(stage)).arg(row);
}

void FakeOperationHost::sheetProcessed(const SheetReport& report) {
    reports.push_back(report);
    reports.back().sheet = Variant();
}

void FakeOperationHost::workbookFinished(OperationStage stage, int row) {
    workbookEvents << QStringLiteral("finished %1 %2").arg(stageName(stage)).arg(row);
}

void FakeOperationHost::record(const QString& member, Arguments args) {
    if (m_log) m_log->record(RecordedCall{QStringLiteral("Host"), member, InvokeKind::Method, std::move(args)});
}

QStringList afterCheck(const QStringList& loggedCalls) {
    qsizetype last = -1;
    for (qsizetype i = 0; i < loggedCalls.size(); ++i)
        if (loggedCalls[i].contains(QStringLiteral("事前確認中…"))) last = i;
    if (last < 0) return loggedCalls;
    const qsizetype pump = loggedCalls.indexOf(QStringLiteral("Host.processEvents method"), last);
    return loggedCalls.mid(pump + 1);
}

QStringList withoutCheck(const QStringList& statusesOrEvents) {
    QStringList kept;
    for (const QString& line : statusesOrEvents)
        if (!line.startsWith(QStringLiteral("事前確認中…")) && !line.contains(QStringLiteral(" check "))) kept << line;
    return kept;
}

}  // namespace pagrin::testing
