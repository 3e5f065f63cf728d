/*
 * Builds the checker's main window and runs its commands: the text editor with its find bar and
 * findings pane on the left, the legend and suspect-numeral lists on the right, and a status bar
 * of small displays. The constructor's order matters. buildLayout creates the widgets and the Work
 * over the editor's document. The helpers (runner, keeper, opener, exporter, findings controller)
 * need both, and buildActions, buildMenuBar and connectEvents then use those helpers and widgets.
 * Every menu action, click and key goes through run or runCommand, so a thrown exception ends as
 * an error message. Window geometry and splitter states are kept in the settings file by
 * restoreLayout and saveLayout.
 */
#include "app/window/MainWindow.h"

#include "app/editor/DocumentEditor.h"
#include "app/editor/FindBar.h"
#include "app/findings/FindingsController.h"
#include "app/findings/FindingsPane.h"
#include "app/legend/LegendImportDialog.h"
#include "app/legend/LegendUndo.h"
#include "app/legend/TableModels.h"
#include "app/news/NewsLink.h"
#include "app/shell/BusyIndicator.h"
#include "app/shell/Clipboard.h"
#include "app/shell/ReportView.h"
#include "app/shell/StatusNotice.h"
#include "app/window/CheckOptionsMenu.h"
#include "app/window/EncodingDisplay.h"
#include "app/window/ModeDisplay.h"
#include "app/window/PaneUndo.h"
#include "app/window/PartsDisplay.h"
#include "app/window/ScopeDisplay.h"
#include "app/window/StatusSummary.h"
#include "app/work/AnalysisRunner.h"
#include "app/work/DocumentOpener.h"
#include "app/work/ReportExport.h"
#include "app/work/Work.h"
#include "app/work/WorkKeeper.h"
#include "app/work/WorkSettings.h"
#include "core/legend/LegendRecognition.h"
#include "core/text/DocumentText.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QUndoStack>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>
#include <exception>
#include <optional>
#include <utility>

