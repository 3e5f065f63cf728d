/*
 * A fixed-size modal dialog where the user types or pastes a legend and accepts it with the import
 * button or Ctrl+Enter. All controls sit at fixed positions inside the fixed window size. When
 * setTidier supplies a function, a hidden button and Ctrl+T rewrite the text through it.
 * setLegendText makes the rewrite a single undoable step. legendText gives the editor's text
 * converted by EditorToDocumentText.
 */
#include "app/legend/LegendImportDialog.h"

#include "app/editor/EditorText.h"

#include <QFont>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QShowEvent>
#include <QStyle>
#include <QTextCursor>

#include <utility>

namespace vorlane {

LegendImportDialog::LegendImportDialog(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("导入图例说明"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    // The children below use absolute geometry that fits this size.
    setFixedSize(482, 256);
    setModal(true);
    // A dialog is a window of its own and inherits no font from its owner.
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(11);
    setFont(font);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);

    formatLabel = new QLabel(QStringLiteral("图例说明格式：1、XXXX；2、XXXX；3、XXXXX；4、XXXXXX。"), this);
    formatLabel->setGeometry(8, 8, 466, 15);

    textEdit = new QPlainTextEdit(this);
    textEdit->setGeometry(8, 27, 466, 193);
    textEdit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // A long legend scrolls.
    textEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    textEdit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab types a tab in the legend instead of moving focus.
    textEdit->setTabChangesFocus(false);

    importButton = new QPushButton(style()->standardIcon(QStyle::SP_DialogOpenButton), QStringLiteral("导入"), this);
    importButton->setGeometry(400, 226, 74, 22);
    importButton->setFocusPolicy(Qt::NoFocus);
    importButton->setAutoDefault(false);
    importButton->setDefault(false);
    importButton->setToolTip(QStringLiteral("导入图例说明（Ctrl+Enter）"));
    connect(importButton, &QPushButton::clicked, this, &LegendImportDialog::acceptImport);
    // The button takes no focus, so the keyboard reaches it here.
    for (const QKeySequence& keys : {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)})
        connect(new QShortcut(keys, this), &QShortcut::activated, this, &LegendImportDialog::acceptImport);

    // Ctrl+Y redoes, as in the main editor, whatever the platform's keys.
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Y), this), &QShortcut::activated, textEdit,
            &QPlainTextEdit::redo);

    tidyButton = new QPushButton(QStringLiteral("整理格式"), this);
    tidyButton->setGeometry(8, 226, 74, 22);
    tidyButton->setFocusPolicy(Qt::NoFocus);
    tidyButton->setAutoDefault(false);
    tidyButton->setToolTip(QStringLiteral("把图例说明改写为“1、XXXX；2、XXXX。”的格式，以便导入前核对（Ctrl+T）"));
    // Shown only once setTidier supplies a function.
    tidyButton->hide();
    connect(tidyButton, &QPushButton::clicked, this, &LegendImportDialog::tidyText);
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_T), this), &QShortcut::activated, this,
            &LegendImportDialog::tidyText);
}

void LegendImportDialog::setTidier(std::function<QString(QStringView)> tidier)
{
    m_tidier = std::move(tidier);
    // An empty function hides the button again.
    tidyButton->setVisible(static_cast<bool>(m_tidier));
}

void LegendImportDialog::setLegendText(const QString& text)
{
    QString lines = text;
    // Windows line ends become "\n" before the comparison with the editor's own text.
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // Unchanged text returns early, leaving the text, its history and the cursor as they are.
    if (lines == EditorToPlainText(textEdit->document()->toRawText()))
        return;
    // Through the cursor, not setPlainText: the dialog's history stays and
    // the rewrite is one step of it.
    QTextCursor cursor(textEdit->document());
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    cursor.insertText(lines);
    cursor.endEditBlock();
    // The cursor ends after the inserted text, with nothing selected.
    textEdit->setTextCursor(cursor);
}

void LegendImportDialog::tidyText()
{
    const QString text = legendText();
    // Blank text is not tidied. The result goes through setLegendText, so it can be undone in one
    // step.
    if (m_tidier && !text.trimmed().isEmpty())
        setLegendText(m_tidier(text));
}

QString LegendImportDialog::legendText() const
{
    return EditorToDocumentText(textEdit->document()->toRawText());
}

void LegendImportDialog::acceptImport()
{
    accept();
}

void LegendImportDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The dialog is centred on its owner each time it is shown.
    if (parentWidget())
        move(parentWidget()->geometry().center() - rect().center());
    textEdit->setFocus(Qt::OtherFocusReason);
}

}  // namespace vorlane
