#include "app/findings/FindingsController.h"

#include "app/editor/DocumentEditor.h"
#include "app/editor/FindingPlacesView.h"
#include "app/findings/FindingsPane.h"
#include "app/window/MainWindow.h"
#include "app/window/StatusNotice.h"
#include "app/work/AsYouTypeCheck.h"
#include "app/work/WorkKeeper.h"
#include "core/text/DocumentText.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <QSettings>
#include <QStatusBar>
#include <QTextDocument>
#include <QTreeView>
#include <QUndoStack>

#include <chrono>
#include <exception>
#include <utility>

namespace vorlane {

namespace {

using namespace std::chrono_literals;

const QString AsYouTypeKey = QStringLiteral("check/asYouType");

std::unique_ptr<QSettings> OpenSettings(const QString& file)
{
    // The program sets no organisation: its own name stands for it, so the
    // file is ~/.config/Vorlane/Vorlane.conf beside the kept work's folder.
    if (file.isEmpty())
        return std::make_unique<QSettings>(QSettings::UserScope, QCoreApplication::applicationName(),
                                           QCoreApplication::applicationName());
    return std::make_unique<QSettings>(file, QSettings::IniFormat);
}

bool UnderDialogOrMenu()
{
    return QApplication::activeModalWidget() != nullptr || QApplication::activePopupWidget() != nullptr;
}

bool SameRows(const LegendTable& a, const LegendTable& b)
{
    if (a.rowCount() != b.rowCount())
        return false;
    for (int k = 0; k < a.rowCount(); ++k) {
        if (a.row(k).numeral != b.row(k).numeral || a.row(k).name != b.row(k).name)
            return false;
    }
    return true;
}

}  // namespace

// One run on the worker thread: its input, read on the window's thread, and
// its output. `check` false: the findings alone, the tables as they are.
namespace {

// The findings read the text as the window's check does (the 选项 menu).
FindingsOptions FindingsRead(const CheckOptions& options, std::optional<CheckScope> scope = std::nullopt)
{
    FindingsOptions read;
    read.check = options;
    read.scope = scope;
    return read;
}

}  // namespace

struct FindingsController::Run {
    bool check = true;
    QString text;
    CheckOptions options;
    LegendTable legend;
    SuspectTable suspects;
    quint64 textRevision = 0;
    quint64 checks = 0;
    CheckOutcome outcome;
    FindingsResult findings;
    bool failed = false;
};

FindingsController::FindingsController(MainWindow& window, FindingsPane& pane, WorkKeeper& keeper,
                                       const QString& settingsFile)
    : QObject(&window), m_window(window), m_pane(pane), m_settingsFile(settingsFile)
{
    m_pool.setMaxThreadCount(1);
    m_holdTimer.setSingleShot(true);
    m_holdTimer.setInterval(100ms);
    connect(&m_holdTimer, &QTimer::timeout, this, &FindingsController::applyHeld);

    m_asYouType = new AsYouTypeCheck(this);
    m_asYouType->setReady([this] { return runMakesSense(); });
    connect(m_asYouType, &AsYouTypeCheck::due, this, &FindingsController::startRun);

    asYouTypeAction = new QAction(QStringLiteral("输入时自动检查"), this);
    asYouTypeAction->setCheckable(true);
    asYouTypeAction->setStatusTip(QStringLiteral("停止输入片刻后自动重新检查标号并列出问题"));
    asYouTypeAction->setChecked(OpenSettings(m_settingsFile)->value(AsYouTypeKey, false).toBool());
    m_asYouType->setEnabled(asYouTypeAction->isChecked());
    connect(asYouTypeAction, &QAction::toggled, this, [this](bool on) {
        OpenSettings(m_settingsFile)->setValue(AsYouTypeKey, on);
        m_asYouType->setEnabled(on);
        if (on)
            m_asYouType->noteEdit();
    });
    window.optionsMenu->addSeparator();
    window.optionsMenu->addAction(asYouTypeAction);
    window.optionsMenu->menuAction()->setVisible(true);
    window.checkMenu->addSeparator();
    window.checkMenu->addAction(pane.ignoreAction);
    window.checkMenu->addAction(pane.showIgnoredAction);

    countLabel = new QLabel(window.statusBar());
    countLabel->setObjectName(QStringLiteral("FindingsCount"));
    countLabel->setTextFormat(Qt::PlainText);
    countLabel->hide();
    window.statusBar()->addPermanentWidget(countLabel);

    keeper.setIgnoredFindings([this] { return m_pane.ignoredKeys(); },
                              [this](const QStringList& keys) { m_pane.setIgnoredKeys(keys); });
    connect(&pane, &FindingsPane::ignoredChanged, &keeper, &WorkKeeper::markChanged);
    connect(&pane, &FindingsPane::countsChanged, this, &FindingsController::updateCounts);
    connect(&pane, &FindingsPane::findingActivated, this, &FindingsController::findingChosen);

    connect(window.editor->document(), &QTextDocument::contentsChanged, this, &FindingsController::textEdited);
    connect(window.legendHistory, &QUndoStack::indexChanged, m_asYouType, &AsYouTypeCheck::noteEdit);
    // The tables and 图N colour the editor their own way.
    const auto othersColour = [this] { m_showingFinding = false; };
    connect(window.suspectList->selectionModel(), &QItemSelectionModel::selectionChanged, this, othersColour);
    connect(window.legendList->selectionModel(), &QItemSelectionModel::selectionChanged, this, othersColour);
    connect(window.suspectList, &QAbstractItemView::clicked, this, othersColour);
    connect(window.legendList, &QAbstractItemView::clicked, this, othersColour);
    connect(window.highlightFiguresAction, &QAction::triggered, this, othersColour);
}

// The worker only touches its own copies; it must be done before they go.
FindingsController::~FindingsController()
{
    m_pool.waitForDone();
}

bool FindingsController::asYouType() const
{
    return asYouTypeAction->isChecked();
}

void FindingsController::setAsYouType(bool on)
{
    asYouTypeAction->setChecked(on);
}

void FindingsController::checked(const QString& text, const CheckOutcome& outcome)
{
    ++m_checks;  // a run under way read an older state
    m_asYouType->cancel();
    m_held.reset();
    switch (outcome.result) {
    case CheckResult::Done:
        showFindings(text, FindFindings(text, outcome.mode, m_window.legend(),
                                        FindingsRead(m_window.currentCheckOptions(), outcome.scope)));
        return;
    case CheckResult::InvalidName:
    case CheckResult::MatchLimit:
        // The tables hold a run that stopped part way; no findings go with it.
        showFindings(text, {});
        return;
    case CheckResult::BlankText:
    case CheckResult::EmptyLegend: return;
    }
}

void FindingsController::restored()
{
    const LegendTable& legend = m_window.legend();
    bool checkedBefore = false;
    for (const LegendEntry& row : legend)
        checkedBefore = checkedBefore || row.status != StatusIcon::None;
    if (!checkedBefore)
        return;
    auto run = std::make_shared<Run>();
    run->check = false;
    run->text = m_window.editor->readText();
    run->options = m_window.currentCheckOptions();
    run->legend = legend;
    run->textRevision = m_textRevision;
    run->checks = m_checks;
    m_running = true;
    m_pool.start([this, run] {
        try {
            run->findings = FindFindings(run->text, DocumentModeOf(run->text), run->legend, FindingsRead(run->options));
        } catch (...) {
            run->failed = true;
        }
        QMetaObject::invokeMethod(
            this, [this, run] { runEnded(run); }, Qt::QueuedConnection);
    });
}

void FindingsController::showFindings(const QString& text, FindingsResult result)
{
    m_text = text;
    m_listedRevision = m_textRevision;
    m_pane.setFindings(std::move(result));
    updateCounts();
}

void FindingsController::updateCounts()
{
    const int open = m_pane.openCount();
    const int ignored = m_pane.ignoredCount();
    if (m_pane.findings().empty() && m_text.isEmpty()) {
        countLabel->hide();
        return;
    }
    QString text = open == 0 ? QStringLiteral("无问题") : QStringLiteral("问题 %1 项").arg(open);
    if (ignored > 0)
        text += QStringLiteral("，已忽略 %1 项").arg(ignored);
    countLabel->setText(text);
    countLabel->show();
}

void FindingsController::findingChosen(const Finding& finding)
{
    DocumentEditor& editor = *m_window.editor;
    if (m_listedRevision == m_textRevision) {
        m_showingFinding = ShowFindingPlaces(editor, m_text, finding);
        return;
    }
    // The text changed since the list was made: its places are found again
    // in the text as it is now. Later, not inside the list's own signal.
    const QString key = FindingKey(finding);
    QMetaObject::invokeMethod(
        this,
        [this, key] {
            DocumentEditor& editor = *m_window.editor;
            const QString text = editor.readText();
            showFindings(text, FindFindings(text, DocumentModeOf(text), m_window.legend(),
                                            FindingsRead(m_window.currentCheckOptions())));
            const Finding* current = m_pane.selectFinding(key) ? m_pane.currentFinding() : nullptr;
            if (current == nullptr) {
                editor.clearColors();
                m_showingFinding = false;
                m_window.notice->showNotice(QStringLiteral("该问题在修改后的正文中已不存在。"), 10s);
            }
            // selectFinding showed the places through findingChosen.
        },
        Qt::QueuedConnection);
}

void FindingsController::textEdited()
{
    ++m_textRevision;
    // No text, no findings: 新建 and 全部清除 empty the list too.
    if (m_window.editor->document()->isEmpty() && !m_pane.findings().empty()) {
        m_text.clear();
        m_showingFinding = false;
        m_pane.setFindings({});
        m_listedRevision = m_textRevision;
        updateCounts();
    }
    m_asYouType->noteEdit();
}

bool FindingsController::runMakesSense() const
{
    return !m_window.legend().isEmpty() && !m_window.editor->document()->isEmpty();
}

void FindingsController::startRun()
{
    if (m_running) {
        // The run under way reads an older text; one more follows it.
        m_asYouType->noteEdit();
        return;
    }
    auto run = std::make_shared<Run>();
    run->text = m_window.editor->readText();
    run->options = m_window.currentCheckOptions();
    run->legend = m_window.legend();
    run->textRevision = m_textRevision;
    run->checks = m_checks;
    m_running = true;
    m_pool.start([this, run] {
        try {
            run->outcome = RunCheck(run->text, run->legend, run->suspects, run->options);
            if (run->outcome.result == CheckResult::Done)
                run->findings = FindFindings(run->text, run->outcome.mode, run->legend,
                                             FindingsRead(run->options, run->outcome.scope));
        } catch (...) {
            run->failed = true;
        }
        QMetaObject::invokeMethod(
            this, [this, run] { runEnded(run); }, Qt::QueuedConnection);
    });
}

void FindingsController::runEnded(std::shared_ptr<Run> run)
{
    m_running = false;
    m_held = std::move(run);
    applyHeld();
}

bool FindingsController::legendMatches(const LegendTable& legend) const
{
    return SameRows(legend, m_window.legend());
}

void FindingsController::applyHeld()
{
    if (m_held == nullptr)
        return;
    const std::shared_ptr<Run> run = m_held;
    // A result of an older text or legend, or one the button's check
    // overtook, is dropped; the edit that made it old has a run due.
    if (run->failed || run->textRevision != m_textRevision || run->checks != m_checks || !legendMatches(run->legend)) {
        m_held.reset();
        Q_EMIT backgroundRunEnded();
        return;
    }
    if (UnderDialogOrMenu()) {
        m_holdTimer.start();
        return;
    }
    m_held.reset();

    if (run->check) {
        const CheckResult result = run->outcome.result;
        if (result == CheckResult::InvalidName || result == CheckResult::MatchLimit) {
            // Said in the status bar, never in a box; the tables stay as the last whole check left them.
            m_window.notice->showNotice(QStringLiteral("自动检查未完成：") + run->outcome.message, 10s);
            Q_EMIT backgroundRunEnded();
            return;
        }
        if (result != CheckResult::Done) {
            Q_EMIT backgroundRunEnded();
            return;
        }
        LegendTable& legend = m_window.legend();
        for (int k = 0; k < legend.rowCount(); ++k) {
            LegendEntry& row = legend.row(k);
            const LegendEntry& found = run->legend.row(k);
            row.numeralCount = found.numeralCount;
            row.nameCount = found.nameCount;
            row.status = found.status;
        }
        m_window.suspects() = std::move(run->suspects);
        m_window.legendValuesChanged();
        m_window.suspectRowsChanged();
    }
    showFindings(run->text, std::move(run->findings));
    // The chosen finding keeps its colours at its new places; one that is
    // gone takes them along.
    if (m_showingFinding) {
        if (const Finding* current = m_pane.currentFinding()) {
            RecolourFindingPlaces(*m_window.editor, m_text, *current);
        } else {
            m_window.editor->clearColors();
            m_showingFinding = false;
        }
    }
    Q_EMIT backgroundRunEnded();
}

}  // namespace vorlane
