#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QCheckBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>
#include <QWidget>
#include <functional>
#include <optional>

#include "aids/TfrmHelp.h"
#include "automation/ObjectRegistry.h"
#include "automation/Variant.h"
#include "excel/RunOutcome.h"
#include "toolkit/RadioGroup.h"
#include "toolkit/SpinEdit.h"
#include "toolkit/StringGrid.h"

namespace pagrin {

class DesktopServices;
class WindowOperationHost;

// The main window frmPagrin. It owns the connection to the spreadsheet application
// (ExcelApp), the workbook list (the cells of StringGrid1) and the remembered options.
// Construction runs FormCreate; the first show runs FormShow; every close request runs
// FormCloseQuery, which never refuses.
class TfrmPagrin : public QWidget {
    Q_OBJECT
public:
    struct Environment {
        ObjectRegistry* registry = nullptr;    // where "Excel.Application" is created from
        DesktopServices* services = nullptr;   // message boxes, dialogs, address opener
        QString settingsPath;                  // the executable's path with ".ini"
        QString exeVersion;                    // "0.0.1.1"
    };

    explicit TfrmPagrin(Environment environment, QWidget* parent = nullptr);
    ~TfrmPagrin() override;

    // Program-wide state.
    Variant ExcelApp;
    QString ExeVersion, ExcelVersion, ExcelBuild, OsVersion;
    int PrintPageType = 0;
    int PageFormatType = 0;
    int FirstPageNumberType = 0;
    int TotalPageNumberType = 0;
    int NextFileRow = 0;

    // Controls placed on the window.
    QPushButton* btnDoProc = nullptr;
    QPushButton* btnFileAdd = nullptr;
    StringGrid* StringGrid1 = nullptr;
    QPushButton* btnFileUp = nullptr;
    QPushButton* btnFileDown = nullptr;
    QPushButton* btnFileUnSelect = nullptr;
    QPushButton* btnFileAllUnSelect = nullptr;
    QPushButton* btnExit = nullptr;
    RadioGroup* rgpProcPattern = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet2 = nullptr;
    QWidget* TabSheet4 = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    // While a batch run or a total count runs: btnAbort "中断" (also Esc) stands in for
    // btnDoProc, and ProgressBar1 beside the status text shows the workbooks done, n / N.
    QPushButton* btnAbort = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QFileDialog* OpenDialog1 = nullptr;
    QFontDialog* FontDialog1 = nullptr;

    // Page "Excel操作".
    QFrame *Bevel1 = nullptr, *Bevel2 = nullptr, *Bevel3 = nullptr, *Bevel4 = nullptr, *Bevel5 = nullptr,
           *Bevel6 = nullptr;
    QLabel *lblFirstPageNum = nullptr, *lblTotalPageNum = nullptr, *lblHeader = nullptr, *labelFooter = nullptr;
    RadioGroup* rgpPrintSheets = nullptr;
    RadioGroup* rgpFirstPageNum = nullptr;
    SpinEdit* spnFirstPageNum = nullptr;
    QCheckBox* ckbxFirstPageNum = nullptr;
    RadioGroup* rgpTotalPageNum = nullptr;
    SpinEdit* spnTotalPageNum = nullptr;
    QPushButton* btnCountAllPage = nullptr;
    QCheckBox* ckbxTotalPageNum = nullptr;
    QPushButton* btnFormatHelp = nullptr;
    QPushButton* btnGetFormat = nullptr;
    RadioGroup* rgpHeadFootFormat = nullptr;
    QCheckBox *ckbxLeftHeader = nullptr, *ckbxCenterHeader = nullptr, *ckbxRightHeader = nullptr;
    QCheckBox *ckbxLeftFooter = nullptr, *ckbxCenterFooter = nullptr, *ckbxRightFooter = nullptr;
    QLineEdit *edtLeftHeader = nullptr, *edtCenterHeader = nullptr, *edtRightHeader = nullptr;
    QLineEdit *edtLeftFooter = nullptr, *edtCenterFooter = nullptr, *edtRightFooter = nullptr;
    QCheckBox* ckbxMargin = nullptr;
    QLineEdit *edtMarginLeft = nullptr, *edtMarginTop = nullptr, *edtMarginHeader = nullptr;
    QLineEdit *edtMarginBottom = nullptr, *edtMarginFooter = nullptr, *edtMarginRight = nullptr;
    QCheckBox *ckbxPageCenter = nullptr, *ckbxPageCenterH = nullptr, *ckbxPageCenterV = nullptr;
    QToolButton* btnFontDlg = nullptr;

