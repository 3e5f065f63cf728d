#pragma once

#include "app/DocumentEditor.h"
#include "app/NewsLink.h"
#include "app/TableModels.h"
#include "app/WindowServices.h"
#include "core/check/CheckOptions.h"
#include "core/legend/NameCapture.h"
#include "core/legend/Tables.h"
#include "news/LinkEntry.h"

#include <QMainWindow>
#include <QString>

#include <functional>

class QAction;
class QMenu;
class QPushButton;
class QTimer;
class QToolButton;
class QTreeView;
class QUndoStack;

class Tfrmintag;

namespace vorlane {
class CheckOptionsMenu;
class DocumentOpener;
class FindingsController;
class FindingsPane;
class PaneUndo;
class ReportExport;
class ScopeDisplay;
class StatusNotice;
class WorkKeeper;
}  // namespace vorlane

// The main window. Its commands are the handlers named after their controls;
// each reads the document text afresh from the editor, works on the two
// tables and writes results back to the tables, the editor colours or the
// clipboard. The rules themselves live in the core; the editor, the table
// models and the status-bar link are classes of their own that the window
// wires.
class Tfrmmain final : public QMainWindow {
    Q_OBJECT

public:
    explicit Tfrmmain(Tfrmintag* intag, vorlane::WindowServices services = {}, QWidget* parent = nullptr);
    ~Tfrmmain() override;

    // Runs a handler the way the window does: an error that escapes it is
    // shown in the error box, and the window carries on with the state the
    // handler reached.
    void run(void (Tfrmmain::*handler)());

    // ---- application shell
    void FormCreate();
    void RichEdit1Change();
    void N3Click();  // 粘贴待检测内容
    void N2Click();  // 全部清除
    void N4Click();  // 检查标号 (editor menu)
    void PopupMenu2Popup();

    // ---- legend import, export and editing
    void SpeedButton1Click();   // 导入
    void ExtractLegendClick();  // 从正文提取图例说明
    void N1Click();             // 从剪切板导入
    void N10Click();            // 导出到剪切板
    void N6Click();             // 自动生成标号数字
    void N5Click();             // 清除所有标号
    void N8Click();             // 删除当前标号
    void N12Click();            // 添加至图例说明
    void ListView2ColumnClick(int column);

    // ---- check
    void BitBtn1Click();  // 检查标号
    // How the window's check reads the text (the 选项 menu); the report says the same.
    vorlane::CheckOptions currentCheckOptions() const;

    // ---- highlighting and name capture
    void HLListView1();
    void HLListView2();
    void ListView1Click();
    void ListView1SelectItem();
    void ListView2Click();
    void ListView2SelectItem();
    void ListView2KeyDown(vorlane::NameStep step);  // Left: longer, Right: shorter
    void N11Click();                                // 添加标号名称
    void N14Click();                                // 高亮“图N”

    // ---- generators
    void N15Click();  // 生成【发明内容】到剪切板
    void N16Click();  // 生成【具体实施方式】到剪切板

    // ---- news link: the status bar's NewsLink does the work
    void Timer1Timer();
    void LinkLabel1LinkClick(const QString& address);
    const vorlane::LinkSlots& adstr() const;

