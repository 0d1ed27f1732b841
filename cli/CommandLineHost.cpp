// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CommandLineHost.h"

#include <QFileInfo>

namespace pagrin::cli {

CommandLineHost::CommandLineHost(const RunOptions& options, Progress& progress, Language language)
    : m_options(options), m_progress(progress), m_language(language), m_total(options.totalPages) {
    for (const QString& file : options.files) {
        const QFileInfo info(file);
        const QString path = info.absoluteFilePath();
        m_rows.push_back({info.fileName(), path.left(path.size() - info.fileName().size())});
        m_workbooks.push_back({file, {}, false});
    }
}

QString CommandLineHost::listCell(int column, int row) const {
    if (row < 1 || row > static_cast<int>(m_rows.size()) || column < 0 || column > 1) return {};
    return m_rows[row - 1][column];
}

int CommandLineHost::itemIndex(OptionGroup group) const {
    switch (group) {
        case OptionGroup::PrintSheets:
            return m_options.printSheets;
        case OptionGroup::FirstPageNum:
            return m_options.numbering;
        case OptionGroup::TotalPageNum:
            return m_options.total;
        case OptionGroup::ProcPattern:
            return m_options.pattern;
    }
    return -1;
}

bool CommandLineHost::keepChecked(KeepBox box) const {
    return box == KeepBox::FirstPageNum ? m_options.keepNumbering : m_options.keepTotal;
}

bool CommandLineHost::sectionChecked(HeaderFooterSection section) const {
    return m_options.sections[static_cast<size_t>(section)].has_value();
}

QString CommandLineHost::sectionText(HeaderFooterSection section) const {
    return m_options.sections[static_cast<size_t>(section)].value_or(QString());
}

void CommandLineHost::setSectionText(HeaderFooterSection section, const QString& text) {
    m_options.sections[static_cast<size_t>(section)] = text;
}

void CommandLineHost::workbookStarted(OperationStage stage, int row) {
    m_lastStage = stage;
    // A check reports what it finds all together, not as the failure of one workbook.
    if (stage != OperationStage::Check) {
        m_unfinishedRow = row;
        m_unfinishedStage = stage;
    }
    const QString what = stage == OperationStage::Check        ? pick(m_language, "checking", "事前確認")
                         : stage == OperationStage::TotalCount ? pick(m_language, "counting", "総ページ数算出")
                         : m_options.dryRun                    ? pick(m_language, "planning", "試行")
                                                               : pick(m_language, "processing", "処理中");
    m_progress.step(what, row, static_cast<int>(m_rows.size()), listCell(0, row));
}

void CommandLineHost::sheetProcessed(const SheetReport& report) {
    SheetResult sheet{report.index,           report.sheet.read(QStringLiteral("Name")).toText(),
                      report.firstPageNumber, report.pages,
                      report.printed,         report.sections};
    m_workbooks[report.row - 1].sheets.push_back(std::move(sheet));
}

void CommandLineHost::workbookFinished(OperationStage stage, int row) {
    if (stage == OperationStage::Check) return;
    m_unfinishedRow = 0;
    if (stage == OperationStage::BatchRun) m_workbooks[row - 1].finished = true;
}

}  // namespace pagrin::cli
