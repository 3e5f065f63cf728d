/*
 * Search bar for a DocumentEditor. The field's edits, Enter, Shift+Enter and the two buttons all
 * call the editor's find, and showCount reports each result by asking the editor which occurrence
 * is selected and how many there are. An event filter on the field takes Enter and Esc before the
 * line edit sees them. The bar starts hidden; open shows it, and dismiss hides it and returns the
 * focus to the editor.
 */
#include "app/editor/FindBar.h"

#include "app/editor/DocumentEditor.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>

namespace vorlane {

namespace {

// Longer selections and those over a line break are no search.
constexpr qsizetype LongestTakenSelection = 200;

QToolButton* BarButton(QWidget* parent, const QString& text, const QString& tip)
{
    auto* button = new QToolButton(parent);
    button->setText(text);
    button->setToolTip(tip);
    button->setAutoRaise(true);
    // The buttons take no focus, so clicking 上一个 or 下一个 leaves the focus, and the typing, in the
    // field.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

}  // namespace

FindBar::FindBar(DocumentEditor& editor, QWidget* parent) : QFrame(parent), m_editor(editor)
{
    setObjectName(QStringLiteral("findBar"));
    setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->setSpacing(4);
    layout->addWidget(new QLabel(QStringLiteral("查找："), this));
    field = new QLineEdit(this);
    field->setObjectName(QStringLiteral("findField"));
    field->setClearButtonEnabled(true);
    field->setMinimumWidth(180);
    field->installEventFilter(this);
    layout->addWidget(field, 1);
    previousButton = BarButton(this, QStringLiteral("上一个"), QStringLiteral("查找上一个（Shift+Enter，Shift+F3）"));
    nextButton = BarButton(this, QStringLiteral("下一个"), QStringLiteral("查找下一个（Enter，F3）"));
    layout->addWidget(previousButton);
    layout->addWidget(nextButton);
    countLabel = new QLabel(this);
    countLabel->setMinimumWidth(120);
    layout->addWidget(countLabel);
    layout->addStretch(0);
    closeButton = BarButton(this, QString(), QStringLiteral("关闭查找栏（Esc）"));
    closeButton->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    layout->addWidget(closeButton);

    // textEdited comes only from the user's typing, so setText in open does not start a search or
    // move the selection.
    connect(field, &QLineEdit::textEdited, this, &FindBar::findFromSelection);
    connect(nextButton, &QToolButton::clicked, this, &FindBar::findNext);
    connect(previousButton, &QToolButton::clicked, this, &FindBar::findPrevious);
    connect(closeButton, &QToolButton::clicked, this, &FindBar::dismiss);
    hide();
}

void FindBar::open()
{
    // selectedText gives breaks as CR LF, so checking for both characters rejects any selection
    // that spans a line.
    const QString selected = m_editor.selectedText();
    if (!selected.isEmpty() && selected.size() <= LongestTakenSelection && !selected.contains(u'\n')
        && !selected.contains(u'\r'))
        field->setText(selected);
    show();
    field->setFocus(Qt::ShortcutFocusReason);
    // Selected so that typing replaces the previous search; the count is shown without moving the
    // editor's selection.
    field->selectAll();
    if (!field->text().isEmpty())
        showCount(m_editor.occurrences(field->text()).count > 0);
}

void FindBar::dismiss()
{
    hide();
    m_editor.setFocus(Qt::OtherFocusReason);
}

bool FindBar::findNext()
{
    const bool found = m_editor.find(field->text(), DocumentEditor::SearchFrom::AfterSelection);
    showCount(found);
    return found;
}

bool FindBar::findPrevious()
{
    const bool found = m_editor.find(field->text(), DocumentEditor::SearchFrom::BeforeSelection);
    showCount(found);
    return found;
}

void FindBar::findFromSelection()
{
    // An emptied field clears the label instead of reporting nothing found.
    if (field->text().isEmpty()) {
        countLabel->clear();
        return;
    }
    // Searching from the selection start keeps the current match selected while the needle grows,
    // e.g. "ab" then "abc" at the same place.
    showCount(m_editor.find(field->text(), DocumentEditor::SearchFrom::SelectionStart));
}

void FindBar::showCount(bool found)
{
    if (!found) {
        countLabel->setText(QStringLiteral("未找到"));
        return;
    }
    // When no match starts at the selection, only the total is shown, e.g. "共 5 处".
    const DocumentEditor::Occurrences where = m_editor.occurrences(field->text());
    countLabel->setText(where.selected > 0 ? QStringLiteral("第 %1 处，共 %2 处").arg(where.selected).arg(where.count)
                                           : QStringLiteral("共 %1 处").arg(where.count));
}

bool FindBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == field && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (key->modifiers().testFlag(Qt::ShiftModifier))
                findPrevious();
            else
                findNext();
            // Consumed, so the line edit does not handle Enter itself.
            return true;
        case Qt::Key_Escape: dismiss(); return true;
        default: break;
        }
    }
    return QFrame::eventFilter(watched, event);
}

}  // namespace vorlane
