#pragma once

#include "core/text/ApplicationParts.h"

#include <QComboBox>
#include <QTimer>

namespace vorlane {

class DocumentEditor;
class Work;

// The parts of an application in the status bar: a list 部分 that names the
// part the caret is in and, when another is chosen, puts the caret at the
// start of that part. Hidden for a text of one part. It reads the text
// shortly after each change (not on every keystroke).
class PartsDisplay final : public QComboBox {
    Q_OBJECT

public:
    PartsDisplay(const Work& work, DocumentEditor& editor, QWidget* parent = nullptr);
    // Reads the text now and shows its parts.
    void refresh();
    const ApplicationParts& parts() const { return m_parts; }

private:
    void followCaret();
    void jumpTo(int index);

    const Work& m_work;
    DocumentEditor& m_editor;
    QTimer m_pending;
    ApplicationParts m_parts;
    QString m_text;
    bool m_following = false;
};

}  // namespace vorlane
