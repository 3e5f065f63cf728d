#pragma once

#include "app/shell/FileChooser.h"
#include "app/shell/Messages.h"
#include "documents/DocumentRead.h"

#include <QObject>
#include <QString>

class QMimeData;
namespace vorlane {

class StatusNotice;
class Work;

// Opens documents into the work: 文件 › 打开… and a file dropped on the
// window or the editor. A .txt in UTF-8, UTF-16 with a byte-order mark or
// GB18030 (detected by the document readers) or a .docx; the text goes in
// as a paste does (one undo step, normalised), the window's title and the
// work take the file name, and the notice says what was read. A file that
// cannot be read leaves the text as it was and gives a message saying why.
class DocumentOpener final : public QObject {
    Q_OBJECT

public:
    // Boxes and dialogs show over `window`; files dropped on it or on
    // `dropTarget` open.
    DocumentOpener(Work& work, QWidget& window, QWidget& dropTarget, StatusNotice& notice, FileChooser chooseFile,
                   MessageSink showMessage);

    // Asks for a file and opens it.
    void chooseAndOpen();
    // True when the text is now the document's.
    bool open(const QString& path);

    // The message for a document that could not be read.
    static QString FailureText(const DocumentRead& read, const QString& fileName);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The one local file of a drag, or the empty text.
    static QString DroppedFile(const QMimeData* data);

    Work& m_work;
    QWidget& m_window;
    StatusNotice& m_notice;
    FileChooser m_chooseFile;
    MessageSink m_showMessage;
};

}  // namespace vorlane
