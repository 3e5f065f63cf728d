/*
 * A child widget of the editor whose size hint and painting come from DocumentEditor; the editor
 * sets its geometry and triggers its repaints.
 */
#include "app/editor/LineNumberMargin.h"

#include "app/editor/DocumentEditor.h"

namespace vorlane {

LineNumberMargin::LineNumberMargin(DocumentEditor& editor) : QWidget(&editor), m_editor(editor)
{
    setObjectName(QStringLiteral("lineNumberMargin"));
}

QSize LineNumberMargin::sizeHint() const
{
    return {m_editor.lineNumberMarginWidth(), 0};
}

void LineNumberMargin::paintEvent(QPaintEvent* event)
{
    m_editor.paintLineNumbers(*event);
}

}  // namespace vorlane
