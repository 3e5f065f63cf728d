/*
 * The main window lays out the document editor above a findings pane on the left, and the legend
 * and suspect lists on the right above a status bar, then builds its actions and menus. Every
 * command from a button, menu, key or list runs through runCommand, which turns any exception into
 * an error box instead of letting it escape the event loop. Construction follows a fixed order:
 * widgets first, then the helpers built around this window, actions, signal wiring, the findings
 * controller, FormCreate, and finally the restored work. The lists read the window's own legend
 * and suspect tables through table models, and the code that changes those tables reports it
 * through the four changed methods. On destruction, work is flushed and the models are detached
 * from the views.
 */
#include "app/Tfrmmain.h"

#include "app/CheckOptionsMenu.h"
#include "app/Clipboard.h"
#include "app/DocumentEditor.h"
#include "app/DocumentOpener.h"
#include "app/FindingsController.h"
#include "app/FindingsPane.h"
#include "app/NewsLink.h"
#include "app/PaneUndo.h"
#include "app/ReportExport.h"
#include "app/ReportView.h"
#include "app/ScopeDisplay.h"
#include "app/StatusNotice.h"
#include "app/TableModels.h"
#include "app/Tfrmintag.h"
#include "app/WorkKeeper.h"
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

#include <exception>
#include <optional>
#include <utility>

using namespace vorlane;

namespace {

// The first installed family of `wanted`, or the application's default.
QString FirstInstalledFamily(const QStringList& wanted)
{
    // Matching ignores case. If none of the wanted families is installed, the application's
    // default family is used.
    const QStringList installed = QFontDatabase::families();
    for (const QString& family : wanted) {
        if (installed.contains(family, Qt::CaseInsensitive))
            return family;
    }
    return QApplication::font().family();
}

QFont PixelFont(const QStringList& families, int pixels)
{
    QFont font(FirstInstalledFamily(families));
    // The size is set in pixels, like the fixed pixel geometry used throughout the window.
    font.setPixelSize(pixels);
    return font;
}

// A fixed-height strip with a horizontal layout: 4-pixel side margins and no vertical ones.
// Callers add their widgets through bar->layout().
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
    // Only Left and Right map to a step; any other key yields nullopt, and the filter then leaves
    // it alone.
    switch (key) {
    case Qt::Key_Left: return NameStep::Longer;
    case Qt::Key_Right: return NameStep::Shorter;
    default: return std::nullopt;
    }
}

}  // namespace

Tfrmmain::Tfrmmain(Tfrmintag* intag, WindowServices services, QWidget* parent)
    : QMainWindow(parent), frmintag(intag), m_services(std::move(services))
{
    // The widgets must exist first. buildActions attaches N8 to ListView2 and hands RichEdit1 and
    // both lists to PaneUndo, and the helpers below are built around this window.
    buildLayout();
    m_keeper = new WorkKeeper(*this, m_services.workFolder, m_services.ask);
    m_opener = new DocumentOpener(*this, *m_keeper, m_services.chooseFile, m_services.showMessage);
    m_export = new ReportExport(*this, m_services.chooseFile, m_services.showMessage);
    // The actions must exist before connectEvents wires them.
    buildActions();
    connectEvents();
    // The controller needs the findings pane from buildLayout and the keeper created above.
    findingsController = new FindingsController(*this, *findingsPane, *m_keeper, m_services.settingsFile);
    FormCreate();
    // Saved work is restored only after FormCreate has run, and the findings controller is told
    // about it last.
    m_keeper->restore();
    // Typing and pasting go to the text from the start.
    RichEdit1->setFocus(Qt::OtherFocusReason);
    findingsController->restored();
}

Tfrmmain::~Tfrmmain()
{
    // A window destroyed without closing keeps its work too.
    m_keeper->flush();
    // The views outlive the tables (children go with the QWidget base):
    // detach them first so that closing never reads a destroyed table.
    ListView1->setModel(nullptr);
    ListView2->setModel(nullptr);
}