namespace vorlane {

namespace {

// The first installed family of `wanted`, or the application's default.
QString FirstInstalledFamily(const QStringList& wanted)
{
    // The order of `wanted` is the order of preference. Matching ignores case but returns the
    // spelling from `wanted`. An empty list, or one with nothing installed, falls back to the
    // application font's family.
    const QStringList installed = QFontDatabase::families();
    for (const QString& family : wanted) {
        if (installed.contains(family, Qt::CaseInsensitive))
            return family;
    }
    return QApplication::font().family();
}

// The size is set in pixels rather than points, on the first installed family from `families`.
QFont PixelFont(const QStringList& families, int pixels)
{
    QFont font(FirstInstalledFamily(families));
    font.setPixelSize(pixels);
    return font;
}

// Makes a fixed-height strip whose layout is always a QHBoxLayout, which is why callers may cast
// bar->layout() to add a stretch. There is no top or bottom margin, so the content fills the fixed
// height. Only a lowered bar gets the sunken panel frame.
QFrame* Bar(QWidget* parent, int height, bool lowered)
{
    auto* bar = new QFrame(parent);
    bar->setFixedHeight(height);
    if (lowered)
        bar->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(4, 0, 4, 0);
    layout->setSpacing(4);
    return bar;
}

// The name step an arrow key on the legend list asks for.
std::optional<NameStep> NameStepOfKey(int key)
{
    // Left asks for a longer name and Right for a shorter one. Every other key gives nullopt, and
    // eventFilter then does nothing.
    switch (key) {
    case Qt::Key_Left: return NameStep::Longer;
    case Qt::Key_Right: return NameStep::Shorter;
    default: return std::nullopt;
    }
}

}  // namespace

// Constructs in dependency order: widgets and Work first, then the helpers that hold references to
// them, then actions, menus and connections, and only then settings, layout and restored work.
MainWindow::MainWindow(LegendImportDialog* importDialog, WindowServices services, QWidget* parent)
    : QMainWindow(parent), m_importDialog(importDialog), m_services(std::move(services))
{
    buildLayout();
    // `work` exists only after buildLayout, so none of the helpers can be built before it.
    analysisRunner = new AnalysisRunner(*work, this);
    m_keeper = new WorkKeeper(*work, *this, *notice, m_services.workFolder, m_services.ask);
    analysisRunner->setWait(m_services.workerWait);
    m_opener = new DocumentOpener(*work, *this, *editor->viewport(), *notice, *busy, m_services.chooseFile,
                                  m_services.showMessage);
    m_opener->setWait(m_services.workerWait);
    m_export =
        new ReportExport(*work, *analysisRunner, *this, *notice, *busy, m_services.chooseFile, m_services.showMessage);
    findingsController = new FindingsController(*work, *analysisRunner, *findingsPane, *editor, *notice, this);
    // buildActions needs encodingLabel and the legend history from the layout. buildMenuBar needs
    // the actions and paneUndo. connectEvents needs all of the helpers.
    buildActions();
    buildMenuBar();
    connectEvents();

    // The options are the user's settings, not the work's.
    const WorkSettings settings(m_services.settingsFile);
    // These come after connectEvents. If the stored as-you-type value differs from the action's
    // state, the toggled handler also runs and writes the same value back.
    work->setCheckOptions(settings.checkOptions());
    checkOptions->asYouType->setChecked(settings.asYouType());
    analysisRunner->setAsYouType(settings.asYouType());
    // The splitter states saved last time override the sizes buildLayout set. What cannot be read
    // leaves those built sizes.
    restoreLayout();

    newsLink->fetch(m_services.feedAddress, m_services.feedLimits);
    setWindowTitle(QApplication::applicationName());
    // Restored work that was checked is checked again, so that the lists
    // and the findings show this text's analysis.
    if (m_keeper->restore() && std::any_of(work->legend().begin(), work->legend().end(), [](const LegendEntry& row) {
            return row.status != StatusIcon::None;
        }))
        analysisRunner->runInBackground();
    // Typing and pasting go to the text from the start.
    editor->setFocus(Qt::OtherFocusReason);
}

MainWindow::~MainWindow()
{
    // closeEvent also saves the layout. Saving here covers a window destroyed without being
    // closed.
    saveLayout();
    // A window destroyed without closing keeps its work too.
    m_keeper->flush();
    // The work goes before the editor's text document and the views: they
    // are detached first, so that closing never reads a destroyed table.
    suspectList->setModel(nullptr);
    legendList->setModel(nullptr);
    // The work is a child of this window, but it is deleted here explicitly. This way it goes
    // before QWidget's destructor deletes the editor and its document, which the work was built
    // over.
    delete work;
    work = nullptr;
    m_keeper = nullptr;
}

// A minimized window is restored to its normal size; otherwise show() makes a hidden one visible.
// Raising and activating then bring it above other windows and give it focus.
void MainWindow::bringToFront()
{
    if (isMinimized())
        showNormal();
    else
        show();
    raise();
    activateWindow();
}

// Adapts a parameterless member function to runCommand, so menu handlers can be wired by pointer.
void MainWindow::run(void (MainWindow::*command)())
{
    runCommand([this, command] { (this->*command)(); });
}

// Exceptions thrown by a command never reach the Qt event loop. A std::exception shows its what()
// text decoded as UTF-8, and anything else shows a generic "unknown error" message.
void MainWindow::runCommand(const std::function<void()>& command)
{
    try {
        command();
    } catch (const std::exception& e) {
        showError(QString::fromUtf8(e.what()));
    } catch (...) {
        showError(QStringLiteral("未知错误"));
    }
}

// Messages and errors both go through the injected showMessage service, differing only in
// MessageKind.
void MainWindow::showMessage(const QString& text)
{
    m_services.showMessage(this, MessageKind::Message, text);
}

void MainWindow::showError(const QString& text)
{
    m_services.showMessage(this, MessageKind::Error, text);
}

void MainWindow::buildLayout()
{
    // Uses an 11-pixel window font from the first installed of the three families listed.
    setFont(
        PixelFont({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans CJK SC")}, 11));
    setObjectName(QStringLiteral("mainWindow"));

    auto* central = new QWidget(this);
    central->setAutoFillBackground(true);
    central->setBackgroundRole(QPalette::Button);
    auto* centralLayout = new QHBoxLayout(central);
    centralLayout->setContentsMargins(0, 0, 0, 0);

    // Horizontal split between text and lists, with 3-pixel handles. Neither side can be collapsed
    // to nothing.
    auto* mainSplitter = m_mainSplitter = new QSplitter(Qt::Horizontal, central);
    mainSplitter->setHandleWidth(3);
    mainSplitter->setChildrenCollapsible(false);
    centralLayout->addWidget(mainSplitter);

    // Left: the text under examination.
    auto* left = new QWidget(mainSplitter);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->setSpacing(0);
    // 33-pixel sunken bar above the text, holding its caption and the check button.
    QFrame* topBar = Bar(left, 33, true);
    topBar->layout()->addWidget(new QLabel(QStringLiteral("待检测内容（请将权利要求书或者说明书粘贴于此）"), topBar));
    // The cast holds because Bar always builds a QHBoxLayout. The stretch pushes the check button
    // to the right end.
    static_cast<QHBoxLayout*>(topBar->layout())->addStretch(1);
    checkButton =
        new QPushButton(style()->standardIcon(QStyle::SP_DialogApplyButton), QStringLiteral("检查标号"), topBar);
    checkButton->setObjectName(QStringLiteral("checkButton"));
    checkButton->setFixedSize(85, 25);
    topBar->layout()->addWidget(checkButton);
    leftLayout->addWidget(topBar);

    // Created under `left` and moved into textColumn further down. The Work is built from this
    // editor's document in between.
    editor = new DocumentEditor(left);
    editor->setObjectName(QStringLiteral("editor"));
    editor->setFont(PixelFont({QStringLiteral("SimSun"), QStringLiteral("宋体"), QStringLiteral("Noto Serif CJK SC"),
                               QStringLiteral("AR PL UMing CN"), QStringLiteral("Noto Sans CJK SC")},
                              14));
    editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The Work is built over the editor's document. Its normalizer calls back into the editor, so
    // text normalization stays with the widget that shows it.
    work = new Work(*editor->document(), this);
    work->setNormalizer([this] { editor->normalize(); });
    // connectEvents answers the resulting customContextMenuRequested signal with
    // editorContextMenu.
    editor->setContextMenuPolicy(Qt::CustomContextMenu);
    // Below the text, the findings of the last check.
    auto* textSplitter = m_textSplitter = new QSplitter(Qt::Vertical, left);
    textSplitter->setHandleWidth(3);
    textSplitter->setChildrenCollapsible(false);
    // The text with its find bar below it.
    auto* textColumn = new QWidget(textSplitter);
    auto* textColumnLayout = new QVBoxLayout(textColumn);
    textColumnLayout->setContentsMargins(0, 0, 0, 0);
    textColumnLayout->setSpacing(0);
    // Reparents the editor into the column that also holds the find bar below it.
    editor->setParent(textColumn);
    textColumnLayout->addWidget(editor, 1);
    findBar = new FindBar(*editor, textColumn);
    textColumnLayout->addWidget(findBar);
    textSplitter->addWidget(textColumn);
    findingsPane = new FindingsPane(textSplitter);
    textSplitter->addWidget(findingsPane);
    // A larger window gives the findings a share of the height too.
    textSplitter->setStretchFactor(0, 2);
    textSplitter->setStretchFactor(1, 1);
    textSplitter->setSizes({330, 150});
    leftLayout->addWidget(textSplitter, 1);

    // Right: the legend above the suspect numerals.
    auto* right = m_listSplitter = new QSplitter(Qt::Vertical, mainSplitter);
    right->setHandleWidth(3);
    right->setChildrenCollapsible(false);
    auto* legendPane = new QWidget(right);
    auto* legendLayout = new QVBoxLayout(legendPane);
    legendLayout->setContentsMargins(0, 0, 0, 0);
    legendLayout->setSpacing(0);
    QFrame* legendBar = Bar(legendPane, 22, false);
    // Overrides Bar's margins to drop the right margin, so the import button sits flush with the
    // edge.
    legendBar->layout()->setContentsMargins(4, 0, 0, 0);
    legendBar->layout()->addWidget(new QLabel(QStringLiteral("图例说明"), legendBar));
    static_cast<QHBoxLayout*>(legendBar->layout())->addStretch(1);
    importButton = new QToolButton(legendBar);
    importButton->setObjectName(QStringLiteral("importButton"));
    importButton->setText(QStringLiteral("导入"));
    importButton->setIcon(style()->standardIcon(QStyle::SP_DialogOpenButton));
    importButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    importButton->setAutoRaise(true);
    importButton->setFixedSize(57, 22);
    legendBar->layout()->addWidget(importButton);
    legendLayout->addWidget(legendBar);
    legendList = ReportView(legendPane);
    legendList->setObjectName(QStringLiteral("legendList"));
    legendLayout->addWidget(legendList, 1);

    auto* suspectPane = new QWidget(right);
    auto* suspectLayout = new QVBoxLayout(suspectPane);
    suspectLayout->setContentsMargins(0, 0, 0, 0);
    suspectLayout->setSpacing(0);
    QFrame* suspectBar = Bar(suspectPane, 24, true);
    suspectBar->layout()->addWidget(new QLabel(QStringLiteral("可疑数字"), suspectBar));
    suspectLayout->addWidget(suspectBar);
    suspectList = ReportView(suspectPane);
    suspectList->setObjectName(QStringLiteral("suspectList"));
    suspectLayout->addWidget(suspectList, 1);
    right->addWidget(legendPane);
    right->addWidget(suspectPane);
    // Extra height all goes to the legend pane, and the suspect pane keeps its size.
    right->setStretchFactor(0, 1);
    right->setStretchFactor(1, 0);
    // The client height 534 less the 21-pixel status bar, the 177-pixel suspect pane and the
    // 3-pixel handle leaves 333 pixels for the legend pane.
    right->setSizes({534 - 21 - 177 - 3, 177});

    mainSplitter->addWidget(left);
    mainSplitter->addWidget(right);
    mainSplitter->setStretchFactor(0, 1);
    mainSplitter->setStretchFactor(1, 0);
    // The 834-pixel width less the 276-pixel lists and the 3-pixel handle leaves 555 pixels for
    // the text side.
    mainSplitter->setSizes({834 - 276 - 3, 276});
    setCentralWidget(central);

    auto* legendModel = new LegendModel(*work, this);
    // Double-click or F2 on a numeral or a name edits it, as one undo step.
    legendModel->setCellEditor([this](int row, int column, const QString& text) {
        runCommand([this, row, column, text] {
            work->legendHistory().push(new EditLegendCellCommand(*work, row,
                                                                 column == LegendModel::NumeralColumn
                                                                     ? EditLegendCellCommand::Field::Numeral
                                                                     : EditLegendCellCommand::Field::Name,
                                                                 text));
        });
    });
    legendList->setModel(legendModel);
    // Editing starts on a double-click or the platform's edit key (F2), not on a single click,
    // which highlights the row instead.
    legendList->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    suspectList->setModel(new SuspectModel(*work, this));
    KeepColumnFitted(legendList, LegendModel::NumeralColumn, 60);
    legendList->setColumnWidth(LegendModel::NameColumn, 100);
    legendList->setColumnWidth(LegendModel::NumeralCountColumn, 50);
    legendList->setColumnWidth(LegendModel::NameCountColumn, 50);
    KeepColumnFitted(suspectList, SuspectModel::NumeralColumn, 60);
    suspectList->setColumnWidth(SuspectModel::OccurrencesColumn, 100);
    // A wider pane widens the names, not the numerals (full texts are in the tooltips).
    legendList->header()->setSectionResizeMode(LegendModel::NameColumn, QHeaderView::Stretch);
    legendList->header()->setSectionsClickable(true);

    // Status bar with the rotating link.
    auto* bar = new QStatusBar(this);
    // The 21-pixel height is the one subtracted from the client height when sizing the right-hand
    // splitter.
    bar->setSizeGripEnabled(true);
    bar->setFixedHeight(21);
    newsLink = new NewsLink(m_services.openLink, bar);
    // The news link takes all spare width. The permanent widgets line up on the right in the order
    // they are added.
    bar->addWidget(newsLink, 1);
    busy = new BusyIndicator(bar);
    bar->addPermanentWidget(busy);
    modeLabel = new ModeDisplay(*work, bar);
    bar->addPermanentWidget(modeLabel);
    caretLabel = new QLabel(bar);
    caretLabel->setObjectName(QStringLiteral("caretLabel"));
    bar->addPermanentWidget(caretLabel);
    // It starts hidden, because its own constructor hides it, and it appears only once a text file
    // has been read.
    encodingLabel = new EncodingDisplay(*work, bar);
    bar->addPermanentWidget(encodingLabel);
    scopeLabel = new ScopeDisplay(*work, *editor, bar);
    bar->addPermanentWidget(scopeLabel);
    partsList = new PartsDisplay(*work, *editor, bar);
    bar->addPermanentWidget(partsList);
    notice = new StatusNotice(bar);
    bar->addPermanentWidget(notice);
    statusSummary = new StatusSummary(*work, bar);
    bar->addPermanentWidget(statusSummary);
    setStatusBar(bar);

    // The client area below the menu bar keeps its 834 × 534.
    resize(834, 534 + menuBar()->sizeHint().height());
    // Centres the window on the primary screen's available area. Without a screen the window keeps
    // Qt's default place.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void MainWindow::buildActions()
{
    // Every action is owned by the window, so an action listed in several menus is one object with
    // one state and shortcut.
    const auto make = [this](const QString& caption) {
        auto* action = new QAction(caption, this);
        return action;
    };
    importClipboardAction = make(QStringLiteral("从剪切板导入"));
    generateLegendAction = make(QStringLiteral("自动生成标号数字"));
    clearTablesAction = make(QStringLiteral("清除所有标号"));
    deleteRowAction = make(QStringLiteral("删除当前标号"));
    copyLegendAction = make(QStringLiteral("导出到剪切板"));
    nameFromSelectionAction = make(QStringLiteral("添加标号名称"));
    pasteTextAction = make(QStringLiteral("粘贴待检测内容"));
    clearTextAction = make(QStringLiteral("全部清除"));
    checkAction = make(QStringLiteral("检查标号"));
    highlightFiguresAction = make(QStringLiteral("高亮“图N”"));
    summaryAction = make(QStringLiteral("生成【发明内容】到剪切板"));
    embodimentAction = make(QStringLiteral("生成【具体实施方式】到剪切板"));
    addSuspectAction = make(QStringLiteral("添加至图例说明"));
    // Keys for the commands used most, shown in every menu that holds them.
    checkAction->setShortcut(QKeySequence(Qt::Key_F5));
    summaryAction->setShortcut(QKeySequence(Qt::Key_F6));
    embodimentAction->setShortcut(QKeySequence(Qt::Key_F7));
    // Delete acts on the legend list only; the editor keeps its own.
    deleteRowAction->setShortcut(QKeySequence::Delete);
    deleteRowAction->setShortcutContext(Qt::WidgetShortcut);
    legendList->addAction(deleteRowAction);

    legendContextMenu = new QMenu(this);
    legendContextMenu->addAction(importClipboardAction);
    legendContextMenu->addAction(generateLegendAction);
    legendContextMenu->addSeparator();
    legendContextMenu->addAction(clearTablesAction);
    legendContextMenu->addAction(deleteRowAction);
    legendContextMenu->addSeparator();
    legendContextMenu->addAction(copyLegendAction);

    editorContextMenu = new QMenu(this);
    editorContextMenu->addAction(nameFromSelectionAction);
    editorContextMenu->addAction(pasteTextAction);
    editorContextMenu->addAction(clearTextAction);
    editorContextMenu->addAction(checkAction);
    editorContextMenu->addSeparator();
    editorContextMenu->addAction(highlightFiguresAction);
    editorContextMenu->addAction(summaryAction);
    editorContextMenu->addAction(embodimentAction);

    suspectContextMenu = new QMenu(this);
    suspectContextMenu->addAction(addSuspectAction);

    newAction = make(QStringLiteral("新建"));
    newAction->setShortcut(QKeySequence::New);
    openAction = make(QStringLiteral("打开…"));
    openAction->setShortcut(QKeySequence::Open);
    // Lists every encoding with a name. An entry with an empty name is skipped, and each reopen
    // action captures its own name by value.
    reopenMenu = new QMenu(QStringLiteral("以其他编码重新打开(&R)"), this);
    for (const EncodingChoice& choice : DocumentOpener::Encodings()) {
        if (choice.name.isEmpty())
            continue;
        QAction* reopen = reopenMenu->addAction(choice.caption);
        connect(reopen, &QAction::triggered, this,
                [this, name = choice.name] { runCommand([this, name] { m_opener->reopen(name); }); });
    }
    // Stays disabled until fileNameChanged enables it from m_opener->canReopen().
    reopenMenu->setEnabled(false);
    // The same menu is also in the File menu. EncodingDisplay pops it up at once on a click, since
    // its popup mode is InstantPopup.
    encodingLabel->setMenu(reopenMenu);
    // Takes both the editor and the legend history, together with the two lists that count as the
    // legend pane.
    paneUndo = new PaneUndo(editor, &work->legendHistory(), {legendList, suspectList}, this);
    importAction = make(QStringLiteral("导入图例说明…"));
    importAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
    extractLegendAction = make(QStringLiteral("从正文提取图例说明"));
    extractLegendAction->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_I));
    exportReportAction = make(QStringLiteral("导出报告…"));
    exportReportWithTextAction = make(QStringLiteral("导出报告（附彩色正文）…"));
    exportLegendAction = make(QStringLiteral("导出图例说明…"));
    exportWordAction = make(QStringLiteral("导出批注文档…"));
    exportWordAction->setStatusTip(QStringLiteral("把检查发现的问题作为批注写入 Word 文档"));
    cancelWorkAction = make(QStringLiteral("取消"));
    cancelWorkAction->setShortcut(QKeySequence(Qt::Key_Escape));
    // Disabled until BusyIndicator reports work under way. It is added to the window rather than
    // to a menu, so its Escape shortcut works anywhere in the window.
    cancelWorkAction->setEnabled(false);
    addAction(cancelWorkAction);
    quitAction = make(QStringLiteral("退出"));
    quitAction->setShortcut(QKeySequence::Quit);
    // QuitRole lets the platform move this action to its own application menu where it has one.
    quitAction->setMenuRole(QAction::QuitRole);
    checkOptions = new CheckOptionsMenu(*work, this);
    findAction = make(QStringLiteral("查找…"));
    findAction->setShortcut(QKeySequence::Find);
    findNextAction = make(QStringLiteral("查找下一个"));
    findNextAction->setShortcut(QKeySequence::FindNext);
    findPreviousAction = make(QStringLiteral("查找上一个"));
    findPreviousAction->setShortcut(QKeySequence::FindPrevious);
    goToLineAction = make(QStringLiteral("转到行…"));
    goToLineAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
}

void MainWindow::buildMenuBar()
{
    QMenuBar* bar = menuBar();
    // Ampersands mark the Alt-key letters of the menus.
    fileMenu = bar->addMenu(QStringLiteral("文件(&F)"));
    fileMenu->addAction(newAction);
    fileMenu->addAction(openAction);
    fileMenu->addMenu(reopenMenu);
    fileMenu->addSeparator();
    fileMenu->addAction(exportReportAction);
    fileMenu->addAction(exportReportWithTextAction);
    fileMenu->addAction(exportWordAction);
    fileMenu->addSeparator();
    fileMenu->addAction(quitAction);

    editMenu = bar->addMenu(QStringLiteral("编辑(&E)"));
    // One pair shows at a time: that of the pane in use.
    editMenu->addAction(paneUndo->legendUndo);
    editMenu->addAction(paneUndo->legendRedo);
    editMenu->addAction(paneUndo->editorUndo);
    editMenu->addAction(paneUndo->editorRedo);
    editMenu->addSeparator();
    editMenu->addAction(pasteTextAction);
    editMenu->addAction(clearTextAction);
    editMenu->addSeparator();
    editMenu->addAction(findAction);
    editMenu->addAction(findNextAction);
    editMenu->addAction(findPreviousAction);
    editMenu->addAction(goToLineAction);
    editMenu->addSeparator();
    editMenu->addAction(nameFromSelectionAction);

    checkMenu = bar->addMenu(QStringLiteral("检查(&C)"));
    checkMenu->addAction(checkAction);
    checkMenu->addAction(highlightFiguresAction);
    checkMenu->addSeparator();
    checkMenu->addAction(summaryAction);
    checkMenu->addAction(embodimentAction);
    checkMenu->addSeparator();
    // The findings pane owns these two actions; the Check menu only lists them.
    checkMenu->addAction(findingsPane->ignoreAction);
    checkMenu->addAction(findingsPane->showIgnoredAction);
    // The editor's rules for the three commands hold here too.
    connect(checkMenu, &QMenu::aboutToShow, this, [this] { run(&MainWindow::updateTextCommands); });

    legendMenu = bar->addMenu(QStringLiteral("图例说明(&L)"));
    legendMenu->addAction(importAction);
    legendMenu->addAction(extractLegendAction);
    legendMenu->addAction(importClipboardAction);
    legendMenu->addAction(generateLegendAction);
    legendMenu->addSeparator();
    legendMenu->addAction(clearTablesAction);
    legendMenu->addAction(deleteRowAction);
    legendMenu->addAction(addSuspectAction);
    legendMenu->addSeparator();
    legendMenu->addAction(copyLegendAction);
    legendMenu->addAction(exportLegendAction);

    optionsMenu = bar->addMenu(QStringLiteral("选项(&O)"));
    // The check options come from CheckOptionsMenu and are stored through the optionsChanged
    // connection in connectEvents.
    optionsMenu->addActions(checkOptions->actions());
    optionsMenu->addSeparator();
    optionsMenu->addAction(checkOptions->asYouType);
}

void MainWindow::connectEvents()
{
    // Each action's triggered signal calls its handler through run, so one failing command only
    // shows an error.
    const auto wire = [this](QAction* action, void (MainWindow::*handler)()) {
        connect(action, &QAction::triggered, this, [this, handler] { run(handler); });
    };
    wire(importClipboardAction, &MainWindow::importLegendFromClipboard);
    wire(generateLegendAction, &MainWindow::generateLegend);
    wire(clearTablesAction, &MainWindow::clearTables);
    wire(deleteRowAction, &MainWindow::deleteLegendRow);
    wire(copyLegendAction, &MainWindow::copyLegend);
    wire(nameFromSelectionAction, &MainWindow::nameRowsFromSelection);
    wire(pasteTextAction, &MainWindow::pasteText);
    wire(clearTextAction, &MainWindow::clearText);
    wire(checkAction, &MainWindow::runCheck);
    wire(highlightFiguresAction, &MainWindow::highlightFigures);
    wire(summaryAction, &MainWindow::copySummary);
    wire(embodimentAction, &MainWindow::copyEmbodiment);
    wire(addSuspectAction, &MainWindow::addSuspectToLegend);
    wire(findAction, &MainWindow::findInText);
    wire(goToLineAction, &MainWindow::goToLine);
    // With nothing to look for yet, F3 and Shift+F3 open the bar.
    const auto findOn = [this](bool next) {
        runCommand([this, next] {
            // The bar opens only when it is hidden and its field is empty. A hidden bar that still
            // holds text steps to the next or previous match directly.
            if (!findBar->isVisible() && findBar->field->text().isEmpty())
                findInText();
            else if (next)
                findBar->findNext();
            else
                findBar->findPrevious();
        });
    };
    connect(findNextAction, &QAction::triggered, this, [findOn] { findOn(true); });
    connect(findPreviousAction, &QAction::triggered, this, [findOn] { findOn(false); });
    connect(editor, &QPlainTextEdit::cursorPositionChanged, this, &MainWindow::showCaretPlace);
    // Called once so the caret label has its text before the caret first moves.
    showCaretPlace();

    connect(checkButton, &QPushButton::clicked, this, [this] { run(&MainWindow::runCheck); });
    connect(importButton, &QToolButton::clicked, this, [this] { run(&MainWindow::importLegend); });
    wire(importAction, &MainWindow::importLegend);
    wire(extractLegendAction, &MainWindow::extractLegend);
    m_importDialog->setTidier(TidyLegendText);
    // Each toggle is written to the settings file at once and passed to the runner. Reopening the
    // settings file here keeps this independent of any earlier WorkSettings object.
    connect(checkOptions->asYouType, &QAction::toggled, this, [this](bool on) {
        WorkSettings(m_services.settingsFile).setAsYouType(on);
        analysisRunner->setAsYouType(on);
    });
    connect(work, &Work::optionsChanged, this,
            [this] { WorkSettings(m_services.settingsFile).setCheckOptions(work->options().check); });
    // A failed automatic check only shows a ten-second notice, with no message box.
    connect(analysisRunner, &AnalysisRunner::backgroundRunFailed, notice, [this](const QString& message) {
        notice->showNotice(QStringLiteral("自动检查未完成：") + message, std::chrono::seconds(10));
    });
    connect(work, &Work::fileNameChanged, this, &MainWindow::showFileName);
    // A new name, or none, decides whether File › reopen in another encoding applies.
    connect(work, &Work::fileNameChanged, reopenMenu, [this] { reopenMenu->setEnabled(m_opener->canReopen()); });
    connect(m_opener, &DocumentOpener::documentOpened, encodingLabel, &EncodingDisplay::showRead);
    // A reset text drops every colour from the last check and puts the caret at the start.
    connect(work, &Work::textReset, this, [this] {
        editor->clearColors();
        editor->placeCaret(0);
    });
    connect(work, &Work::legendRowShown, this, &MainWindow::showLegendRow);
    connect(work, &Work::suspectRowShown, this, &MainWindow::selectSuspectRow);
    connect(newsLink, &NewsLink::openFailed, notice, [this](const QString& address) {
        notice->showNotice(QStringLiteral("无法打开链接，请检查是否设置了默认浏览器"), std::chrono::seconds(10),
                           address);
    });
    connect(quitAction, &QAction::triggered, this, &QWidget::close);
    connect(newAction, &QAction::triggered, this, [this] { runCommand([this] { m_keeper->newWork(); }); });
    connect(openAction, &QAction::triggered, this, [this] { runCommand([this] { m_opener->chooseAndOpen(); }); });
    connect(exportReportAction, &QAction::triggered, this,
            [this] { runCommand([this] { m_export->exportReport(false); }); });
    connect(exportReportWithTextAction, &QAction::triggered, this,
            [this] { runCommand([this] { m_export->exportReport(true); }); });
    connect(exportLegendAction, &QAction::triggered, this,
            [this] { runCommand([this] { m_export->exportLegend(); }); });
    connect(exportWordAction, &QAction::triggered, this,
            [this] { runCommand([this] { m_export->exportAnnotatedWord(); }); });
    // Esc cancels the work under way, and only then is it a shortcut.
    connect(busy, &BusyIndicator::busyChanged, cancelWorkAction, &QAction::setEnabled);
    connect(cancelWorkAction, &QAction::triggered, busy, &BusyIndicator::cancelShown);
    // m_checkTask keeps the handle from busy->begin. The cancel callback zeroes it, stops the
    // check and shows a five-second notice.
    connect(analysisRunner, &AnalysisRunner::checkRunning, this, [this] {
        m_checkTask = busy->begin(QStringLiteral("正在检查标号…"), [this] {
            m_checkTask = 0;
            analysisRunner->cancelCheck();
            notice->showNotice(QStringLiteral("已取消检查"), std::chrono::seconds(5));
        });
    });
    connect(analysisRunner, &AnalysisRunner::checkEnded, this,
            [this](const CheckOutcome& outcome, bool applied) { checkEnded(outcome, applied); });

    connect(editorContextMenu, &QMenu::aboutToShow, this, [this] { run(&MainWindow::updateTextCommands); });
    // customContextMenuRequested on a scroll area reports viewport coordinates, so the point is
    // mapped through the viewport to place the menu.
    connect(editor, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { editorContextMenu->popup(editor->viewport()->mapToGlobal(at)); });
    connect(legendList, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { legendContextMenu->popup(legendList->viewport()->mapToGlobal(at)); });
    connect(suspectList, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { suspectContextMenu->popup(suspectList->viewport()->mapToGlobal(at)); });

    // The commands' keys follow the text, not only their menus: their states
    // are set again a moment after the text changed (it is read whole).
    auto* textSettled = new QTimer(this);
    textSettled->setSingleShot(true);
    textSettled->setInterval(150);
    connect(textSettled, &QTimer::timeout, this, [this] { run(&MainWindow::updateTextCommands); });
    connect(work, &Work::textEdited, textSettled, qOverload<>(&QTimer::start));

    // Clicks are handled as well as selection changes, because clicking an already selected row
    // changes no selection but should still colour the text again.
    connect(suspectList, &QAbstractItemView::clicked, this, [this] { run(&MainWindow::highlightSuspect); });
    connect(legendList, &QAbstractItemView::clicked, this, [this] { run(&MainWindow::highlightLegendRow); });
    connect(suspectList->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { run(&MainWindow::highlightSuspect); });
    connect(legendList->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { run(&MainWindow::highlightLegendRow); });
    // The tables and 图N colour the editor their own way.
    const auto othersColour = [this] { findingsController->othersColoured(); };
    connect(suspectList->selectionModel(), &QItemSelectionModel::selectionChanged, findingsController, othersColour);
    connect(legendList->selectionModel(), &QItemSelectionModel::selectionChanged, findingsController, othersColour);
    connect(suspectList, &QAbstractItemView::clicked, findingsController, othersColour);
    connect(legendList, &QAbstractItemView::clicked, findingsController, othersColour);
    connect(highlightFiguresAction, &QAction::triggered, findingsController, othersColour);
    // Any header click sorts the legend by that column, through runCommand.
    connect(legendList->header(), &QHeaderView::sectionClicked, this,
            [this](int column) { runCommand([this, column] { sortLegendByColumn(column); }); });
    legendList->installEventFilter(this);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The list still handles the key as usual afterwards.
    if (watched == legendList && event->type() == QEvent::KeyPress) {
        if (const std::optional<NameStep> step = NameStepOfKey(static_cast<QKeyEvent*>(event)->key()))
            runCommand([this, step] { captureName(*step); });
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // When the keeper refuses, the event is ignored and the window stays open with everything
    // running.
    if (!m_keeper->mayClose()) {
        event->ignore();
        return;
    }
    saveLayout();
    // Nothing under way outlives the window: no file is written after it
    // closed, and the process does not wait for a worker (BackgroundJobs).
    m_export->cancel();
    m_opener->cancel();
    analysisRunner->cancelCheck();
    QMainWindow::closeEvent(event);
}

namespace {

// Setting keys under which the window geometry and the three splitter states are stored.
const QString GeometryKey = QStringLiteral("geometry");
const QString MainSplitterKey = QStringLiteral("mainSplitter");
const QString TextSplitterKey = QStringLiteral("textSplitter");
const QString ListSplitterKey = QStringLiteral("listSplitter");

}  // namespace

void MainWindow::restoreLayout()
{
    const WorkSettings settings(m_services.settingsFile);
    // What cannot be read leaves the layout as built.
    restoreGeometry(settings.layout(GeometryKey));
    m_mainSplitter->restoreState(settings.layout(MainSplitterKey));
    m_textSplitter->restoreState(settings.layout(TextSplitterKey));
    m_listSplitter->restoreState(settings.layout(ListSplitterKey));
}

void MainWindow::saveLayout()
{
    // Opens the settings file afresh each time, as restoreLayout and the option handlers do.
    WorkSettings settings(m_services.settingsFile);
    settings.setLayout(GeometryKey, saveGeometry());
    settings.setLayout(MainSplitterKey, m_mainSplitter->saveState());
    settings.setLayout(TextSplitterKey, m_textSplitter->saveState());
    settings.setLayout(ListSplitterKey, m_listSplitter->saveState());
}

void MainWindow::showFileName(const QString& path)
{
    // "name — Vorlane": the desktop's form, which the platform does not
    // extend by the application's name a second time.
    const QString title = QApplication::applicationName();
    // An empty path leaves only the application name. Otherwise the folders are dropped, so
    // "/docs/a.txt" becomes "a.txt — " followed by the application name.
    setWindowTitle(path.isEmpty() ? title : QStringLiteral("%1 — %2").arg(QFileInfo(path).fileName(), title));
}

void MainWindow::showCaretPlace()
{
    caretLabel->setText(QStringLiteral("第 %1 行，第 %2 列").arg(editor->caretLine()).arg(editor->caretColumn()));
}

// ---- finding places in the text

void MainWindow::findInText()
{
    findBar->open();
}

void MainWindow::goToLine()
{
    // The dialog gets the current line and the line count. Zero or less means nothing was chosen,
    // and the caret stays where it was.
    const int line = m_services.askLine(this, editor->caretLine(), editor->lineCount());
    if (line <= 0)
        return;
    editor->goToLine(line);
    // Focus returns to the editor so typing continues at the new line.
    editor->setFocus(Qt::OtherFocusReason);
}

// ---- the text

// A text pasted or cleared whole is no longer the opened file's: the work
// drops the name.
void MainWindow::pasteText()
{
    // Replaces the whole text with the clipboard's, rather than inserting at the caret.
    editor->replaceText(ReadClipboardText());
}

void MainWindow::clearText()
{
    editor->replaceText(QString());
}

void MainWindow::updateTextCommands()
{
    // The text is trimmed first, so text made only of whitespace counts as blank.
    const QString text = Trim(work->text());
    const bool blank = text.isEmpty();
    const bool claims = !blank && DocumentModeOf(text) == DocumentMode::Claims;
    // Blank text disables all three commands. Claims enable only the summary and embodiment
    // copies, and any other text enables only the figure highlight.
    highlightFiguresAction->setEnabled(!blank && !claims);
    summaryAction->setEnabled(claims);
    embodimentAction->setEnabled(claims);
}

// ---- the two lists

namespace {

int SelectedRow(const QTreeView* view)
{
    // The first selected row, or -1 when nothing is selected.
    const QModelIndexList rows = view->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void SelectRow(QTreeView* view, int index)
{
    // An index outside 0..rowCount-1, including -1, clears the selection instead.
    if (index < 0 || index >= view->model()->rowCount()) {
        view->selectionModel()->clearSelection();
        return;
    }
    // Makes column 0 current and selects the whole row. This emits selectionChanged, which colours
    // the text through connectEvents.
    view->selectionModel()->setCurrentIndex(view->model()->index(index, 0),
                                            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

}  // namespace

int MainWindow::legendSelectedIndex() const
{
    return SelectedRow(legendList);
}

int MainWindow::suspectSelectedIndex() const
{
    return SelectedRow(suspectList);
}

void MainWindow::selectLegendRow(int index)
{
    SelectRow(legendList, index);
}

void MainWindow::selectSuspectRow(int index)
{
    SelectRow(suspectList, index);
}

void MainWindow::showLegendRow(int index)
{
    // A row already selected is coloured afresh, as a click on it does.
    if (legendSelectedIndex() == index)
        highlightLegendRow();
    else
        selectLegendRow(index);
}

}  // namespace vorlane
