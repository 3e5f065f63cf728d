/*
 * Builds two undo and redo pairs and shows only the pair of the pane last in focus. One pair is
 * made from the legend QUndoStack and added to each list. The other pair is tied to the editor's
 * document. The application's focusChanged signal drives follow, which maps the newly focused
 * widget to a pane. setPane then switches which pair is visible. The window starts in the editor
 * pane.
 */
#include "app/window/PaneUndo.h"

#include "app/editor/DocumentEditor.h"

#include <QAction>
#include <QApplication>
#include <QTextDocument>
#include <QUndoStack>

namespace vorlane {

PaneUndo::PaneUndo(DocumentEditor* editor, QUndoStack* legendHistory, const QList<QWidget*>& lists, QObject* parent)
    : QObject(parent), m_editor(editor), m_lists(lists)
{
    // QUndoStack's actions keep their text and enabled state in step with the stack, so the menu
    // names the step to be undone.
    legendUndo = legendHistory->createUndoAction(this, QStringLiteral("撤销"));
    legendRedo = legendHistory->createRedoAction(this, QStringLiteral("重做"));
    legendUndo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    legendRedo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    for (QAction* action : {legendUndo, legendRedo}) {
        // With WidgetShortcut the keys fire only while the list holding the action has the focus,
        // so they never compete with the editor's own.
        action->setShortcutContext(Qt::WidgetShortcut);
        for (QWidget* list : lists)
            list->addAction(action);
    }

    // The editor answers its own keys (it takes the standard undo and redo
    // keys before any shortcut); the shortcuts here only label the menu.
    editorUndo = new QAction(QStringLiteral("撤销正文编辑"), this);
    editorRedo = new QAction(QStringLiteral("重做正文编辑"), this);
    editorUndo->setShortcut(QKeySequence::Undo);
    // Ctrl+Y as in the lists, then the platform's own keys.
    QList<QKeySequence> redoKeys{QKeySequence(Qt::CTRL | Qt::Key_Y)};
    // Duplicates are dropped. For example, if the platform's Redo keys are Ctrl+Y and
    // Ctrl+Shift+Z, the list ends as Ctrl+Y, Ctrl+Shift+Z.
    for (const QKeySequence& keys : QKeySequence::keyBindings(QKeySequence::Redo)) {
        if (!redoKeys.contains(keys))
            redoKeys.append(keys);
    }
    editorRedo->setShortcuts(redoKeys);
    for (QAction* action : {editorUndo, editorRedo}) {
        action->setShortcutContext(Qt::WidgetShortcut);
        editor->addAction(action);
    }
    const QTextDocument* document = editor->document();
    // The signals below report only later changes, so the current state is taken from the document
    // here.
    editorUndo->setEnabled(document->isUndoAvailable());
    editorRedo->setEnabled(document->isRedoAvailable());
    connect(document, &QTextDocument::undoAvailable, editorUndo, &QAction::setEnabled);
    connect(document, &QTextDocument::redoAvailable, editorRedo, &QAction::setEnabled);
    connect(editorUndo, &QAction::triggered, editor, &DocumentEditor::undoEdit);
    connect(editorRedo, &QAction::triggered, editor, &DocumentEditor::redoEdit);

    // Every focus change in the application is seen, not only those within this window.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { follow(now); });
    setPane(Pane::Editor);
}

void PaneUndo::follow(QWidget* now)
{
    // Focus elsewhere (a button, the menu bar) keeps the last pane.
    if (!m_editor || !now)
        return;
    // isAncestorOf also counts the editor's child widgets, such as its viewport, as the editor
    // pane.
    if (now == m_editor || m_editor->isAncestorOf(now))
        setPane(Pane::Editor);
    else if (m_lists.contains(now))
        setPane(Pane::Legend);
}

void PaneUndo::setPane(Pane pane)
{
    // Exactly one pair is visible at a time, and m_pane records which.
    m_pane = pane;
    const bool legend = pane == Pane::Legend;
    legendUndo->setVisible(legend);
    legendRedo->setVisible(legend);
    editorUndo->setVisible(!legend);
    editorRedo->setVisible(!legend);
}

}  // namespace vorlane