void Tfrmmain::run(void (Tfrmmain::*handler)())
{
    // Every handler is a member taking no arguments, so one wrapper covers them all.
    runCommand([this, handler] { (this->*handler)(); });
}

void Tfrmmain::runCommand(const std::function<void()>& command)
{
    // A failing command shows what() as UTF-8, or a fixed text for anything that is not a
    // std::exception. Whatever the command did before throwing stays done.
    try {
        command();
    } catch (const std::exception& e) {
        showError(QString::fromUtf8(e.what()));
    } catch (...) {
        showError(QStringLiteral("Unknown error"));
    }
}

void Tfrmmain::showMessage(const QString& text)
{
    // The sink is injected through WindowServices; the kind decides whether the box shows the
    // error icon.
    m_services.showMessage(this, MessageKind::Message, text);
}

void Tfrmmain::showError(const QString& text)
{
    m_services.showMessage(this, MessageKind::Error, text);
}

void Tfrmmain::buildLayout()
{
    // Falls back through several families, each at 11 pixels.
    setFont(
        PixelFont({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans CJK SC")}, 11));
    setObjectName(QStringLiteral("frmmain"));
    setWindowTitle(QStringLiteral("frmmain"));

    auto* central = new QWidget(this);
    central->setAutoFillBackground(true);
    // The button colour fills the client area behind the panes.
    central->setBackgroundRole(QPalette::Button);
    auto* centralLayout = new QHBoxLayout(central);
    centralLayout->setContentsMargins(0, 0, 0, 0);

    auto* mainSplitter = new QSplitter(Qt::Horizontal, central);
    mainSplitter->setHandleWidth(3);
    // Handles cannot be dragged so far that a pane vanishes.
    mainSplitter->setChildrenCollapsible(false);
    centralLayout->addWidget(mainSplitter);

    // Left: the text under examination.
    auto* left = new QWidget(mainSplitter);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->setSpacing(0);
    QFrame* topBar = Bar(left, 33, true);
    topBar->layout()->addWidget(new QLabel(QStringLiteral("待检测内容（请将权利要求书或者说明书粘贴于此）"), topBar));
    // The stretch pushes the check button to the right end of the bar.
    static_cast<QHBoxLayout*>(topBar->layout())->addStretch(1);
    BitBtn1 = new QPushButton(style()->standardIcon(QStyle::SP_DialogApplyButton), QStringLiteral("检查标号"), topBar);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setFixedSize(85, 25);
    topBar->layout()->addWidget(BitBtn1);
    leftLayout->addWidget(topBar);

    RichEdit1 = new DocumentEditor(left);
    RichEdit1->setObjectName(QStringLiteral("RichEdit1"));
    // Serif CJK families are tried before a sans fallback, at 14 pixels.
    RichEdit1->setFont(PixelFont({QStringLiteral("SimSun"), QStringLiteral("宋体"), QStringLiteral("Noto Serif CJK SC"),
                                  QStringLiteral("AR PL UMing CN"), QStringLiteral("Noto Sans CJK SC")},
                                 14));
    RichEdit1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The custom policy replaces the editor's own menu; the request signal opens PopupMenu2
    // instead.
    RichEdit1->setContextMenuPolicy(Qt::CustomContextMenu);
    // Below the text, the findings of the last check.
    auto* textSplitter = new QSplitter(Qt::Vertical, left);
    textSplitter->setHandleWidth(3);
    textSplitter->setChildrenCollapsible(false);
    textSplitter->addWidget(RichEdit1);
    findingsPane = new FindingsPane(textSplitter);
    textSplitter->addWidget(findingsPane);
    // The editor takes any extra height and the findings pane keeps its size; they start at 330
    // and 150.
    textSplitter->setStretchFactor(0, 1);
    textSplitter->setStretchFactor(1, 0);
    textSplitter->setSizes({330, 150});
    leftLayout->addWidget(textSplitter, 1);

    // Right: the legend above the suspect numerals.
    auto* right = new QSplitter(Qt::Vertical, mainSplitter);
    right->setHandleWidth(3);
    right->setChildrenCollapsible(false);
    auto* legendPane = new QWidget(right);
    auto* legendLayout = new QVBoxLayout(legendPane);
    legendLayout->setContentsMargins(0, 0, 0, 0);
    legendLayout->setSpacing(0);
    QFrame* legendBar = Bar(legendPane, 22, false);
    // No right margin, so the tool button sits flush with the bar's edge.
    legendBar->layout()->setContentsMargins(4, 0, 0, 0);
    legendBar->layout()->addWidget(new QLabel(QStringLiteral("图例说明"), legendBar));
    static_cast<QHBoxLayout*>(legendBar->layout())->addStretch(1);
    SpeedButton1 = new QToolButton(legendBar);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("导入"));
    SpeedButton1->setIcon(style()->standardIcon(QStyle::SP_DialogOpenButton));
    SpeedButton1->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    SpeedButton1->setAutoRaise(true);
    SpeedButton1->setFixedSize(57, 22);
    legendBar->layout()->addWidget(SpeedButton1);
    legendLayout->addWidget(legendBar);
    ListView2 = ReportView(legendPane);
    ListView2->setObjectName(QStringLiteral("ListView2"));
    legendLayout->addWidget(ListView2, 1);

    auto* suspectPane = new QWidget(right);
    auto* suspectLayout = new QVBoxLayout(suspectPane);
    suspectLayout->setContentsMargins(0, 0, 0, 0);
    suspectLayout->setSpacing(0);
    QFrame* suspectBar = Bar(suspectPane, 24, true);
    suspectBar->layout()->addWidget(new QLabel(QStringLiteral("可疑数字"), suspectBar));
    suspectLayout->addWidget(suspectBar);
    ListView1 = ReportView(suspectPane);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    suspectLayout->addWidget(ListView1, 1);
    right->addWidget(legendPane);
    right->addWidget(suspectPane);
    right->setStretchFactor(0, 1);
    right->setStretchFactor(1, 0);
    // The client height minus the 21-pixel status bar, the 177-pixel suspect pane and the 3-pixel
    // handle leaves 534 − 21 − 177 − 3 = 333 for the legend pane.
    right->setSizes({534 - 21 - 177 - 3, 177});

    mainSplitter->addWidget(left);
    mainSplitter->addWidget(right);
    mainSplitter->setStretchFactor(0, 1);
    mainSplitter->setStretchFactor(1, 0);
    // The left side gets 834 − 276 − 3 = 555 pixels, and the right side keeps 276.
    mainSplitter->setSizes({834 - 276 - 3, 276});
    setCentralWidget(central);

    // The models hold references to the member tables and are children of the window, which is why
    // the destructor detaches them.
    m_legendModel = new LegendModel(m_legend, this);
    m_suspectModel = new SuspectModel(m_suspects, this);
    ListView2->setModel(m_legendModel);
    ListView1->setModel(m_suspectModel);
    ListView2->setColumnWidth(LegendModel::NumeralColumn, 60);
    ListView2->setColumnWidth(LegendModel::NameColumn, 100);
    ListView2->setColumnWidth(LegendModel::NumeralCountColumn, 50);
    ListView2->setColumnWidth(LegendModel::NameCountColumn, 50);
    ListView1->setColumnWidth(SuspectModel::NumeralColumn, 60);
    ListView1->setColumnWidth(SuspectModel::OccurrencesColumn, 100);
    // A wider pane widens the names, not the numerals (full texts are in the tooltips).
    ListView2->header()->setSectionResizeMode(LegendModel::NameColumn, QHeaderView::Stretch);
    // Clickable headers emit sectionClicked, which connectEvents routes to ListView2ColumnClick.
    ListView2->header()->setSectionsClickable(true);

    // Status bar with the rotating link.
    auto* bar = new QStatusBar(this);
    bar->setSizeGripEnabled(true);
    // This matches the 21 pixels subtracted in the pane sizes above.
    bar->setFixedHeight(21);
    LinkLabel2 = new NewsLink(m_services.openLink, bar);
    // Timer1 refers to the link's own rotation timer; it is not a separate timer.
    Timer1 = LinkLabel2->rotationTimer();
    bar->addWidget(LinkLabel2, 1);
    checkOptions = new CheckOptionsMenu(m_services.settingsFile, this);
    // The lambda reads checkOptions each time it is called, so the scope always reflects the
    // current options; checkOptions is created on the line before for this reason.
    ScopeLabel = new ScopeDisplay(
        *RichEdit1, [this] { return checkOptions->options(); }, bar);
    bar->addPermanentWidget(ScopeLabel);
    Notice = new StatusNotice(bar);
    bar->addPermanentWidget(Notice);
    setStatusBar(bar);

    // The client area below the menu bar keeps its 834 × 534.
    resize(834, 534 + menuBar()->sizeHint().height());
    // The window is centred on the primary screen, or stays where it is if there is none.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void Tfrmmain::buildActions()
{
    const auto make = [this](const QString& caption) {
        // Every action is a child of the window and lives as long as it does.
        auto* action = new QAction(caption, this);
        return action;
    };
    N1 = make(QStringLiteral("从剪切板导入"));
    N6 = make(QStringLiteral("自动生成标号数字"));
    N5 = make(QStringLiteral("清除所有标号"));
    N8 = make(QStringLiteral("删除当前标号"));
    N10 = make(QStringLiteral("导出到剪切板"));
    N11 = make(QStringLiteral("添加标号名称"));
    N3 = make(QStringLiteral("粘贴待检测内容"));
    N2 = make(QStringLiteral("全部清除"));
    N4 = make(QStringLiteral("检查标号"));
    N14 = make(QStringLiteral("高亮“图N”"));
    N15 = make(QStringLiteral("生成【发明内容】到剪切板"));
    N16 = make(QStringLiteral("生成【具体实施方式】到剪切板"));
    N12 = make(QStringLiteral("添加至图例说明"));
    // Keys for the commands used most, shown in every menu that holds them.
    N4->setShortcut(QKeySequence(Qt::Key_F5));
    N15->setShortcut(QKeySequence(Qt::Key_F6));
    N16->setShortcut(QKeySequence(Qt::Key_F7));
    // Delete acts on the legend list only; the editor keeps its own.
    N8->setShortcut(QKeySequence::Delete);
    // With widget context, Delete fires only while ListView2 has focus, so Delete in the editor
    // still removes text.
    N8->setShortcutContext(Qt::WidgetShortcut);
    // A widget-context shortcut works only for an action added to that widget.
    ListView2->addAction(N8);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->addAction(N1);
    PopupMenu1->addAction(N6);
    PopupMenu1->addSeparator();  // N7
    PopupMenu1->addAction(N5);
    PopupMenu1->addAction(N8);
    PopupMenu1->addSeparator();  // N9
    PopupMenu1->addAction(N10);

    PopupMenu2 = new QMenu(this);
    PopupMenu2->addAction(N11);
    PopupMenu2->addAction(N3);
    PopupMenu2->addAction(N2);
    PopupMenu2->addAction(N4);
    PopupMenu2->addSeparator();  // N13
    PopupMenu2->addAction(N14);
    PopupMenu2->addAction(N15);
    PopupMenu2->addAction(N16);

    PopupMenu3 = new QMenu(this);
    PopupMenu3->addAction(N12);

    newAction = make(QStringLiteral("新建"));
    newAction->setShortcut(QKeySequence::New);
    openAction = make(QStringLiteral("打开…"));
    openAction->setShortcut(QKeySequence::Open);
    legendHistory = new QUndoStack(this);
    // The history keeps at most 200 commands and drops the oldest ones beyond that.
    legendHistory->setUndoLimit(200);
    paneUndo = new PaneUndo(RichEdit1, legendHistory, {ListView2, ListView1}, this);
    importAction = make(QStringLiteral("导入图例说明…"));
    importAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
    extractLegendAction = make(QStringLiteral("从正文提取图例说明"));
    extractLegendAction->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_I));
    exportReportAction = make(QStringLiteral("导出报告…"));
    exportReportWithTextAction = make(QStringLiteral("导出报告（附彩色正文）…"));
    exportLegendAction = make(QStringLiteral("导出图例说明…"));
    quitAction = make(QStringLiteral("退出"));
    quitAction->setShortcut(QKeySequence::Quit);
    // The quit role lets the platform place the action where its menus expect one.
    quitAction->setMenuRole(QAction::QuitRole);
    buildMenuBar();
}

void Tfrmmain::buildMenuBar()
{
    QMenuBar* bar = menuBar();
    fileMenu = bar->addMenu(QStringLiteral("文件(&F)"));
    fileMenu->addAction(newAction);
    fileMenu->addAction(openAction);
    fileMenu->addSeparator();
    fileMenu->addAction(exportReportAction);
    fileMenu->addAction(exportReportWithTextAction);
    fileMenu->addSeparator();
    fileMenu->addAction(quitAction);

    editMenu = bar->addMenu(QStringLiteral("编辑(&E)"));
    // One pair shows at a time: that of the pane in use.
    editMenu->addAction(paneUndo->legendUndo);
    editMenu->addAction(paneUndo->legendRedo);
    editMenu->addAction(paneUndo->editorUndo);
    editMenu->addAction(paneUndo->editorRedo);
    editMenu->addSeparator();
    editMenu->addAction(N3);
    editMenu->addAction(N2);
    editMenu->addSeparator();
    editMenu->addAction(N11);

    checkMenu = bar->addMenu(QStringLiteral("检查(&C)"));
    checkMenu->addAction(N4);
    checkMenu->addAction(N14);
    checkMenu->addSeparator();
    checkMenu->addAction(N15);
    checkMenu->addAction(N16);
    // The editor's rules for the three commands hold here too.
    connect(checkMenu, &QMenu::aboutToShow, this, [this] { run(&Tfrmmain::PopupMenu2Popup); });

    legendMenu = bar->addMenu(QStringLiteral("图例说明(&L)"));
    legendMenu->addAction(importAction);
    legendMenu->addAction(extractLegendAction);
    legendMenu->addAction(N1);
    legendMenu->addAction(N6);
    legendMenu->addSeparator();
    legendMenu->addAction(N5);
    legendMenu->addAction(N8);
    legendMenu->addAction(N12);
    legendMenu->addSeparator();
    legendMenu->addAction(N10);
    legendMenu->addAction(exportLegendAction);

    optionsMenu = bar->addMenu(QStringLiteral("选项(&O)"));
    // The options menu holds the check options' own actions.
    optionsMenu->addActions(checkOptions->actions());
}

void Tfrmmain::connectEvents()
{
    const auto wire = [this](QAction* action, void (Tfrmmain::*handler)()) {
        // Routes each action through run, and so through runCommand's exception handling.
        connect(action, &QAction::triggered, this, [this, handler] { run(handler); });
    };
    wire(N1, &Tfrmmain::N1Click);
    wire(N6, &Tfrmmain::N6Click);
    wire(N5, &Tfrmmain::N5Click);
    wire(N8, &Tfrmmain::N8Click);
    wire(N10, &Tfrmmain::N10Click);
    wire(N11, &Tfrmmain::N11Click);
    wire(N3, &Tfrmmain::N3Click);
    wire(N2, &Tfrmmain::N2Click);
    wire(N4, &Tfrmmain::N4Click);
    wire(N14, &Tfrmmain::N14Click);
    wire(N15, &Tfrmmain::N15Click);
    wire(N16, &Tfrmmain::N16Click);
    wire(N12, &Tfrmmain::N12Click);

    connect(BitBtn1, &QPushButton::clicked, this, [this] { run(&Tfrmmain::BitBtn1Click); });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { run(&Tfrmmain::SpeedButton1Click); });
    wire(importAction, &Tfrmmain::SpeedButton1Click);
    wire(extractLegendAction, &Tfrmmain::ExtractLegendClick);
    // Installing a tidier makes the dialog's tidy button and Ctrl+T work.
    frmintag->setTidier(TidyLegendText);
    connect(checkOptions, &CheckOptionsMenu::changed, ScopeLabel, &ScopeDisplay::refresh);
    // A link that fails to open shows a notice for 10 seconds together with its address.
    connect(LinkLabel2, &NewsLink::openFailed, Notice, [this](const QString& address) {
        Notice->showNotice(QStringLiteral("无法打开链接，请检查是否设置了默认浏览器"), std::chrono::seconds(10),
                           address);
    });
    // Quitting goes through close(), so closeEvent's mayClose check applies.
    connect(quitAction, &QAction::triggered, this, &QWidget::close);
    connect(newAction, &QAction::triggered, this, [this] { runCommand([this] { m_keeper->newWork(); }); });
    connect(openAction, &QAction::triggered, this, [this] { runCommand([this] { m_opener->chooseAndOpen(); }); });
    connect(exportReportAction, &QAction::triggered, this,
            [this] { runCommand([this] { m_export->exportReport(false); }); });
    connect(exportReportWithTextAction, &QAction::triggered, this,
            [this] { runCommand([this] { m_export->exportReport(true); }); });
    connect(exportLegendAction, &QAction::triggered, this,
            [this] { runCommand([this] { m_export->exportLegend(); }); });

    connect(PopupMenu2, &QMenu::aboutToShow, this, [this] { run(&Tfrmmain::PopupMenu2Popup); });
    connect(RichEdit1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu2->popup(RichEdit1->viewport()->mapToGlobal(at)); });
    connect(ListView2, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(ListView2->viewport()->mapToGlobal(at)); });
    connect(ListView1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu3->popup(ListView1->viewport()->mapToGlobal(at)); });

    // Each document change runs RichEdit1Change inside runCommand.
    connect(RichEdit1->document(), &QTextDocument::contentsChanged, this, [this] { run(&Tfrmmain::RichEdit1Change); });
    // The commands' keys follow the text, not only their menus: their states
    // are set again a moment after the text changed (it is read whole).
    auto* textSettled = new QTimer(this);
    textSettled->setSingleShot(true);
    textSettled->setInterval(150);
    connect(textSettled, &QTimer::timeout, this, [this] { run(&Tfrmmain::PopupMenu2Popup); });
    // Each change restarts the timer, so a burst of edits re-evaluates the states only once. For
    // example, ten keystrokes 50 ms apart give one run 150 ms after the last one.
    connect(RichEdit1->document(), &QTextDocument::contentsChanged, textSettled, qOverload<>(&QTimer::start));

    connect(ListView1, &QAbstractItemView::clicked, this, [this] { run(&Tfrmmain::ListView1Click); });
    connect(ListView2, &QAbstractItemView::clicked, this, [this] { run(&Tfrmmain::ListView2Click); });
    // Selection changes by keyboard or code reach the handlers here, separately from the clicks
    // above.
    connect(ListView1->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { run(&Tfrmmain::ListView1SelectItem); });
    connect(ListView2->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { run(&Tfrmmain::ListView2SelectItem); });
    connect(ListView2->header(), &QHeaderView::sectionClicked, this,
            [this](int column) { runCommand([this, column] { ListView2ColumnClick(column); }); });
    // The filter below turns Left and Right on the legend list into name steps.
    ListView2->installEventFilter(this);
}

