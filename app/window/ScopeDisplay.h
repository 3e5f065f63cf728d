#pragma once

#include "core/text/CheckScope.h"

#include <QLabel>
#include <QTimer>

namespace vorlane {

class DocumentEditor;
class Work;

// Shows the user what the check works on: when the options limit the check
// to the text from the heading 具体实施方式 on and the text holds it, a
// status-bar label names the scope and the editor dims the text before it.
// Otherwise, and in an application of several parts, the label is hidden
// and nothing is dimmed. It follows the
// work's text shortly after each change (not on every keystroke) and its
// options at once.
class ScopeDisplay final : public QLabel {
    Q_OBJECT

public:
    ScopeDisplay(const Work& work, DocumentEditor& editor, QWidget* parent = nullptr);

    // Reads the text and the options now and shows the scope.
    void refresh();
    // The scope shown; the whole text when nothing is limited.
    const CheckScope& scope() const { return m_scope; }

private:
    const Work& m_work;
    DocumentEditor& m_editor;
    QTimer m_pending;
    CheckScope m_scope;
};

}  // namespace vorlane