    // Page "About".
    QPushButton* btnInfoCopy = nullptr;
    QLabel *lblPGMName = nullptr, *lblExeVersion = nullptr, *lblOsVersion = nullptr, *lblExcelVersion = nullptr;
    QLabel *lblMyURL = nullptr, *lblMyURL2 = nullptr;

    // Life of the window.
    void FormCreate();
    void FormShow();
    void FormCloseQuery(bool& CanClose);

    // Workbook list.
    void btnFileAddClick();
    void btnFileUpClick();
    void btnFileDownClick();
    void btnFileUnSelectClick();
    void btnFileAllUnSelectClick();
    void StringGrid1DblClick();
    void UpdateFileButtons();

    // Options and interlocks.
    void ckbxLeftHeaderClick();
    void ckbxCenterHeaderClick();
    void ckbxRightHeaderClick();
    void ckbxLeftFooterClick();
    void ckbxCenterFooterClick();
    void ckbxRightFooterClick();
    void rgpPrintSheetsClick();
    void rgpHeadFootFormatClick();
    void rgpProcPatternClick();
    void rgpFirstPageNumClick();
    void rgpTotalPageNumClick();
    void edtMarginTopKeyPress(QChar& Key);
    void ckbxMarginClick();
    void ckbxPageCenterClick();

    // Operations on the workbooks.
    void btnDoProcClick();
    void btnCountAllPageClick();
    void btnGetFormatClick();
    // Stops the running batch run or total count once the workbook in hand is finished; the
    // window then says which workbooks were done.
    void btnAbortClick();

    // A total page count wrote `total` into spnTotalPageNum. A later change of the list sets
    // such a total back to 0, so that the next run counts again; a total typed since stays.
    void totalCounted(int total) { m_countedTotal = total; }

    // Aids and About.
    void btnFormatHelpClick();
    void btnFontDlgClick();
    void btnInfoCopyClick();
    void lblMyURLClick();
    void lblMyURLMouseMove();
    void lblMyURLMouseLeave();

    const Environment& environment() const { return m_env; }

    // The format code help window, created by the program entry after this window; not owned.
    // btnFormatHelpClick does nothing until it is set.
    void setHelpWindow(TfrmHelp* help) { frmHelp = help; }
    QPointer<TfrmHelp> frmHelp;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void createControls();
    void createExcelPage();
    void createAboutPage();
    void setTabOrder_();
    void connectHandlers();
    void connectMarginKeyFilter();
    void connectLinkLabel();
    void connectGridDoubleClick();
    bool eventFilter(QObject* watched, QEvent* event) override;
    void sectionCheckBoxClick(QCheckBox* box, QLineEdit* edit);
    void pageNumberGroupClick(RadioGroup* group, SpinEdit* spin, QCheckBox* update, int& optionValue);
    bool startExcel();
    void readSettings();

    void createRunControls();
    // Runs the batch run or the total count with the list and options locked, then reports a
    // stop or an error where it happened.
    void runListOperation(bool batchRun, const std::function<RunOutcome()>& operation);
    void closeIfStopped(RunOutcome outcome);
    // While a batch run or a total count waits between workbooks, neither the list nor the
    // options may change under it: the buttons that edit or reorder the list, the processing
    // pattern and the page "Excel操作" are off, btnAbort and ProgressBar1 are shown; all comes
    // back at its end.
    void setListEditable(bool editable);
    bool m_listLocked = false;
    // After a batch run or a total count that was stopped by btnAbort or ended in an error:
    // the status text and the current row tell where it ended.
    void reportStopped(bool batchRun);
    void reportFailed(bool batchRun);
    // The list changed: a counted total no longer matches it.
    void listChanged();
    std::optional<int> m_countedTotal;

    Environment m_env;
    std::unique_ptr<WindowOperationHost> m_host;  // the long operations' view of this window
    bool m_shown = false;
};

}  // namespace pagrin
