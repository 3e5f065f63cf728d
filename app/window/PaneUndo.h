#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QAction;
class QUndoStack;
class QWidget;

namespace vorlane {

class DocumentEditor;

// 撤销 and 重做 for the pane the user works in. The legend and the suspect
// list share the legend history: its actions carry the step's name
// ("撤销 清除所有标号") and answer Ctrl+Z, Ctrl+Y and Ctrl+Shift+Z in either
// list. The editor keeps its own normalising history; its actions say so
// ("撤销正文编辑") and its keys stay the editor's. The 编辑 menu holds both
// pairs and shows the pair of the pane that has, or last had, the focus.
class PaneUndo final : public QObject {
    Q_OBJECT

public:
    enum class Pane { Editor, Legend };

    PaneUndo(DocumentEditor* editor, QUndoStack* legendHistory, const QList<QWidget*>& lists, QObject* parent);

    Pane pane() const { return m_pane; }
    // The pair shown: that of the pane given.
    void setPane(Pane pane);

    QAction* legendUndo = nullptr;
    QAction* legendRedo = nullptr;
    QAction* editorUndo = nullptr;
    QAction* editorRedo = nullptr;

private:
    void follow(QWidget* now);

    // Focus moves while the window's children go, the editor among the first.
    QPointer<DocumentEditor> m_editor;
    QList<QWidget*> m_lists;  // only compared
    Pane m_pane = Pane::Editor;
};

}  // namespace vorlane
