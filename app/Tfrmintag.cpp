#include "app/Tfrmintag.h"

#include "app/EditorText.h"

#include <QFont>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>

Tfrmintag::Tfrmintag(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("导入图例说明"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(482, 256);
    setModal(true);
    // A dialog is a window of its own and inherits no font from its owner.
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(11);
    setFont(font);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);

    Label1 = new QLabel(QStringLiteral("图例说明格式：1、XXXX；2、XXXX；3、XXXXX；4、XXXXXX。"), this);
    Label1->setGeometry(8, 8, 466, 15);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setGeometry(8, 27, 466, 193);
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setTabChangesFocus(false);

    SpeedButton1 = new QPushButton(style()->standardIcon(QStyle::SP_DialogOpenButton), QStringLiteral("导入"), this);
    SpeedButton1->setGeometry(400, 226, 74, 22);
    SpeedButton1->setFocusPolicy(Qt::NoFocus);
    SpeedButton1->setAutoDefault(false);
    SpeedButton1->setDefault(false);
    connect(SpeedButton1, &QPushButton::clicked, this, &Tfrmintag::SpeedButton1Click);
}

QString Tfrmintag::legendText() const
{
    return vorlane::EditorToDocumentText(Memo1->document()->toRawText());
}

void Tfrmintag::SpeedButton1Click()
{
    accept();
}

void Tfrmintag::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (parentWidget())
        move(parentWidget()->geometry().center() - rect().center());
    Memo1->setFocus(Qt::OtherFocusReason);
}
