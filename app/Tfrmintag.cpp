/*
 * Builds the legend import dialog with hand-placed, fixed-size widgets: a hint label, a text box,
 * an import button and a tidy button that appears only once a tidier function is set. Text goes in
 * through setLegendText as a single undoable replacement and comes out through legendText with CR
 * LF breaks. The import button only accepts the dialog, and the caller reads the text after exec.
 * Neither button takes focus, so keyboard shortcuts trigger their actions instead.
 */
#include "app/Tfrmintag.h"

#include "app/EditorText.h"

#include <QFont>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QShowEvent>
#include <QStyle>
#include <QTextCursor>

#include <utility>

Tfrmintag::Tfrmintag(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("导入图例说明"));
    // Only a title bar with a close button; the fixed-size hint keeps the platform from offering
    // resizing.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    // The size matches the child geometry below: 8-pixel margins around 466-pixel-wide widgets
    // make 8 + 466 + 8 = 482.
    setFixedSize(482, 256);
    setModal(true);
    // A dialog is a window of its own and inherits no font from its owner.
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(11);
    setFont(font);
    setAutoFillBackground(true);
    // The button colour fills the whole dialog background.
    setBackgroundRole(QPalette::Button);

    Label1 = new QLabel(QStringLiteral("图例说明格式：1、XXXX；2、XXXX；3、XXXXX；4、XXXXXX。"), this);
    Label1->setGeometry(8, 8, 466, 15);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setGeometry(8, 27, 466, 193);
    // Lines wrap at the box width and both scroll bars stay hidden, so long text moves only with
    // the caret.
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab inserts a tab character instead of moving focus out of the box.
    Memo1->setTabChangesFocus(false);

    SpeedButton1 = new QPushButton(style()->standardIcon(QStyle::SP_DialogOpenButton), QStringLiteral("导入"), this);
    SpeedButton1->setGeometry(400, 226, 74, 22);
    SpeedButton1->setFocusPolicy(Qt::NoFocus);
    // With no default or auto-default button, Return never accepts the dialog; only a click or
    // Ctrl+Enter imports.
    SpeedButton1->setAutoDefault(false);
    SpeedButton1->setDefault(false);
    SpeedButton1->setToolTip(QStringLiteral("导入图例说明（Ctrl+Enter）"));
    connect(SpeedButton1, &QPushButton::clicked, this, &Tfrmintag::SpeedButton1Click);
    // The button takes no focus, so the keyboard reaches it here.
    for (const QKeySequence& keys : {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)})
        connect(new QShortcut(keys, this), &QShortcut::activated, this, &Tfrmintag::SpeedButton1Click);

    TidyButton = new QPushButton(QStringLiteral("整理格式"), this);
    TidyButton->setGeometry(8, 226, 74, 22);
    TidyButton->setFocusPolicy(Qt::NoFocus);
    TidyButton->setAutoDefault(false);
    TidyButton->setToolTip(QStringLiteral("把图例说明改写为“1、XXXX；2、XXXX。”的格式，以便导入前核对（Ctrl+T）"));
    // The button stays hidden until setTidier installs a function.
    TidyButton->hide();
    connect(TidyButton, &QPushButton::clicked, this, &Tfrmintag::TidyButtonClick);
    // The Ctrl+T shortcut is live even while the button is hidden; TidyButtonClick checks
    // m_tidier, so without a tidier it does nothing.
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_T), this), &QShortcut::activated, this,
            &Tfrmintag::TidyButtonClick);
}

void Tfrmintag::setTidier(std::function<QString(QStringView)> tidier)
{
    m_tidier = std::move(tidier);
    // Passing an empty function hides the button again.
    TidyButton->setVisible(static_cast<bool>(m_tidier));
}

void Tfrmintag::setLegendText(const QString& text)
{
    QString lines = text;
    // The editor holds one break per line, so CR LF is collapsed before the comparison. Equal text
    // returns early and adds no undo step.
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (lines == vorlane::EditorToPlainText(Memo1->document()->toRawText()))
        return;
    // Through the cursor, not setPlainText: the dialog's history stays and
    // the rewrite is one step of it.
    QTextCursor cursor(Memo1->document());
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    cursor.insertText(lines);
    cursor.endEditBlock();
    // After insertText the cursor sits at the end of the new text, so the caret lands there.
    Memo1->setTextCursor(cursor);
}

void Tfrmintag::TidyButtonClick()
{
    const QString text = legendText();
    // Blank or whitespace-only text is never passed to the tidier. Its result replaces the box
    // content as one undo step.
    if (m_tidier && !text.trimmed().isEmpty())
        setLegendText(m_tidier(text));
}

QString Tfrmintag::legendText() const
{
    return vorlane::EditorToDocumentText(Memo1->document()->toRawText());
}

void Tfrmintag::SpeedButton1Click()
{
    // Only accepts the dialog; reading the text is left to the caller.
    accept();
}

void Tfrmintag::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The dialog is reused, so it is centred on its owner each time it opens, after the base class
    // has handled the show.
    if (parentWidget())
        move(parentWidget()->geometry().center() - rect().center());
    // Focus goes to the text box so that typing or pasting goes straight in.
    Memo1->setFocus(Qt::OtherFocusReason);
}
