// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/FakeExcel.h"

#include <QFileInfo>

#include "automation/AutomationError.h"
#include "automation/MemberDispatch.h"

namespace pagrin::testing {

namespace {

const QStringList kSectionMembers = {QStringLiteral("LeftHeader"),   QStringLiteral("CenterHeader"),
                                     QStringLiteral("RightHeader"),  QStringLiteral("LeftFooter"),
                                     QStringLiteral("CenterFooter"), QStringLiteral("RightFooter")};
constexpr int32_t kRowsPerPage = 20;

std::shared_ptr<ScriptedObject> scripted(const Variant& v) {
    return std::dynamic_pointer_cast<ScriptedObject>(v.toObject());
}

}  // namespace

FakeSheet FakeSheet::untouched(const QString& name) {
    FakeSheet sheet;
    sheet.name = name;
    return sheet;
}

FakeSheet FakeSheet::ofPages(int32_t pages, const QString& name) {
    if (pages == 0) return untouched(name);
    FakeSheet sheet;
    sheet.name = name;
    sheet.rowCount = pages * kRowsPerPage;
    sheet.usedAddress = QStringLiteral("$A$1:$A$%1").arg(sheet.rowCount);
    sheet.a1 = QStringLiteral("見出し");
    for (int32_t page = 1; page < pages; ++page) sheet.hBreakRows.push_back(page * kRowsPerPage + 1);
    return sheet;
}

FakeSheet& FakeSheet::hide() {
    visible = false;
    return *this;
}

FakeSheet& FakeSheet::section(const QString& member, const QString& text) {
    sections.insert(member, text);
    return *this;
}

struct FakeExcel::LiveBook {
    bool readOnly = false;
    std::vector<std::shared_ptr<ScriptedObject>> sheets;
};

FakeExcel::FakeExcel() : m_app(ScriptedObject::create(QStringLiteral("Excel"), m_log)) {
    auto books = child(QStringLiteral("Books"));
    books->on(QStringLiteral("Open"), [this](InvokeKind, const Arguments& args) {
        const Variant* path = findArgument(args, 0, QStringLiteral("FileName"));
        const Variant* readOnly = findArgument(args, 1, QStringLiteral("ReadOnly"));
        return open(path ? path->toText() : QString(), readOnly && readOnly->toBool());
    });
    auto window = child(QStringLiteral("Window"));
    window->set(QStringLiteral("View"), 3);
    m_app->set(QStringLiteral("ScreenUpdating"), true)
        .set(QStringLiteral("WorkBooks"), DispatchPtr(books))
        .set(QStringLiteral("ActiveWindow"), DispatchPtr(window));
}

std::shared_ptr<ScriptedObject> FakeExcel::child(const QString& name) { return ScriptedObject::create(name, m_log); }

void FakeExcel::addFile(const QString& path, FakeWorkbook sheets) { m_files[path] = std::move(sheets); }

const FakeWorkbook& FakeExcel::file(const QString& path) const { return m_files.at(path); }

Variant FakeExcel::liveSheet(const FakeSheet& sheet) { return Variant(DispatchPtr(makeSheet(sheet.name, sheet))); }

QStringList FakeExcel::openFiles() const {
    QStringList paths;
    for (const auto& [path, book] : m_open) paths << path;
    return paths;
}

Variant FakeExcel::open(const QString& path, bool readOnly) {
    const auto file = m_files.find(path);
    if (file == m_files.end()) throw AutomationError(QStringLiteral("「%1」が見つかりません").arg(path));
    const QString bookName = QFileInfo(path).fileName();
    auto live = std::make_shared<LiveBook>();
    live->readOnly = readOnly;
    for (const FakeSheet& sheet : file->second) live->sheets.push_back(makeSheet(bookName + u'!' + sheet.name, sheet));
    m_open[path] = live;

    auto book = child(bookName);
    book->on(QStringLiteral("WorkSheets"), [this, live, bookName](InvokeKind kind, const Arguments& args) -> Variant {
        const int32_t count = static_cast<int32_t>(live->sheets.size());
        if (kind == InvokeKind::Read) {
            auto collection = child(bookName + QStringLiteral(".WorkSheets"));
            collection->set(QStringLiteral("Count"), count);
            return DispatchPtr(collection);
        }
        const Variant* index = findArgument(args, 0);
        const int32_t i = index ? index->toInt() : 0;
        if (i < 1 || i > count) throw AutomationError(QStringLiteral("インデックスが有効範囲にありません"));
        return DispatchPtr(live->sheets[i - 1]);
    });
    book->on(QStringLiteral("Save"), [this, live, path](InvokeKind, const Arguments&) -> Variant {
        if (live->readOnly) throw AutomationError(QStringLiteral("「%1」は読み取り専用です").arg(path));
        if (m_refusals.count(path)) throw AutomationError(m_refusals.at(path));
        FakeWorkbook& disk = m_files[path];
        for (size_t i = 0; i < disk.size(); ++i) {
            const auto setup = scripted(live->sheets[i]->value(QStringLiteral("PageSetup")));
            for (const QString& member : kSectionMembers) disk[i].sections[member] = setup->value(member).toText();
            disk[i].firstPageNumber = setup->value(QStringLiteral("FirstPageNumber")).toInt();
        }
        return {};
    });
    book->on(QStringLiteral("SaveObstacle"), [this, path](InvokeKind, const Arguments&) -> Variant {
        const auto refusal = m_refusals.find(path);
        return refusal == m_refusals.end() ? QString() : refusal->second;
    });
    book->on(QStringLiteral("Close"), [this, path](InvokeKind, const Arguments&) -> Variant {
        m_open.erase(path);
        return {};
    });
    return DispatchPtr(book);
}

std::shared_ptr<ScriptedObject> FakeExcel::makeSheet(const QString& objectName, const FakeSheet& sheet) {
    auto live = child(objectName);

    auto setup = child(objectName + QStringLiteral(".PageSetup"));
    for (const QString& member : kSectionMembers) setup->set(member, sheet.sections.value(member));
    setup->set(QStringLiteral("FirstPageNumber"), sheet.firstPageNumber);

    auto rows = child(objectName + QStringLiteral(".UsedRange.Rows"));
    rows->set(QStringLiteral("Count"), sheet.rowCount);
    auto columns = child(objectName + QStringLiteral(".UsedRange.Columns"));
    columns->set(QStringLiteral("Count"), sheet.columnCount);
    auto used = child(objectName + QStringLiteral(".UsedRange"));
    used->set(QStringLiteral("Address"), sheet.usedAddress)
        .set(QStringLiteral("Row"), sheet.firstRow)
        .set(QStringLiteral("Column"), sheet.firstColumn)
        .set(QStringLiteral("Rows"), DispatchPtr(rows))
        .set(QStringLiteral("Columns"), DispatchPtr(columns));

    auto a1 = child(objectName + QStringLiteral(".A1"));
    a1->set(QStringLiteral("value"), sheet.a1);
    auto lastCell = child(objectName + QStringLiteral(".LastCell"));
    lastCell->set(QStringLiteral("Select"), Variant());
    auto rangeA1 = child(objectName + QStringLiteral(".Range"));
    rangeA1->set(QStringLiteral("SpecialCells"), DispatchPtr(lastCell));

    // A page-break collection: read gives its Count, get(i) the i-th break and its Location.
    auto breaks = [this, objectName](const QString& member, std::vector<int32_t> locations, const QString& coordinate) {
        return [=, this](InvokeKind kind, const Arguments& args) -> Variant {
            const int32_t count = static_cast<int32_t>(locations.size());
            if (kind == InvokeKind::Read) {
                auto collection = child(objectName + u'.' + member);
                collection->set(QStringLiteral("Count"), count);
                return DispatchPtr(collection);
            }
            const Variant* index = findArgument(args, 0);
            const int32_t i = index ? index->toInt() : 0;
            if (i < 1 || i > count) throw AutomationError(QStringLiteral("インデックスが有効範囲にありません"));
            auto location = child(QStringLiteral("%1.%2(%3).Location").arg(objectName, member).arg(i));
            location->set(coordinate, locations[i - 1]);
            auto pageBreak = child(QStringLiteral("%1.%2(%3)").arg(objectName, member).arg(i));
            pageBreak->set(QStringLiteral("Location"), DispatchPtr(location));
            return DispatchPtr(pageBreak);
        };
    };

    live->set(QStringLiteral("Name"), sheet.name)
        .set(QStringLiteral("Visible"), sheet.visible)
        .set(QStringLiteral("PageSetup"), DispatchPtr(setup))
        .set(QStringLiteral("UsedRange"), DispatchPtr(used))
        .set(QStringLiteral("Cells"), DispatchPtr(a1))
        .set(QStringLiteral("Range"), DispatchPtr(rangeA1))
        .set(QStringLiteral("Select"), Variant())
        .set(QStringLiteral("Activate"), Variant())
        .on(QStringLiteral("HPageBreaks"),
            breaks(QStringLiteral("HPageBreaks"), sheet.hBreakRows, QStringLiteral("Row")))
        .on(QStringLiteral("VPageBreaks"),
            breaks(QStringLiteral("VPageBreaks"), sheet.vBreakColumns, QStringLiteral("Column")));
    std::weak_ptr<ScriptedObject> weakSetup = setup;
    live->on(QStringLiteral("PrintOut"), [this, objectName, weakSetup](InvokeKind, const Arguments&) -> Variant {
        const auto setup = weakSetup.lock();
        Printout printout{objectName, setup->value(QStringLiteral("FirstPageNumber")).toInt(), {}};
        for (const QString& member : kSectionMembers) printout.sections[member] = setup->value(member).toText();
        m_printouts.push_back(printout);
        return {};
    });
    if (!sheet.failingMember.isEmpty())
        live->fail(sheet.failingMember, QStringLiteral("%1 の %2 に失敗しました").arg(objectName, sheet.failingMember));
    return live;
}

}  // namespace pagrin::testing
