/*
 * Modal Qt boxes for the program's messages, its questions and the 转到行 prompt. Each is titled with
 * the application display name, and each shows its text as plain text, so markup in it is not
 * interpreted.
 */
#include "app/shell/Messages.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>

namespace vorlane {

void ShowMessageBox(QWidget* parent, MessageKind kind, const QString& text)
{
    QMessageBox box(kind == MessageKind::Error ? QMessageBox::Critical : QMessageBox::NoIcon,
                    QApplication::applicationDisplayName(), text, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

QMessageBox::StandardButton AskQuestion(QWidget* parent, const QString& text, QMessageBox::StandardButtons buttons,
                                        QMessageBox::StandardButton defaultButton)
{
    QMessageBox box(QMessageBox::Question, QApplication::applicationDisplayName(), text, buttons, parent);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(defaultButton);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

int AskLineNumber(QWidget* parent, int current, int lines)
{
    bool ok = false;
    const int line =
        QInputDialog::getInt(parent, QStringLiteral("转到行"), QStringLiteral("行号（1 - %1）：").arg(lines), current,
                             1, qMax(1, lines), 1, &ok);
    return ok ? line : 0;
}

}  // namespace vorlane
