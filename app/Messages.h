#pragma once

#include <QString>

#include <exception>
#include <functional>

class QWidget;

namespace vorlane {

// The program's message box: the text, the application title as caption,
// one OK button. Modal.
void ShowMessage(QWidget* parent, const QString& text);

// The default error box for an error that escaped a command.
void ShowError(QWidget* parent, const QString& text);

// Tests replace the boxes with a recorder; pass an empty function to restore.
enum class MessageKind { Message, Error };
using MessageHook = std::function<void(MessageKind, const QString&)>;
void SetMessageHook(MessageHook hook);

// Runs one command: an error that escapes it is shown in the error box and
// the program carries on with the state the command reached.
template <typename F>
void RunCommand(QWidget* parent, F&& command)
{
    try {
        command();
    } catch (const std::exception& e) {
        ShowError(parent, QString::fromUtf8(e.what()));
    } catch (...) {
        ShowError(parent, QStringLiteral("Unknown error"));
    }
}

}  // namespace vorlane
