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
    // The folder the dialog starts in (StartFolder).
    QString folder;
};

// The folder a file dialog starts in: that of `documentPath` (the document
// open now) when it is a folder of the user's, else the user's documents
// folder. A system folder (/proc, /sys, /dev) is never proposed: reading one
// can block the dialog for good.
QString StartFolder(const QString& documentPath);

// Returns the chosen file's path, or the empty text when the user cancelled.
using FileChooser = std::function<QString(QWidget* parent, const FileRequest& request)>;

// The platform's file dialog, modal over `parent`, started in
// request.folder (or the user's documents folder). It remembers no folder:
// a save that failed must not bring the next dialog back to where it failed.
QString ChooseFileWithDialog(QWidget* parent, const FileRequest& request);

}  // namespace vorlane
