// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPushButton>

#include "tests/app/MainWindowFixture.h"

using namespace pagrin;
using pagrin::testing::MainWindowFixture;

namespace {

// The shown main window with the list driven through its buttons, found by name.
class WorkbookListTest : public ::testing::Test {
public:  // the step table's actions drive the fixture
    void SetUp() override { w = &f.createAndShow(); }

    void click(const char* button) {
        auto* b = w->findChild<QPushButton*>(QLatin1String(button));
        ASSERT_NE(b, nullptr) << button;
        b->click();
    }
    void add(const QStringList& files) {
        f.services.openDialogAnswers.push_back(files);
        click("btnFileAdd");
    }
    StringGrid& grid() { return *w->findChild<StringGrid*>(QStringLiteral("StringGrid1")); }
    QStringList names() {
        QStringList n;
        for (int r = 1; r < grid().rowCount(); ++r) n << grid().cell(0, r);
        return n;
    }
    // Enabled states of the seven list-dependent buttons, as "1"/"0" in the order
    // btnDoProc, btnFileAllUnSelect, btnFileUnSelect, btnCountAllPage, btnGetFormat, btnFileUp, btnFileDown.
    QString buttonStates() {
        QString s;
        for (const char* name : {"btnDoProc", "btnFileAllUnSelect", "btnFileUnSelect", "btnCountAllPage",
                                 "btnGetFormat", "btnFileUp", "btnFileDown"})
            s += w->findChild<QPushButton*>(QLatin1String(name))->isEnabled() ? '1' : '0';
        return s;
    }
    void expectRowCountRule() { EXPECT_EQ(grid().rowCount(), std::max(w->NextFileRow, 2)); }

