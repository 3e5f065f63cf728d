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
// Several files chosen or dropped at once are the parts of one application:
// they go in as one text, in the order 权利要求书, 说明书, 说明书摘要, each
// under its heading (JoinedApplication), without a file name.
class DocumentOpener final : public QObject {
    Q_OBJECT

public:
    // Boxes and dialogs show over `window`; files dropped on it or on
    // `dropTarget` open.
    DocumentOpener(Work& work, QWidget& window, QWidget& dropTarget, StatusNotice& notice, FileChooser chooseFile,
                   MessageSink showMessage);

    // Asks for one file or more and opens them.
    void chooseAndOpen();
    // True when the text is now the document's.
    bool open(const QString& path);
    // True when the text is now the documents' joined (one path: open).
    bool openSeveral(const QStringList& paths);

    // The message for a document that could not be read.
    static QString FailureText(const DocumentRead& read, const QString& fileName);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The local files of a drag; none when any is not local.
    static QStringList DroppedFiles(const QMimeData* data);

    Work& m_work;
    QWidget& m_window;
    StatusNotice& m_notice;
    FileChooser m_chooseFile;
    MessageSink m_showMessage;
};

}  // namespace vorlane
