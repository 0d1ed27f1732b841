// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's life: creation (start the spreadsheet application, read the settings),
// the first show, and the close request (quit it, write the settings).
#include "app/TfrmPagrin.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QScreen>

#include "app/DesktopServices.h"
#include "app/WindowOperationHost.h"
#include "app/WindowPlacement.h"
#include "automation/AutomationError.h"
#include "toolkit/MemIniFile.h"

namespace pagrin {

namespace {
const QString kSectionPagrin = QStringLiteral("Pagrin");
const QString kSectionWindow = QStringLiteral("WINDOW");
const QString kSectionOption = QStringLiteral("OPTION");
}  // namespace

TfrmPagrin::TfrmPagrin(Environment environment, QWidget* parent)
    : QWidget(parent), m_env(std::move(environment)), m_host(std::make_unique<WindowOperationHost>(*this)) {
    createControls();
    setTabOrder_();
    connectHandlers();
    FormCreate();
}

TfrmPagrin::~TfrmPagrin() = default;

void TfrmPagrin::connectHandlers() {
    connect(btnExit, &QPushButton::clicked, this, &QWidget::close);
    connect(btnDoProc, &QPushButton::clicked, this, &TfrmPagrin::btnDoProcClick);
    connect(btnFileAdd, &QPushButton::clicked, this, &TfrmPagrin::btnFileAddClick);
    connect(btnFileUp, &QPushButton::clicked, this, &TfrmPagrin::btnFileUpClick);
    connect(btnFileDown, &QPushButton::clicked, this, &TfrmPagrin::btnFileDownClick);
    connect(btnFileUnSelect, &QPushButton::clicked, this, &TfrmPagrin::btnFileUnSelectClick);
    connect(btnFileAllUnSelect, &QPushButton::clicked, this, &TfrmPagrin::btnFileAllUnSelectClick);
    connectGridDoubleClick();
    connect(rgpProcPattern, &RadioGroup::click, this, &TfrmPagrin::rgpProcPatternClick);

    connect(rgpPrintSheets, &RadioGroup::click, this, &TfrmPagrin::rgpPrintSheetsClick);
    connect(rgpFirstPageNum, &RadioGroup::click, this, &TfrmPagrin::rgpFirstPageNumClick);
    connect(rgpTotalPageNum, &RadioGroup::click, this, &TfrmPagrin::rgpTotalPageNumClick);
    connect(rgpHeadFootFormat, &RadioGroup::click, this, &TfrmPagrin::rgpHeadFootFormatClick);
    connect(btnCountAllPage, &QPushButton::clicked, this, &TfrmPagrin::btnCountAllPageClick);
    connect(btnFormatHelp, &QPushButton::clicked, this, &TfrmPagrin::btnFormatHelpClick);
    connect(btnGetFormat, &QPushButton::clicked, this, &TfrmPagrin::btnGetFormatClick);
    connect(btnFontDlg, &QToolButton::clicked, this, &TfrmPagrin::btnFontDlgClick);
    // A check box's handler runs whenever its state changes, by the user or by a handler.
    connect(ckbxLeftHeader, &QCheckBox::toggled, this, &TfrmPagrin::ckbxLeftHeaderClick);
    connect(ckbxCenterHeader, &QCheckBox::toggled, this, &TfrmPagrin::ckbxCenterHeaderClick);
    connect(ckbxRightHeader, &QCheckBox::toggled, this, &TfrmPagrin::ckbxRightHeaderClick);
    connect(ckbxLeftFooter, &QCheckBox::toggled, this, &TfrmPagrin::ckbxLeftFooterClick);
    connect(ckbxCenterFooter, &QCheckBox::toggled, this, &TfrmPagrin::ckbxCenterFooterClick);
    connect(ckbxRightFooter, &QCheckBox::toggled, this, &TfrmPagrin::ckbxRightFooterClick);
    connect(ckbxMargin, &QCheckBox::toggled, this, &TfrmPagrin::ckbxMarginClick);
    connect(ckbxPageCenter, &QCheckBox::toggled, this, &TfrmPagrin::ckbxPageCenterClick);
    connectMarginKeyFilter();

    connect(btnInfoCopy, &QPushButton::clicked, this, &TfrmPagrin::btnInfoCopyClick);
    connectLinkLabel();
}

bool TfrmPagrin::startExcel() {
    try {
        ExcelApp = Variant(m_env.registry->create(QStringLiteral("Excel.Application")));
        return true;
    } catch (const AutomationError&) {
        ExcelApp = Variant::null();
        m_env.services->showMessage(this, QStringLiteral("Excelが起動できません"));
        return false;
    }
}

void TfrmPagrin::FormCreate() {
    // Without a spreadsheet application the steps that need none still run: the caption, the
    // fixed size, the list's heading row and the stored settings. Skipping them would let the
    // first added workbook overwrite the heading and the close step store zeros.
    if (startExcel()) {
        try {
            ExcelApp.put(QStringLiteral("Visible"), false);
            ExcelVersion = ExcelApp.read(QStringLiteral("Version")).toText();
            ExcelBuild = QString::number(ExcelApp.read(QStringLiteral("Build")).toInt());
            OsVersion = ExcelApp.read(QStringLiteral("OperatingSystem")).toText();
            ExcelApp.put(QStringLiteral("DisplayAlerts"), false);
            lblExcelVersion->setText(QStringLiteral("Excel Version : ") + ExcelVersion + QStringLiteral("   Build : ") +
                                     ExcelBuild);
            lblExcelVersion->adjustSize();
            lblOsVersion->setText(QStringLiteral("Operating System : ") + OsVersion);
            lblOsVersion->adjustSize();
            lblExeVersion->setText(QStringLiteral("ver ") + m_env.exeVersion);
            lblExeVersion->adjustSize();
        } catch (const AutomationError& e) {
            m_env.services->showError(this, e.message());
        }
    }
    ExeVersion = m_env.exeVersion;
    setWindowTitle(QApplication::applicationName() + QStringLiteral("  ") + ExeVersion);
    PageControl1->setCurrentIndex(0);
    // The client area is fixed; the desktop adds its own frame around it.
    setFixedSize(552, 593);
    NextFileRow = 1;
    StringGrid1->setRowCount(2);
    StringGrid1->setCell(0, 0, QStringLiteral("名前"));
    StringGrid1->setCell(1, 0, QStringLiteral("フォルダ"));
    readSettings();
}

void TfrmPagrin::readSettings() {
    const MemIniFile ini(m_env.settingsPath);
    const int top = ini.readInteger(kSectionWindow, QStringLiteral("Top"), 100);
    const int left = ini.readInteger(kSectionWindow, QStringLiteral("Left"), 200);
    QList<QRect> screens;
    for (const QScreen* screen : QGuiApplication::screens()) screens << screen->availableGeometry();
    move(placeOnScreen(QRect(QPoint(left, top), frameGeometry().size()), screens));
    PrintPageType = ini.readInteger(kSectionOption, QStringLiteral("PrintPageType"), 1);
    PageFormatType = ini.readInteger(kSectionOption, QStringLiteral("PageFormatType"), 1);
    FirstPageNumberType = ini.readInteger(kSectionOption, QStringLiteral("FirstPageNumberType"), 0);
    TotalPageNumberType = ini.readInteger(kSectionOption, QStringLiteral("TotalPageNumberType"), 0);
}

void TfrmPagrin::FormShow() {
    rgpPrintSheets->setItemIndex(PrintPageType);
    rgpFirstPageNum->setItemIndex(FirstPageNumberType);
    rgpTotalPageNum->setItemIndex(TotalPageNumberType);
    rgpHeadFootFormat->setItemIndex(PageFormatType);
    UpdateFileButtons();
    ckbxPageCenterClick();
    ckbxMarginClick();
    rgpProcPatternClick();
    rgpFirstPageNumClick();
    rgpTotalPageNumClick();
    rgpHeadFootFormatClick();
}

void TfrmPagrin::FormCloseQuery(bool& CanClose) {
    if (ExcelApp.isObject()) {
        try {
            ExcelApp.call(QStringLiteral("Quit"));
        } catch (const AutomationError&) {
            // The application has already gone; closing goes on and the settings are still written.
        }
    }
    ExcelApp = Variant();

    MemIniFile ini(m_env.settingsPath);
    ini.writeString(kSectionPagrin, QStringLiteral("Version"), ExeVersion);
    ini.writeInteger(kSectionWindow, QStringLiteral("Top"), pos().y());
    ini.writeInteger(kSectionWindow, QStringLiteral("Left"), pos().x());
    ini.writeInteger(kSectionOption, QStringLiteral("PrintPageType"), PrintPageType);
    ini.writeInteger(kSectionOption, QStringLiteral("PageFormatType"), PageFormatType);
    ini.writeInteger(kSectionOption, QStringLiteral("FirstPageNumberType"), FirstPageNumberType);
    ini.writeInteger(kSectionOption, QStringLiteral("TotalPageNumberType"), TotalPageNumberType);
    // A first run that keeps its settings under the configuration folder creates its folder.
    QDir().mkpath(QFileInfo(m_env.settingsPath).absolutePath());
    QString error;
    if (!ini.updateFile(&error))
        m_env.services->showError(
            this, QStringLiteral("設定ファイルを書き込めません: %1\n%2").arg(m_env.settingsPath, error));
    CanClose = true;
}

void TfrmPagrin::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (m_shown) return;
    m_shown = true;
    FormShow();
}

void TfrmPagrin::closeEvent(QCloseEvent* event) {
    // An operation waiting in the event loop finishes the workbook it is on and stops; its
    // handler then closes the window for real.
    if (m_host->longOperationRunning()) {
        event->ignore();
        if (m_host->closing()) return;
        if (m_env.services->askYesNo(
                this, QStringLiteral("処理中です。いま処理しているブックを終えてから中断し、終了しますか？")))
            m_host->requestStop(true);
        return;
    }
    bool canClose = true;
    FormCloseQuery(canClose);
    event->setAccepted(canClose);
}

}  // namespace pagrin
