#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace vorlane {

// An encoding a file dialog offers: its name as the document readers take
// it (empty: detected from the bytes) and what the list shows.
struct EncodingChoice final {
    QString name;
    QString caption;
};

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
    // Opening: the encodings offered in an 编码 list below the file types,
    // the first chosen at first; none: no such list.
    QList<EncodingChoice> encodings = {};
};

// What the user chose in a file dialog.
struct FileChoice final {
    // Empty when the user cancelled; OpenSeveral: the paths joined by
    // FileRequest::PathSeparator.
    QString path;
    // The name of the encoding chosen (FileRequest::encodings); empty when
    // none was offered or detection was chosen.
    QString encoding = {};
};

// The folder a file dialog starts in: that of `documentPath` (the document
// open now) when it is a folder of the user's, else the user's documents
// folder. A system folder (/proc, /sys, /dev) is never proposed: reading one
// can block the dialog for good.
QString StartFolder(const QString& documentPath);

using FileChooser = std::function<FileChoice(QWidget* parent, const FileRequest& request)>;

// The platform's file dialog, modal over `parent`, started in
// request.folder (or the user's documents folder). It remembers no folder:
// a save that failed must not bring the next dialog back to where it failed.
// With encodings to offer it is Qt's own dialog, the platform's having no
// room for the list.
FileChoice ChooseFileWithDialog(QWidget* parent, const FileRequest& request);

}  // namespace vorlane
