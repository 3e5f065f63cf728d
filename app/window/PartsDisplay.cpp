/*
 * Keeps a combo box listing the parts of the text, each with the line it starts on. It marks the
 * part the caret is in, and choosing a part moves the caret there. After a pause in typing,
 * refresh reads the parts again. followCaret keeps the current item on the caret's part.
 * m_following marks the box's own changes so that jumpTo ignores them.
 */
#include "app/window/PartsDisplay.h"

#include "app/editor/DocumentEditor.h"
#include "app/work/Work.h"
#include "core/text/DocumentText.h"

namespace vorlane {

PartsDisplay::PartsDisplay(const Work& work, DocumentEditor& editor, QWidget* parent)
    : QComboBox(parent), m_work(work), m_editor(editor)
{
    setObjectName(QStringLiteral("PartsDisplay"));
    setToolTip(QStringLiteral("光标所在的部分；选择一个部分即跳到该部分的开头"));
    setSizeAdjustPolicy(QComboBox::AdjustToContents);
    hide();
    m_pending.setSingleShot(true);
    m_pending.setInterval(150);
    connect(&m_pending, &QTimer::timeout, this, &PartsDisplay::refresh);
    connect(&work, &Work::textEdited, &m_pending, qOverload<>(&QTimer::start));
    connect(&editor, &QPlainTextEdit::cursorPositionChanged, this, &PartsDisplay::followCaret);
    connect(this, &QComboBox::activated, this, &PartsDisplay::jumpTo);
}

void PartsDisplay::refresh()
{
    m_pending.stop();
    m_text = m_work.text();
    m_parts = ReadApplicationParts(m_text);
    // clear and addItem change the current item; the flag keeps jumpTo from acting on that.
    m_following = true;
    clear();
    for (const PartSpan& span : m_parts.parts)
        addItem(QStringLiteral("部分：%1（第%2行起）").arg(PartCaption(span.part)).arg(span.line));
    m_following = false;
    // Shown only when the text reads as an application.
    setVisible(m_parts.isApplication());
    followCaret();
}

void PartsDisplay::followCaret()
{
    // While an edit waits for refresh, m_parts and m_text may be out of date, so the caret is not
    // matched against them.
    if (!m_parts.isApplication() || m_pending.isActive())
        return;
    const TextIndex at = ToTextIndex(m_text, m_editor.textCursor().position());
    int current = 0;
    for (size_t k = 0; k < m_parts.parts.size(); ++k) {
        // The last part whose begin is at most at - 1 wins. With parts beginning at 0 and 40,
        // index 41 gives item 1 and index 40 gives item 0.
        if (at - 1 >= m_parts.parts[k].begin)
            current = static_cast<int>(k);
    }
    m_following = true;
    setCurrentIndex(current);
    m_following = false;
}

void PartsDisplay::jumpTo(int index)
{
    if (m_following || index < 0 || index >= static_cast<int>(m_parts.parts.size()))
        return;
    const PartSpan& span = m_parts.parts[static_cast<size_t>(index)];
    // begin + 1 is the first index that followCaret counts as inside the part.
    m_editor.placeCaret(ToRichPosition(m_text, span.begin + 1));
    m_editor.setFocus();
}

}  // namespace vorlane
