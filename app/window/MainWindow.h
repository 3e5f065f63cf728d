#pragma once

#include "app/editor/DocumentEditor.h"
#include "app/news/NewsLink.h"
#include "app/window/WindowServices.h"
#include "core/check/Check.h"
#include "core/legend/NameCapture.h"

#include <QMainWindow>
#include <QString>

#include <functional>

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QSplitter;
class QToolButton;
class QTreeView;

namespace vorlane {

class AnalysisRunner;
class BusyIndicator;
class CheckOptionsMenu;
class ModeDisplay;
class DocumentOpener;
class EncodingDisplay;
class FindBar;
class FindingsController;
class FindingsPane;
class LegendImportDialog;
class PaneUndo;
class ReportExport;
class PartsDisplay;
class ScopeDisplay;
class StatusNotice;
class StatusSummary;
class Work;
class WorkKeeper;

// The main window: it builds the views of the work (the editor, the legend
// and suspect lists, the findings list, the status bar) and its actions, and
// wires them. Its commands are short: each reads what the user chose in the
// views and changes the work through its functions and undo steps, or hands
// over to the part that does the work (the analysis runner, the opener, the
// exporter, the kept work). The rules live in the core.
class MainWindow final : public QMainWindow {
    Q_OBJECT

public:
    explicit MainWindow(LegendImportDialog* importDialog, WindowServices services = {}, QWidget* parent = nullptr);
    ~MainWindow() override;

    // Shows the window in front of the others, as a second start of the
    // program asks.
    void bringToFront();

    // Runs a command the way the window does: an error that escapes it is
    // shown in the error box, and the window carries on with the state the
    // command reached.
    void run(void (MainWindow::*command)());

    // ---- the text
    void pasteText();           // 粘贴待检测内容
    void clearText();           // 全部清除
    void updateTextCommands();  // 高亮“图N” and the generators follow the text

    // ---- legend import, export and editing
    void importLegend();               // 导入
    void extractLegend();              // 从正文提取图例说明
    void importLegendFromClipboard();  // 从剪切板导入
    void copyLegend();                 // 导出到剪切板
    void generateLegend();             // 自动生成标号数字
    void clearTables();                // 清除所有标号
    void deleteLegendRow();            // 删除当前标号
    void addSuspectToLegend();         // 添加至图例说明
    void sortLegendByColumn(int column);

    // ---- check
    void runCheck();  // 检查标号 (on a worker thread; see AnalysisRunner)

    // ---- highlighting and name capture
    void highlightSuspect();
    void highlightLegendRow();
    void captureLongerName();      // Left on the legend list
    void captureShorterName();     // Right on the legend list
    void nameRowsFromSelection();  // 添加标号名称
    void highlightFigures();       // 高亮“图N”

    // ---- finding places in the text
    void findInText();  // 查找…: the bar below the editor
    void goToLine();    // 转到行…

    // ---- generators
    void copySummary();     // 生成【发明内容】到剪切板
    void copyEmbodiment();  // 生成【具体实施方式】到剪切板

    // The document, and what analyses it.
    Work* work = nullptr;
    AnalysisRunner* analysisRunner = nullptr;

