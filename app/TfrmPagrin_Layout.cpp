// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's controls: names, captions, positions (client coordinates at 96 dpi),
// fonts and initial states.
#include <QApplication>
#include <QHeaderView>
#include <QStyle>

#include "app/TfrmPagrin.h"
#include "toolkit/WinLook.h"

namespace pagrin {

namespace {

template <typename W>
W* place(W* widget, const char* name, int left, int top, int width, int height) {
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(left, top, width, height);
    return widget;
}

// A label sized to its text, as labels are.
QLabel* label(QWidget* parent, const char* name, const QString& text, int left, int top) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->move(left, top);
    l->adjustSize();
    return l;
}

QFrame* bevel(QWidget* parent, const char* name, int left, int top, int width, int height) {
    auto* f = place(new QFrame(parent), name, left, top, width, height);
    f->setFrameStyle(QFrame::Box | QFrame::Sunken);
    f->lower();
    return f;
}

// Check boxes whose caption stands left of the box.
QCheckBox* leftCheckBox(QWidget* parent, const char* name, const QString& caption, int left, int top) {
    auto* c = place(new QCheckBox(caption, parent), name, left, top, 33, 17);
    c->setLayoutDirection(Qt::RightToLeft);
    return c;
}

QLineEdit* sectionEdit(QWidget* parent, const char* name, int left, int top, int width) {
    auto* e = place(new QLineEdit(parent), name, left, top, width, 20);
    e->setEnabled(false);
    setFieldColor(e, clInactiveCaptionText());
    return e;
}

QLineEdit* marginEdit(QWidget* parent, const char* name, const QString& caption, int left, int top) {
    auto* e = place(new QLineEdit(parent), name, left, top, 41, 20);
    auto* l = new QLabel(caption, parent);
    l->setObjectName(QLatin1String(name) + QStringLiteral("Label"));
    l->adjustSize();
    l->move(left - l->width() - 3, top + 3);
    l->setBuddy(e);
    l->hide();
    e->hide();
    return e;
}

}  // namespace

void TfrmPagrin::createControls() {
    setObjectName(QStringLiteral("frmPagrin"));
    setFont(mappedFont(QStringLiteral("ＭＳ Ｐゴシック"), 12));
    setGeometry(73, 94, 552, 593);

    btnDoProc = place(new QPushButton(QStringLiteral("処理(&P)"), this), "btnDoProc", 8, 12, 73, 25);
    btnDoProc->setEnabled(false);
    btnFileAdd = place(new QPushButton(QStringLiteral("ファイル追加(&O)"), this), "btnFileAdd", 448, 53, 92, 25);

    StringGrid1 = place(new StringGrid(2, this), "StringGrid1", 8, 56, 433, 169);
    StringGrid1->setFont(mappedFont(QStringLiteral("ＭＳ 明朝"), 12));
    StringGrid1->horizontalHeader()->setFont(StringGrid1->font());
    StringGrid1->setColumnWidth(0, 201);
    StringGrid1->setColumnWidth(1, 227);
    StringGrid1->verticalHeader()->setDefaultSectionSize(20);
    StringGrid1->horizontalHeader()->setFixedHeight(20);
    StringGrid1->setRowCount(2);

    btnFileUp = place(new QPushButton(QStringLiteral("↑上へ移動(&U)"), this), "btnFileUp", 448, 89, 92, 25);
    btnFileDown = place(new QPushButton(QStringLiteral("↓下へ移動(&D)"), this), "btnFileDown", 448, 126, 92, 25);
    btnFileUnSelect = place(new QPushButton(QStringLiteral("選択解除(&E)"), this), "btnFileUnSelect", 448, 162, 92, 25);
    btnFileAllUnSelect =
        place(new QPushButton(QStringLiteral("全選択解除(&A)"), this), "btnFileAllUnSelect", 448, 199, 92, 25);
    for (QPushButton* b : {btnFileUp, btnFileDown, btnFileUnSelect, btnFileAllUnSelect}) b->setEnabled(false);

    btnExit = place(new QPushButton(QStringLiteral("終了(&X)"), this), "btnExit", 448, 12, 92, 25);
    btnExit->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));

    rgpProcPattern = place(new RadioGroup(QStringLiteral("処理パターン"),
                                          {QStringLiteral("印刷"), QStringLiteral("更新"), QStringLiteral("印刷＆更新")},
                                          3, this),
                           "rgpProcPattern", 88, 8, 353, 33);
    rgpProcPattern->setItemIndex(0);

    PageControl1 = place(new QTabWidget(this), "PageControl1", 8, 232, 537, 340);
    PageControl1->setTabPosition(QTabWidget::South);
    TabSheet2 = new QWidget;
    TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    TabSheet4 = new QWidget;
    TabSheet4->setObjectName(QStringLiteral("TabSheet4"));
    PageControl1->addTab(TabSheet2, QStringLiteral("Excel操作"));
    PageControl1->addTab(TabSheet4, QStringLiteral("About"));
    PageControl1->setCurrentIndex(0);
    createExcelPage();
    createAboutPage();

    StatusBar1 = place(new QStatusBar(this), "StatusBar1", 0, 574, 552, 19);
    StatusBar1->setSizeGripEnabled(false);
    createRunControls();

    OpenDialog1 = new QFileDialog(this);
    OpenDialog1->setObjectName(QStringLiteral("OpenDialog1"));
    OpenDialog1->setDefaultSuffix(QStringLiteral("xls"));
    OpenDialog1->setNameFilter(QStringLiteral("ExcelFiles (*.xlsx *.xlsm *.xls)"));
    FontDialog1 = new QFontDialog(this);
    FontDialog1->setObjectName(QStringLiteral("FontDialog1"));
    FontDialog1->setOption(QFontDialog::DontUseNativeDialog);
    // "ＭＳ Ｐゴシック" at 12 pixels is 9 points at 96 dpi.
    QFont initialFont(mappedFamily(QStringLiteral("ＭＳ Ｐゴシック")));
    initialFont.setPointSize(9);
    FontDialog1->setCurrentFont(initialFont);
}

