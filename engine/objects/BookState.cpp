// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/objects/BookState.h"

#include <QFile>
#include <QFileInfo>

#include "automation/AutomationError.h"
#include "engine/layout/PageLayouter.h"
#include "engine/layout/SheetLayoutInput.h"
#include "engine/io/WorkbookSaver.h"
#include "engine/objects/SaveObstacle.h"

namespace pagrin::engine {

namespace {
constexpr int kNormalView = 1;
constexpr int kPageBreakPreview = 2;
}  // namespace

BookState::BookState(Workbook model, QString path, bool readOnly)
    : m_model(std::move(model)), m_path(std::move(path)), m_readOnly(readOnly), m_sessions(m_model.sheetCount()) {
    const auto& sheets = m_model.sheets();
    for (size_t i = 0; i < sheets.size(); ++i)
        if (sheets[i].kind() == SheetKind::Worksheet) m_worksheets.push_back(i);
    // A file may name a sheet past its last one as active; the first sheet stands in.
    m_activeSheet = m_model.activeSheet() < sheets.size() ? m_model.activeSheet() : 0;
    for (size_t i = 0; i < sheets.size(); ++i)
        if (sheets[i].view().selected) m_selectedSheets.push_back(i);
    if (m_selectedSheets.empty() && !sheets.empty()) m_selectedSheets.push_back(m_activeSheet);
    m_stamp = m_model.fileStamp();
    m_openedActiveSheet = m_activeSheet;
    m_openedSelectedSheets = m_selectedSheets;
    bumpActivation();
}

QString BookState::fileName() const { return QFileInfo(m_path).fileName(); }

void BookState::requireOpen() const {
    if (!m_open) throw AutomationError(QStringLiteral("ブックは既に閉じられています: %1").arg(m_path));
}

void BookState::close() {
    m_open = false;
    m_model = Workbook();
    m_sessions.clear();
    m_worksheets.clear();
    m_selectedSheets.clear();
}

void BookState::save(FileOps& ops) {
    requireOpen();
    if (m_readOnly)
        throw AutomationError(QStringLiteral("読み取り専用で開いたブックは保存できません: %1").arg(m_path));
    auto saved = WorkbookSaver::save(m_model, windowState(), m_path, m_stamp, ops);
    if (!saved) throw AutomationError(saved.status().message());
    m_stamp = std::move(saved.value());
}

QString BookState::saveObstacle() const {
    requireOpen();
    if (QString obstacle = engine::saveObstacle(m_path, m_stamp); !obstacle.isEmpty()) return obstacle;
    // A workbook whose structure a save cannot keep is refused by the save itself; building the
    // save in memory finds that now, before anything prints.
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly)) return QStringLiteral("保存の前にファイルを読み込めません: %1").arg(m_path);
    const QByteArray bytes = file.readAll();
    const auto* data = reinterpret_cast<const std::byte*>(bytes.constData());
    auto built = WorkbookSaver::build(m_model, windowState(), {data, data + bytes.size()}, m_path);
    return built ? QString() : built.status().message();
}

WindowState BookState::windowState() const {
    WindowState window;
    window.activeSheet = m_activeSheet;
    window.selectedSheets = m_selectedSheets;
    window.openedActiveSheet = m_openedActiveSheet;
    window.openedSelectedSheets = m_openedSelectedSheets;
    for (const SheetSession& session : m_sessions) {
        window.selections.push_back(session.selection);
        window.views.push_back(session.view);
    }
    return window;
}

const PageLayout& BookState::layout(size_t index) {
    SheetSession& session = m_sessions.at(index);
    if (!session.layout) session.layout = PageLayouter::layOut(SheetLayoutInput::fromSheet(m_model, index));
    return *session.layout;
}

const CellText& BookState::cellText(size_t index) {
    SheetSession& session = m_sessions.at(index);
    if (!session.cellText) session.cellText = std::make_shared<const CellText>(m_model, index);
    return *session.cellText;
}

void BookState::activate(size_t index) {
    m_activeSheet = index;
    bumpActivation();
}

void BookState::selectSheet(size_t index) {
    m_selectedSheets = {index};
    activate(index);
}

std::optional<CellRange> BookState::selection(size_t index) const { return m_sessions.at(index).selection; }

void BookState::setSelection(size_t index, const CellRange& range) { m_sessions.at(index).selection = range; }

int BookState::view(size_t index) const {
    const SheetSession& session = m_sessions.at(index);
    if (session.view) return *session.view;
    return m_model.sheets().at(index).view().pageBreakPreview ? kPageBreakPreview : kNormalView;
}

void BookState::setView(size_t index, int view) { m_sessions.at(index).view = view; }

void BookState::bumpActivation() {
    static uint64_t counter = 0;
    m_activationOrder = ++counter;
}

}  // namespace pagrin::engine