    // Controls; public for tests.
    DocumentEditor* editor = nullptr;
    FindBar* findBar = nullptr;  // below the editor
    QTreeView* legendList = nullptr;
    QTreeView* suspectList = nullptr;
    QPushButton* checkButton = nullptr;
    QToolButton* importButton = nullptr;
    NewsLink* newsLink = nullptr;
    QMenu* legendContextMenu = nullptr;
    QMenu* editorContextMenu = nullptr;
    QMenu* suspectContextMenu = nullptr;
    // The menu bar. Every action is made once and shown in each menu that
    // offers it: the context menus above and these.
    QMenu* fileMenu = nullptr;      // 文件
    QMenu* editMenu = nullptr;      // 编辑
    QMenu* checkMenu = nullptr;     // 检查
    QMenu* legendMenu = nullptr;    // 图例说明
    QMenu* optionsMenu = nullptr;   // 选项
    QAction* newAction = nullptr;   // 新建
    QAction* openAction = nullptr;  // 打开…
    // 以其他编码重新打开: the text file open now, read again in the encoding chosen.
    QMenu* reopenMenu = nullptr;
    QAction* importAction = nullptr;  // 导入图例说明… (the import button's command)
    QAction* quitAction = nullptr;    // 退出
    // The check report, without and with the coloured text, and the legend as CSV.
    QAction* exportReportAction = nullptr;          // 导出报告…
    QAction* exportReportWithTextAction = nullptr;  // 导出报告（附彩色正文）…
    QAction* exportLegendAction = nullptr;          // 导出图例说明…
    QAction* exportWordAction = nullptr;            // 导出批注文档…
    // Esc: cancels the work under way shown by `busy`.
    QAction* cancelWorkAction = nullptr;
    QAction* extractLegendAction = nullptr;      // 从正文提取图例说明
    QAction* importClipboardAction = nullptr;    // 从剪切板导入
    QAction* generateLegendAction = nullptr;     // 自动生成标号数字
    QAction* clearTablesAction = nullptr;        // 清除所有标号
    QAction* deleteRowAction = nullptr;          // 删除当前标号
    QAction* copyLegendAction = nullptr;         // 导出到剪切板
    QAction* addSuspectAction = nullptr;         // 添加至图例说明
    QAction* nameFromSelectionAction = nullptr;  // 添加标号名称
    QAction* pasteTextAction = nullptr;          // 粘贴待检测内容
    QAction* clearTextAction = nullptr;          // 全部清除
    QAction* checkAction = nullptr;              // 检查标号
    QAction* highlightFiguresAction = nullptr;   // 高亮“图N”
    QAction* summaryAction = nullptr;            // 生成【发明内容】到剪切板
    QAction* embodimentAction = nullptr;         // 生成【具体实施方式】到剪切板
    QAction* findAction = nullptr;               // 查找…
    QAction* findNextAction = nullptr;           // 查找下一个
    QAction* findPreviousAction = nullptr;       // 查找上一个
    QAction* goToLineAction = nullptr;           // 转到行…
    // 撤销/重做 for the pane in use.
    PaneUndo* paneUndo = nullptr;
    // The status bar's notice, right of the link, and the summary of the
    // results at its right end.
    StatusNotice* notice = nullptr;
    StatusSummary* statusSummary = nullptr;
    // Work under way on a worker thread (打开, 检查标号, a report), with 取消.
    BusyIndicator* busy = nullptr;
    // The mode the text is read in, and why.
    ModeDisplay* modeLabel = nullptr;
    // The caret's line and column, counted as the findings' 行:列.
    QLabel* caretLabel = nullptr;
    // The encoding the open text file was read in; a click offers reopenMenu.
    EncodingDisplay* encodingLabel = nullptr;
    // The check's options (the 选项 menu), and the scope they give, shown
    // in the status bar.
    CheckOptionsMenu* checkOptions = nullptr;
    ScopeDisplay* scopeLabel = nullptr;
    PartsDisplay* partsList = nullptr;
    // The findings list below the text, and what fills it and shows a finding.
    FindingsPane* findingsPane = nullptr;
    FindingsController* findingsController = nullptr;

    int legendSelectedIndex() const;   // -1 when none
    int suspectSelectedIndex() const;  // -1 when none
    void selectLegendRow(int index);
    void selectSuspectRow(int index);

    // The work kept between runs, and the documents opened into the editor.
    WorkKeeper& workKeeper() { return *m_keeper; }
    DocumentOpener& documentOpener() { return *m_opener; }
    // The reports and the legend written to files.
    ReportExport& reportExport() { return *m_export; }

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
    // The messages of a check that ended.
    void checkEnded(const CheckOutcome& outcome, bool applied);
    void showError(const QString& text);
    // Fills the import dialog with the legend paragraph of the text, in the
    // legend format; false when the text holds none.
    bool prefillLegendFromText();
    void captureName(NameStep step);
    // Selects the legend row and shows its colours, as a click on it does.
    void showLegendRow(int index);
    // The title names the file of the text.
    void showFileName(const QString& path);
    void showCaretPlace();
    // The window's size, place, maximised state and splitters, kept in the
    // settings across restarts.
    void restoreLayout();
    void saveLayout();

    QSplitter* m_mainSplitter = nullptr;  // the text | the lists
    QSplitter* m_textSplitter = nullptr;  // the text above the findings
    QSplitter* m_listSplitter = nullptr;  // the legend above the suspects
    LegendImportDialog* m_importDialog;
    WindowServices m_services;
    WorkKeeper* m_keeper = nullptr;
    DocumentOpener* m_opener = nullptr;
    ReportExport* m_export = nullptr;
    int m_checkTask = 0;  // the busy indicator's task of the check under way
};

}  // namespace vorlane
