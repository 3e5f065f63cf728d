#pragma once

#include <QMessageBox>
#include <QString>

#include <functional>

class QWidget;

namespace vorlane {

enum class MessageKind {
    Message,  // the program's message box
    Error,    // the default error box, for an error that escaped a command
};

// Shows a text to the user over `parent`.
using MessageSink = std::function<void(QWidget* parent, MessageKind kind, const QString& text)>;

// The program's boxes: the text, the application title as caption, one OK
// button; modal.
void ShowMessageBox(QWidget* parent, MessageKind kind, const QString& text);

// Asks the user `text` over `parent` with `buttons`; returns the button
// pressed (`defaultButton` for Enter, Escape gives the escape button).
using QuestionSink = std::function<QMessageBox::StandardButton(QWidget* parent, const QString& text,
                                                               QMessageBox::StandardButtons buttons,
                                                               QMessageBox::StandardButton defaultButton)>;

// The program's question box: the text, the application title as caption,
// the buttons; modal.
QMessageBox::StandardButton AskQuestion(QWidget* parent, const QString& text, QMessageBox::StandardButtons buttons,
                                        QMessageBox::StandardButton defaultButton);

// Asks for a line number from 1 to `lines` over `parent`, offering
// `current`; 0 when cancelled.
using LineAsker = std::function<int(QWidget* parent, int current, int lines)>;

// The program's 转到行 box.
int AskLineNumber(QWidget* parent, int current, int lines);

}  // namespace vorlane
