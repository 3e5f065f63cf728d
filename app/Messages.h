#pragma once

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

}  // namespace vorlane
