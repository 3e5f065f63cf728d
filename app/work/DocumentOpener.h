#pragma once

#include "app/shell/FileChooser.h"
#include "app/shell/Messages.h"
#include "documents/DocumentRead.h"

#include <QObject>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>

class QMimeData;
class QTimer;
namespace vorlane {

class BusyIndicator;
class StatusNotice;
class Work;

// Reads a document file, a text file in `encoding` (empty: detected);
// DocumentOpener runs it on a worker thread.
using DocumentFileReader = std::function<DocumentRead(const QString& path, const QString& encoding)>;

// Opens documents into the work: 文件 › 打开… and a file dropped on the
// window or the editor. A .txt in UTF-8, UTF-16 with a byte-order mark or
// GB18030 (detected by the document readers) or a .docx; the text goes in
// as a paste does (one undo step, normalised), the window's title and the
// work take the file name, and the notice says what was read. A file that
// cannot be read leaves the text as it was and gives a message saying why.
// Several files chosen or dropped at once are the parts of one application:
// they go in as one text, in the order 权利要求书, 说明书, 说明书摘要, each
// under its heading (JoinedApplication), without a file name.
//
// The dialog offers the encoding of text files, detected unless the user
// chooses one, for that open only: the next file may well be in another.
// The file open now can be read again in another encoding (reopen), the
// usual remedy for a text that came out garbled.
//
// The files are read on a worker thread, so that one that never delivers (a
// named pipe, a hung network share) cannot freeze the window. The window
// waits for them a moment (`wait`), so that an ordinary file opens at once;
// after that the busy indicator shows the read with 取消, and a read that
// takes longer than `timeLimit` is given up with a message that says so.
// A read given up or cancelled changes nothing; its thread is left to end
// by itself. A second open gives up the first.
class DocumentOpener final : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds DefaultTimeLimit{30000};

    // Boxes and dialogs show over `window`; files dropped on it or on
    // `dropTarget` open.
    DocumentOpener(Work& work, QWidget& window, QWidget& dropTarget, StatusNotice& notice, BusyIndicator& busy,
                   FileChooser chooseFile, MessageSink showMessage);
    ~DocumentOpener() override;

    // The encodings the dialog offers, 自动检测 (an empty name) first.
    static const QList<EncodingChoice>& Encodings();

    // Asks for one file or more and opens them. The dialog starts in the
    // folder of the document open now, or the user's documents folder.
    void chooseAndOpen();
    // True when the text is now the document's; false when it could not be
    // read, or is still being read (isReading()). A text file is read in
    // `encoding`, or detected when it is empty.
    bool open(const QString& path, const QString& encoding = {});
    // True when the text is now the documents' joined (one path: open).
    bool openSeveral(const QStringList& paths, const QString& encoding = {});
    // Whether the text is a text file's that can be read again (reopen).
    bool canReopen() const;
    // Opens the work's text file again in `encoding`, as one undo step.
    bool reopen(const QString& encoding);
    bool isReading() const { return m_reading != nullptr; }
    // Gives up the read under way: the text stays as it is.
    void cancel();

    void setReader(DocumentFileReader reader) { m_reader = std::move(reader); }
    void setWait(std::chrono::milliseconds wait) { m_wait = wait; }
    void setTimeLimit(std::chrono::milliseconds limit) { m_timeLimit = limit; }

signals:
    // A read that went on after open() returned ended: opened, failed,
    // cancelled or past the time limit.
    void readEnded(bool opened);
    // One document was opened (after the work took its text and name).
    void documentOpened(const vorlane::DocumentRead& read);

public:
    // The message for a document that could not be read, in `encoding` when
    // the user chose one.
    static QString FailureText(const DocumentRead& read, const QString& fileName, const QString& encoding = {});

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Reading;

    // The local files of a drag; none when any is not local.
    static QStringList DroppedFiles(const QMimeData* data);
    // Takes the text of a read that ended; true when it is the work's now.
    bool finish(const std::shared_ptr<Reading>& reading);
    void giveUp(const QString& message);

    Work& m_work;
    QWidget& m_window;
    StatusNotice& m_notice;
    BusyIndicator& m_busy;
    DocumentFileReader m_reader;
    std::chrono::milliseconds m_wait{150};
    std::chrono::milliseconds m_timeLimit = DefaultTimeLimit;
    std::shared_ptr<Reading> m_reading;
    int m_busyTask = 0;
    QTimer* m_timeout = nullptr;
    FileChooser m_chooseFile;
    MessageSink m_showMessage;
};

}  // namespace vorlane