bool Tfrmmain::eventFilter(QObject* watched, QEvent* event)
{
    // The list still handles the key as usual afterwards.
    if (watched == ListView2 && event->type() == QEvent::KeyPress) {
        // The step runs first; returning the base result lets the list handle the key as well.
        if (const std::optional<NameStep> step = NameStepOfKey(static_cast<QKeyEvent*>(event)->key()))
            runCommand([this, step] { ListView2KeyDown(*step); });
    }
    return QMainWindow::eventFilter(watched, event);
}

void Tfrmmain::closeEvent(QCloseEvent* event)
{
    // Refusing leaves the window open, and the event is not passed on.
    if (!m_keeper->mayClose()) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

void Tfrmmain::setDocumentFileName(const QString& path)
{
    // An empty path gives the bare application name as the title. For example, "/x/claims.txt"
    // gives "claims.txt — Vorlane".
    m_fileName = path;
    // "name — Vorlane": the desktop's form, which the platform does not
    // extend by the application's name a second time.
    const QString title = QApplication::applicationName();
    setWindowTitle(path.isEmpty() ? title : QStringLiteral("%1 — %2").arg(QFileInfo(path).fileName(), title));
}

// ---- application shell

void Tfrmmain::RichEdit1Change()
{
    // Runs after every document change, inside runCommand.
    RichEdit1->normalize();
}

// A text pasted or cleared whole is no longer the opened file's.
void Tfrmmain::N3Click()
{
    RichEdit1->replaceText(ReadClipboardText());
    // The keeper is told that the text no longer belongs to a file.
    m_keeper->documentDetached();
}

void Tfrmmain::N2Click()
{
    RichEdit1->replaceText(QString());
    m_keeper->documentDetached();
}

void Tfrmmain::N4Click()
{
    // The menu command does exactly what the button does.
    BitBtn1Click();
}

void Tfrmmain::PopupMenu2Popup()
{
    // Blank text disables all three commands. Claims text enables N15 and N16 but not N14, and any
    // other text does the reverse.
    const QString text = Trim(RichEdit1->readText());
    const bool blank = text.isEmpty();
    const bool claims = !blank && DocumentModeOf(text) == DocumentMode::Claims;
    N14->setEnabled(!blank && !claims);
    N15->setEnabled(claims);
    N16->setEnabled(claims);
}

// ---- the two tables

void Tfrmmain::legendRowsChanged()
{
    // The model resets, and the legend list loses its selection.
    m_legendModel->rowsReplaced();
}

void Tfrmmain::suspectRowsChanged()
{
    m_suspectModel->rowsReplaced();
}

void Tfrmmain::legendValuesChanged()
{
    m_legendModel->valuesChanged();
}

void Tfrmmain::suspectValuesChanged()
{
    m_suspectModel->valuesChanged();
}

namespace {

int SelectedRow(const QTreeView* view)
{
    const QModelIndexList rows = view->selectionModel()->selectedRows();
    // The first selected row, or −1 when nothing is selected.
    return rows.isEmpty() ? -1 : rows.first().row();
}

void SelectRow(QTreeView* view, int index)
{
    // Any row out of range, −1 included, clears the selection, so callers can pass −1 to deselect.
    if (index < 0 || index >= view->model()->rowCount()) {
        view->selectionModel()->clearSelection();
        return;
    }
    // The whole row is selected and becomes current; selectionChanged then runs the matching
    // SelectItem handler.
    view->selectionModel()->setCurrentIndex(view->model()->index(index, 0),
                                            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

}  // namespace

int Tfrmmain::legendSelectedIndex() const
{
    return SelectedRow(ListView2);
}

int Tfrmmain::suspectSelectedIndex() const
{
    return SelectedRow(ListView1);
}

void Tfrmmain::selectLegendRow(int index)
{
    SelectRow(ListView2, index);
}

void Tfrmmain::selectSuspectRow(int index)
{
    SelectRow(ListView1, index);
}