    MainWindowFixture f;
    TfrmPagrin* w = nullptr;
};

void doubleClick(QWidget* target, QPoint at) {
    QMouseEvent press(QEvent::MouseButtonPress, at, target->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent dbl(QEvent::MouseButtonDblClick, at, target->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
    QCoreApplication::sendEvent(target, &press);
    QCoreApplication::sendEvent(target, &dbl);
}

}  // namespace

TEST_F(WorkbookListTest, DialogIsSetUpForSeveralXlsFilesBeforeEveryShowing) {
    w->OpenDialog1->setNameFilter("Other (*.txt)");
    add({});
    ASSERT_EQ(f.services.openDialogsShown.size(), 1u);
    const auto& shown = f.services.openDialogsShown[0];
    EXPECT_EQ(shown.nameFilters, QStringList{"ExcelFile (*.xlsx *.xlsm *.xls)"});
    EXPECT_EQ(shown.fileMode, QFileDialog::ExistingFiles);
    EXPECT_EQ(shown.options, QFileDialog::ReadOnly | QFileDialog::DontUseNativeDialog);
    EXPECT_TRUE(shown.sizeGripEnabled);
    EXPECT_EQ(w->findChild<QFileDialog*>("OpenDialog1"), w->OpenDialog1);
}

TEST_F(WorkbookListTest, EachOperationKeepsRowsButtonsAndRowCountInStep) {
    struct Step {
        const char* fault;
        std::function<void(WorkbookListTest&)> act;
        QStringList names;
        int nextFileRow;
        QString buttons;
        int currentRow;
    };
    const QString d = QStringLiteral("/data/");
    const std::vector<Step> steps = {
        {"empty list not blank at start", [](auto&) {}, {""}, 1, "0000000", 1},
        {"cancel changes the list", [](auto& t) { t.add({}); }, {""}, 1, "0000000", 1},
        {"first file not in the blank row", [&](auto& t) { t.add({d + "c.xls"}); }, {"c.xls"}, 2, "1111100", 1},
        {"several files not appended in dialog order",
         [&](auto& t) { t.add({d + "a.xls", d + "B.xls", d + "c.xls"}); },
         {"c.xls", "a.xls", "B.xls", "c.xls"}, 5, "1111111", 1},
        {"up on row 1 moves something", [](auto& t) { t.click("btnFileUp"); }, {"c.xls", "a.xls", "B.xls", "c.xls"}, 5,
         "1111111", 1},
        {"down does not follow the moved workbook", [](auto& t) { t.click("btnFileDown"); },
         {"a.xls", "c.xls", "B.xls", "c.xls"}, 5, "1111111", 2},
        {"up does not follow the moved workbook", [](auto& t) { t.click("btnFileUp"); },
         {"c.xls", "a.xls", "B.xls", "c.xls"}, 5, "1111111", 1},
        {"down on the last workbook moves something",
         [](auto& t) {
             t.grid().setRow(4);
             t.click("btnFileDown");
         },
         {"c.xls", "a.xls", "B.xls", "c.xls"}, 5, "1111111", 4},
        {"removing the last row does not make the new last row current", [](auto& t) { t.click("btnFileUnSelect"); },
         {"c.xls", "a.xls", "B.xls"}, 4, "1111111", 3},
        {"sort not case-insensitive by name", [](auto& t) { t.w->StringGrid1DblClick(); }, {"a.xls", "B.xls", "c.xls"},
         4, "1111111", 3},
        {"removing a middle row does not shift the rows below",
         [](auto& t) {
             t.grid().setRow(2);
             t.click("btnFileUnSelect");
         },
         {"a.xls", "c.xls"}, 3, "1111111", 2},
        {"one workbook left still allows moving",
         [](auto& t) { t.click("btnFileUnSelect"); }, {"a.xls"}, 2, "1111100", 1},
        {"removing the only workbook leaves no blank row", [](auto& t) { t.click("btnFileUnSelect"); }, {""}, 1,
         "0000000", 1},
        {"same file twice not listed twice", [&](auto& t) { t.add({d + "x.xls", d + "x.xls", d + "y.xls"}); },
         {"x.xls", "x.xls", "y.xls"}, 4, "1111111", 1},
        {"emptying the list leaves rows behind", [](auto& t) { t.click("btnFileAllUnSelect"); }, {""}, 1, "0000000", 1},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.fault);
        s.act(*this);
        EXPECT_EQ(names(), s.names);
        EXPECT_EQ(w->NextFileRow, s.nextFileRow);
        EXPECT_EQ(buttonStates(), s.buttons);
        EXPECT_EQ(grid().row(), s.currentRow);
        expectRowCountRule();
        EXPECT_EQ(grid().cell(0, 0), "名前");
        EXPECT_TRUE(w->btnFileAdd->isEnabled());
    }
}

TEST_F(WorkbookListTest, FolderAndNameGiveTheChosenPathBackForOddNames) {
    const QStringList paths = {"/home/u/表/ソフト 一覧.xls", "/tmp/with blanks/ a b .xls", "/r.xls"};
    add(paths);
    for (int r = 1; r <= paths.size(); ++r) {
        EXPECT_TRUE(grid().cell(1, r).endsWith('/'));
        EXPECT_EQ(grid().cell(1, r) + grid().cell(0, r), paths[r - 1]);
    }
    EXPECT_EQ(grid().cell(0, 1), "ソフト 一覧.xls");
}

TEST_F(WorkbookListTest, AddingFitsTheColumnsToTheGridWidth) {
    add({"/a/b.xls"});
    EXPECT_EQ(grid().colWidth(0) + grid().colWidth(1), grid().width() - 5);
}

TEST_F(WorkbookListTest, DoubleClickOnCellHeadingOrEmptyAreaSortsByName) {
    struct Case {
        const char* fault;
        std::function<QWidget*(StringGrid&)> target;
        QPoint at;
    };
    const Case cases[] = {
        {"double click on a cell does not sort", [](StringGrid& g) { return g.viewport(); }, {5, 5}},
        {"double click on the heading does not sort",
         [](StringGrid& g) { return g.horizontalHeader()->viewport(); }, {5, 5}},
        {"double click below the last row does not sort", [](StringGrid& g) { return g.viewport(); }, {5, 140}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        click("btnFileAllUnSelect");
        add({"/d/z.xls", "/d/m.xls", "/d/a.xls"});
        doubleClick(c.target(grid()), c.at);
        EXPECT_EQ(names(), (QStringList{"a.xls", "m.xls", "z.xls"}));
    }
}
