#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace vorlane {

// What the window asks a file dialog for.
struct FileRequest final {
    // OpenSeveral: one file or more, their paths joined by PathSeparator.
    enum class Mode { Open, OpenSeveral, Save };
    static constexpr QChar PathSeparator = u'\0';  // no path holds it
    Mode mode = Mode::Open;
    QString caption;
    // Name filters as QFileDialog takes them: "Word 文档 (*.docx)". Saving
    // gives a name without a suffix the first suffix of the chosen filter.
    QStringList nameFilters;
    // Saving: the proposed file name (or path).
    QString suggestedName;
};

// Returns the chosen file's path, or the empty text when the user cancelled.
using FileChooser = std::function<QString(QWidget* parent, const FileRequest& request)>;

// The platform's file dialog, modal over `parent`; it starts in the folder
// of the last file chosen in this run, at first in the user's documents.
QString ChooseFileWithDialog(QWidget* parent, const FileRequest& request);

}  // namespace vorlane
