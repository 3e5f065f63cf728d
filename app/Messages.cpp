#include "app/Messages.h"

#include <QApplication>
#include <QMessageBox>

namespace vorlane {

namespace {

MessageHook& Hook()
{
    static MessageHook hook;
    return hook;
}

void Show(QWidget* parent, MessageKind kind, const QString& text)
{
    if (Hook()) {
        Hook()(kind, text);
        return;
    }
    QMessageBox box(kind == MessageKind::Error ? QMessageBox::Critical : QMessageBox::NoIcon,
                    QApplication::applicationDisplayName(), text, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

}  // namespace

void ShowMessage(QWidget* parent, const QString& text)
{
    Show(parent, MessageKind::Message, text);
}

void ShowError(QWidget* parent, const QString& text)
{
    Show(parent, MessageKind::Error, text);
}

void SetMessageHook(MessageHook hook)
{
    Hook() = std::move(hook);
}

}  // namespace vorlane
