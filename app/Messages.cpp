/*
 * Shows a modal box with one OK button, captioned by the application's display name; only errors
 * carry the critical icon, and the text is never read as markup.
 */
#include "app/Messages.h"

#include <QApplication>
#include <QMessageBox>

namespace vorlane {

void ShowMessageBox(QWidget* parent, MessageKind kind, const QString& text)
{
    QMessageBox box(kind == MessageKind::Error ? QMessageBox::Critical : QMessageBox::NoIcon,
                    QApplication::applicationDisplayName(), text, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

}  // namespace vorlane