void TfrmPagrin::createExcelPage() {
    QWidget* p = TabSheet2;
    Bevel3 = bevel(p, "Bevel3", 8, 0, 153, 129);
    Bevel6 = bevel(p, "Bevel6", 160, 0, 361, 65);
    Bevel1 = bevel(p, "Bevel1", 160, 64, 361, 65);
    Bevel2 = bevel(p, "Bevel2", 8, 128, 513, 129);
    Bevel4 = bevel(p, "Bevel4", 8, 256, 361, 57);
    Bevel5 = bevel(p, "Bevel5", 368, 256, 153, 57);
    Bevel4->hide();
    Bevel5->hide();

    const QString asIs = QStringLiteral("そのまま出力");
    rgpPrintSheets = place(new RadioGroup(QStringLiteral("印刷対象シート"),
                                          {QStringLiteral("先頭シートのみ印刷"), QStringLiteral("全シート印刷")}, 1, p),
                           "rgpPrintSheets", 16, 8, 137, 49);
    rgpPrintSheets->setItemIndex(1);
    rgpFirstPageNum = place(new RadioGroup(QStringLiteral("ページ番号"), {asIs, QStringLiteral("全シートで連番")}, 1, p),
                            "rgpFirstPageNum", 168, 8, 153, 49);
    rgpFirstPageNum->setItemIndex(1);
    spnFirstPageNum = place(new SpinEdit(p), "spnFirstPageNum", 416, 8, 49, 21);
    spnFirstPageNum->setValue(1);
    ckbxFirstPageNum = place(new QCheckBox(QStringLiteral("更新"), p), "ckbxFirstPageNum", 328, 32, 49, 17);
    rgpTotalPageNum =
        place(new RadioGroup(QStringLiteral("総ページ数"), {asIs, QStringLiteral("右の総ページ数で置換")}, 1, p),
              "rgpTotalPageNum", 168, 72, 153, 49);
    rgpTotalPageNum->setItemIndex(0);
    spnTotalPageNum = place(new SpinEdit(p), "spnTotalPageNum", 416, 72, 49, 21);
    spnTotalPageNum->setValue(0);
    btnCountAllPage = place(new QPushButton(QStringLiteral("総ページ数算出(&C)"), p), "btnCountAllPage", 400, 96, 113, 25);
    btnCountAllPage->setEnabled(false);
    ckbxTotalPageNum = place(new QCheckBox(QStringLiteral("更新"), p), "ckbxTotalPageNum", 328, 96, 49, 17);

    lblFirstPageNum = label(p, "lblFirstPageNum", QStringLiteral("開始ページ番号"), 328, 16);
    lblFirstPageNum->setBuddy(spnFirstPageNum);
    lblTotalPageNum = label(p, "lblTotalPageNum", QStringLiteral("総ページ数"), 328, 80);
    lblTotalPageNum->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    lblTotalPageNum->setBuddy(spnTotalPageNum);

    btnFormatHelp = place(new QPushButton(QStringLiteral("書式ヘルプ(&H)"), p), "btnFormatHelp", 16, 136, 105, 25);
    btnFormatHelp->setIcon(style()->standardIcon(QStyle::SP_DialogHelpButton));
    btnGetFormat = place(new QPushButton(QStringLiteral("書式の取り込み(&F)"), p), "btnGetFormat", 16, 168, 105, 25);
    rgpHeadFootFormat = place(new RadioGroup(QStringLiteral("書式"),
                                             {QStringLiteral("個別に指定"), QStringLiteral("フッター中央にページ番号を強制設定"),
                                              QStringLiteral("フッター中央にページ番号/総ページ数を強制設定")},
                                             1, p),
                              "rgpHeadFootFormat", 160, 136, 353, 65);
    rgpHeadFootFormat->setItemIndex(1);

    lblHeader = label(p, "lblHeader", QStringLiteral("ヘッダー"), 16, 208);
    labelFooter = label(p, "labelFooter", QStringLiteral("フッター"), 16, 232);
    const QString left = QStringLiteral("左"), center = QStringLiteral("中"), right = QStringLiteral("右");
    ckbxLeftHeader = leftCheckBox(p, "ckbxLeftHeader", left, 64, 208);
    edtLeftHeader = sectionEdit(p, "edtLeftHeader", 104, 206, 108);
    ckbxCenterHeader = leftCheckBox(p, "ckbxCenterHeader", center, 216, 208);
    edtCenterHeader = sectionEdit(p, "edtCenterHeader", 256, 206, 108);
    ckbxRightHeader = leftCheckBox(p, "ckbxRightHeader", right, 368, 208);
    edtRightHeader = sectionEdit(p, "edtRightHeader", 408, 206, 105);
    ckbxLeftFooter = leftCheckBox(p, "ckbxLeftFooter", left, 64, 232);
    edtLeftFooter = sectionEdit(p, "edtLeftFooter", 104, 230, 108);
    ckbxCenterFooter = leftCheckBox(p, "ckbxCenterFooter", center, 216, 232);
    edtCenterFooter = sectionEdit(p, "edtCenterFooter", 256, 230, 108);
    ckbxRightFooter = leftCheckBox(p, "ckbxRightFooter", right, 368, 232);
    edtRightFooter = sectionEdit(p, "edtRightFooter", 408, 230, 105);

    // Margins and page centring are laid out but never offered to the user.
    ckbxMargin = place(new QCheckBox(QStringLiteral("余白"), p), "ckbxMargin", 16, 264, 49, 17);
    edtMarginLeft = marginEdit(p, "edtMarginLeft", QStringLiteral("左"), 88, 272);
    edtMarginTop = marginEdit(p, "edtMarginTop", QStringLiteral("上"), 152, 264);
    edtMarginHeader = marginEdit(p, "edtMarginHeader", QStringLiteral("ヘッダー"), 248, 264);
    edtMarginBottom = marginEdit(p, "edtMarginBottom", QStringLiteral("下"), 152, 288);
    edtMarginFooter = marginEdit(p, "edtMarginFooter", QStringLiteral("フッター"), 248, 288);
    edtMarginRight = marginEdit(p, "edtMarginRight", QStringLiteral("右"), 312, 272);
    ckbxPageCenter = place(new QCheckBox(QStringLiteral("ページ中央"), p), "ckbxPageCenter", 376, 264, 89, 17);
    ckbxPageCenterH = place(new QCheckBox(QStringLiteral("水平"), p), "ckbxPageCenterH", 392, 288, 49, 17);
    ckbxPageCenterV = place(new QCheckBox(QStringLiteral("垂直"), p), "ckbxPageCenterV", 456, 288, 49, 17);
    for (QCheckBox* c : {ckbxMargin, ckbxPageCenter}) {
        QFont bold = c->font();
        bold.setBold(true);
        c->setFont(bold);
        c->setEnabled(false);
    }
    for (QWidget* w : {static_cast<QWidget*>(ckbxMargin), static_cast<QWidget*>(ckbxPageCenter),
                       static_cast<QWidget*>(ckbxPageCenterH), static_cast<QWidget*>(ckbxPageCenterV)})
        w->hide();

    // A flat button never takes the focus, so the edit being typed in keeps its caret.
    btnFontDlg = place(new QToolButton(p), "btnFontDlg", 128, 136, 23, 22);
    btnFontDlg->setText(QStringLiteral("A"));
    btnFontDlg->setAutoRaise(true);
    btnFontDlg->setFocusPolicy(Qt::NoFocus);
    btnFontDlg->setFont(mappedFont(QStringLiteral("ＭＳ Ｐ明朝"), 16, true));
    btnFontDlg->hide();
}