    // Controls, named as the window describes them; public for tests.
    vorlane::DocumentEditor* RichEdit1 = nullptr;
    QTreeView* ListView1 = nullptr;  // suspect numerals
    QTreeView* ListView2 = nullptr;  // legend
    QPushButton* BitBtn1 = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    vorlane::NewsLink* LinkLabel2 = nullptr;
    QTimer* Timer1 = nullptr;     // LinkLabel2's rotation
    QMenu* PopupMenu1 = nullptr;  // legend list
    QMenu* PopupMenu2 = nullptr;  // editor
    QMenu* PopupMenu3 = nullptr;  // suspect list
    // The menu bar. Every action is made once and shown in each menu that
    // offers it: the popup menus above and these.
    QMenu* fileMenu = nullptr;        // 文件
    QMenu* editMenu = nullptr;        // 编辑
    QMenu* checkMenu = nullptr;       // 检查
    QMenu* legendMenu = nullptr;      // 图例说明
    QMenu* optionsMenu = nullptr;     // 选项
    QAction* newAction = nullptr;     // 新建
    QAction* openAction = nullptr;    // 打开…
    QAction* importAction = nullptr;  // 导入… (SpeedButton1's command)
    QAction* quitAction = nullptr;    // 退出
    // The check report, without and with the coloured text, and the legend as CSV.
    QAction* exportReportAction = nullptr;          // 导出报告…
    QAction* exportReportWithTextAction = nullptr;  // 导出报告（附彩色正文）…
    QAction* exportLegendAction = nullptr;          // 导出图例说明…
    // The legend's undo history, and 撤销/重做 for the pane in use.
    QUndoStack* legendHistory = nullptr;
    vorlane::PaneUndo* paneUndo = nullptr;
    // The status bar's notice, right of the link.
    vorlane::StatusNotice* Notice = nullptr;
    // The check's options (the 选项 menu), and the scope they give, shown
    // in the status bar.
    vorlane::CheckOptionsMenu* checkOptions = nullptr;
    vorlane::ScopeDisplay* ScopeLabel = nullptr;
    QAction* extractLegendAction = nullptr;  // 从正文提取图例说明
    // The findings list below the text, and what fills it and shows a finding.
    vorlane::FindingsPane* findingsPane = nullptr;
    vorlane::FindingsController* findingsController = nullptr;
    QAction* N1 = nullptr;
    QAction* N2 = nullptr;
    QAction* N3 = nullptr;
    QAction* N4 = nullptr;
    QAction* N5 = nullptr;
    QAction* N6 = nullptr;
    QAction* N8 = nullptr;
    QAction* N10 = nullptr;
    QAction* N11 = nullptr;
    QAction* N12 = nullptr;
    QAction* N14 = nullptr;
    QAction* N15 = nullptr;
    QAction* N16 = nullptr;

    vorlane::DocumentEditor& editor() { return *RichEdit1; }
    vorlane::LegendTable& legend() { return m_legend; }
    vorlane::SuspectTable& suspects() { return m_suspects; }
    // Tell the views that the tables changed: rows added, removed or moved.
    void legendRowsChanged();
    void suspectRowsChanged();
    // Tell the views that cell values changed and the rows stayed.
    void legendValuesChanged();
    void suspectValuesChanged();
    int legendSelectedIndex() const;   // -1 when none
    int suspectSelectedIndex() const;  // -1 when none
    void selectLegendRow(int index);
    void selectSuspectRow(int index);

    bool legendSortAscending = false;

    // The work kept between runs, and the documents opened into the editor.
    vorlane::WorkKeeper& workKeeper() { return *m_keeper; }
    vorlane::DocumentOpener& documentOpener() { return *m_opener; }
    // The reports and the legend written to files.
    vorlane::ReportExport& reportExport() { return *m_export; }
    // The file the text was opened from; empty when typed or pasted. The
    // window's title shows its name.
    QString documentFileName() const { return m_fileName; }
    void setDocumentFileName(const QString& path);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Saves the work first; stays open when that fails and the user says so.
    void closeEvent(QCloseEvent* event) override;

private:
    void buildLayout();
    void buildActions();
    void buildMenuBar();
    void connectEvents();
    void runCommand(const std::function<void()>& command);
    void showMessage(const QString& text);
    void showError(const QString& text);
    // Fills the import dialog with the legend paragraph of the text, in the
    // legend format; false when the text holds none.
    bool prefillLegendFromText();

    Tfrmintag* frmintag;
    vorlane::WindowServices m_services;
    vorlane::LegendTable m_legend;
    vorlane::SuspectTable m_suspects;
    vorlane::LegendModel* m_legendModel = nullptr;
    vorlane::SuspectModel* m_suspectModel = nullptr;
    vorlane::WorkKeeper* m_keeper = nullptr;
    vorlane::DocumentOpener* m_opener = nullptr;
    vorlane::ReportExport* m_export = nullptr;
    QString m_fileName;
};