void TfrmPagrin::createAboutPage() {
    QWidget* p = TabSheet4;
    btnInfoCopy = place(new QPushButton(QStringLiteral("実行環境情報取得(&C)"), p), "btnInfoCopy", 400, 8, 129, 25);
    lblPGMName = label(p, "lblPGMName", QStringLiteral("Pagrin (Excel関連ユーティリティ)"), 40, 16);
    QFont bold = lblPGMName->font();
    bold.setBold(true);
    lblPGMName->setFont(bold);
    lblPGMName->adjustSize();
    lblExeVersion = label(p, "lblExeVersion", QStringLiteral("ver0.0.0.0"), 240, 16);
    lblOsVersion = label(p, "lblOsVersion", QStringLiteral("OsVersion"), 40, 40);
    lblExcelVersion = label(p, "lblExcelVersion", QStringLiteral("ExcelVersion"), 40, 56);
    lblMyURL = label(p, "lblMyURL", QStringLiteral("https://pagrin.example.org/"), 40, 88);
    lblMyURL->setMouseTracking(true);
    lblMyURL2 = label(p, "lblMyURL2", QStringLiteral("https://pagrin.example.org/support/"), 40, 104);
    lblMyURL2->hide();
}

void TfrmPagrin::setTabOrder_() {
    const QList<QWidget*> order = {
        btnDoProc, btnFileAdd, StringGrid1, btnFileUp, btnFileDown, btnFileUnSelect, btnFileAllUnSelect, btnExit,
        rgpProcPattern->button(0), rgpProcPattern->button(1), rgpProcPattern->button(2), PageControl1,
        // page "Excel操作"
        rgpPrintSheets->button(0), rgpPrintSheets->button(1), rgpFirstPageNum->button(0), rgpFirstPageNum->button(1),
        spnFirstPageNum, ckbxFirstPageNum, rgpTotalPageNum->button(0), rgpTotalPageNum->button(1), spnTotalPageNum,
        btnCountAllPage, ckbxTotalPageNum, btnFormatHelp, btnGetFormat, rgpHeadFootFormat->button(0),
        rgpHeadFootFormat->button(1), rgpHeadFootFormat->button(2), ckbxLeftHeader, edtLeftHeader, ckbxCenterHeader,
        edtCenterHeader, ckbxRightHeader, edtRightHeader, ckbxLeftFooter, edtLeftFooter, ckbxCenterFooter,
        edtCenterFooter, ckbxRightFooter, edtRightFooter, ckbxMargin, edtMarginLeft, edtMarginTop, edtMarginHeader,
        edtMarginBottom, edtMarginFooter, edtMarginRight, ckbxPageCenter, ckbxPageCenterH, ckbxPageCenterV,
        // page "About"
        btnInfoCopy};
    for (int i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

}  // namespace pagrin
