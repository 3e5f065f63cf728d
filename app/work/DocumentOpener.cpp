/*
 * Opens one or several files into the work by reading them on a worker thread. openSeveral starts
 * the read and waits up to m_wait under a wait cursor. If the read ends in time it finishes at
 * once; otherwise it shows a cancellable busy task and starts a timeout of m_timeLimit. m_reading
 * names the current read, and cancel, giveUp and finish all reset it, so a worker result for any
 * other Reading is ignored. finish joins several files into one application or opens a single
 * file, and reports a failed read through FailureText. The same object filters drag-and-drop on
 * the window and the drop target, so that dropped local files are opened.
 */
#include "app/work/DocumentOpener.h"

#include "app/shell/BusyIndicator.h"
#include "app/shell/StatusNotice.h"
#include "app/work/BackgroundJobs.h"
#include "app/work/Work.h"
#include "core/text/ApplicationParts.h"
#include "documents/BoundedRead.h"
#include "documents/DocumentReader.h"
#include "documents/ReadFailureMessage.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>
#include <QSemaphore>
#include <QTimer>
#include <QUrl>

#include <chrono>
#include <utility>
#include <vector>

namespace vorlane {

using namespace std::chrono_literals;

// One read on the worker: its files, and their results once `done` is
// released (up to the first that could not be read).
struct DocumentOpener::Reading {
    QStringList paths;
    QString encoding;
    // Holds one entry per file read; it can be shorter than `paths`, ending at the first failure.
    std::vector<DocumentRead> reads;
    QSemaphore done;
};

DocumentOpener::DocumentOpener(Work& work, QWidget& window, QWidget& dropTarget, StatusNotice& notice,
                               BusyIndicator& busy, FileChooser chooseFile, MessageSink showMessage)
    : QObject(&window),
      m_work(work),
      m_window(window),
      m_notice(notice),
      m_busy(busy),
      m_reader([](const QString& path, const QString& encoding) {
          // The reader captures nothing, so a copy of it can run on a worker without touching this
          // object.
          ReadOptions options;
          options.encoding = encoding;
          return ReadDocumentFile(path, options);
      }),
      m_chooseFile(std::move(chooseFile)),
      m_showMessage(std::move(showMessage))
{
    m_timeout = new QTimer(this);
    m_timeout->setSingleShot(true);
    connect(m_timeout, &QTimer::timeout, this, [this] {
        // The timer can still fire after the read ended or was cancelled; then there is nothing to
        // give up.
        if (m_reading == nullptr)
            return;
        const QString fileName = QFileInfo(m_reading->paths.first()).fileName();
        // Rounded up: a time limit of 1500 ms is reported as 2 seconds.
        const auto seconds = std::chrono::ceil<std::chrono::seconds>(m_timeLimit).count();
        giveUp(QStringLiteral("读取“%1”超过 %2 秒仍未完成，已停止读取。"
                              "该文件可能是命名管道，或位于无法访问的网络位置。\n当前的内容没有改变。")
                   .arg(fileName)
                   .arg(seconds));
    });
    // The editor would take a dropped file as its path's text: its view
    // hands such drops here first. Drops on the lists reach the window.
    window.setAcceptDrops(true);
    window.installEventFilter(this);
    dropTarget.installEventFilter(this);
}

const QList<EncodingChoice>& DocumentOpener::Encodings()
{
    // The empty first entry stands for automatic detection. The list is built once and shared by
    // every caller.
    static const QList<EncodingChoice> encodings = {
        {{}, QStringLiteral("自动检测")},
        {QStringLiteral("UTF-8"), QStringLiteral("UTF-8")},
        {QStringLiteral("GB18030"), QStringLiteral("GB18030（简体中文，含 GBK、GB2312）")},
        {QStringLiteral("Big5"), QStringLiteral("Big5（繁体中文）")},
        {QStringLiteral("Big5-HKSCS"), QStringLiteral("Big5-HKSCS（繁体中文，香港）")},
        {QStringLiteral("UTF-16LE"), QStringLiteral("UTF-16LE")},
        {QStringLiteral("UTF-16BE"), QStringLiteral("UTF-16BE")},
    };
    return encodings;
}

void DocumentOpener::chooseAndOpen()
{
    const FileChoice choice =
        m_chooseFile(&m_window,
                     {.mode = FileRequest::Mode::OpenSeveral,
                      .caption = QStringLiteral("打开"),
                      .nameFilters = {QStringLiteral("文档 (*.docx *.txt)"), QStringLiteral("Word 文档 (*.docx)"),
                                      QStringLiteral("文本文件 (*.txt)"), QStringLiteral("所有文件 (*)")},
                      .suggestedName = {},
                      .folder = StartFolder(m_work.fileName()),
                      .encodings = Encodings()});
    // A cancelled dialog gives an empty path, and nothing is opened. Otherwise several chosen
    // files arrive joined by PathSeparator.
    if (!choice.path.isEmpty())
        openSeveral(choice.path.split(FileRequest::PathSeparator, Qt::SkipEmptyParts), choice.encoding);
}

bool DocumentOpener::canReopen() const
{
    // A Word document declares its own encoding.
    const QString path = m_work.fileName();
    // "a.DOCX" cannot be reopened, because the match ignores case. Neither can a work with no file
    // name, such as a joined set of files.
    return !path.isEmpty() && !path.endsWith(QStringLiteral(".docx"), Qt::CaseInsensitive);
}

bool DocumentOpener::reopen(const QString& encoding)
{
    return canReopen() && open(m_work.fileName(), encoding);
}

DocumentOpener::~DocumentOpener()
{
    // The thread holds only its own Reading; its result is dropped.
    m_reading.reset();
}

bool DocumentOpener::open(const QString& path, const QString& encoding)
{
    return openSeveral({path}, encoding);
}

bool DocumentOpener::openSeveral(const QStringList& paths, const QString& encoding)
{
    // Cancelling first gives up any read under way, which also shows the cancel notice and emits
    // readEnded(false).
    cancel();
    // An empty list returns false, but only after the earlier read was given up.
    if (paths.isEmpty())
        return false;
    auto reading = std::make_shared<Reading>();
    reading->paths = paths;
    reading->encoding = encoding;
    m_reading = reading;
    BackgroundJobs::Start(
        this,
        [reading, reader = m_reader] {
            for (const QString& path : reading->paths) {
                reading->reads.push_back(reader(path, reading->encoding));
                // Stopping at the first failure keeps the failed read last, where finish looks for
                // it.
                if (!reading->reads.back().ok())
                    break;
            }
            reading->done.release();
        },
        [this, reading] {
            // Only the current read is finished. When finish already ran on this thread, m_reading
            // is null, so this late callback does nothing.
            if (reading == m_reading)
                Q_EMIT readEnded(finish(reading));
        });
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // The cursor is restored whether or not the read ended within the wait.
    const bool ready = reading->done.tryAcquire(1, static_cast<int>(m_wait.count()));
    QGuiApplication::restoreOverrideCursor();
    if (ready)
        return finish(reading);
    // The cancel callback zeroes m_busyTask first, so giveUp does not end the task a second time.
    m_busyTask = m_busy.begin(QStringLiteral("正在读取 %1…").arg(QFileInfo(paths.first()).fileName()), [this] {
        m_busyTask = 0;
        giveUp({});
    });
    m_timeout->start(m_timeLimit);
    return false;
}

void DocumentOpener::cancel()
{
    if (m_reading != nullptr)
        giveUp({});
}

void DocumentOpener::giveUp(const QString& message)
{
    // Resetting m_reading first makes a late worker result for this read be ignored.
    m_reading.reset();
    m_timeout->stop();
    if (m_busyTask != 0)
        m_busy.end(std::exchange(m_busyTask, 0));
    if (message.isEmpty())
        m_notice.showNotice(QStringLiteral("已取消打开，当前的内容没有改变"), 10s);
    else
        m_showMessage(&m_window, MessageKind::Message, message);
    // readEnded(false) follows both a user cancel and a timeout.
    Q_EMIT readEnded(false);
}

bool DocumentOpener::finish(const std::shared_ptr<Reading>& reading)
{
    m_reading.reset();
    m_timeout->stop();
    if (m_busyTask != 0)
        m_busy.end(std::exchange(m_busyTask, 0));
    const QStringList& paths = reading->paths;
    // `reads` is never empty here: `paths` is not empty, and the loop pushes a read before it can
    // stop.
    const DocumentRead& last = reading->reads.back();
    if (!last.ok()) {
        // The failed file is the one at reads.size() - 1: if the third of four files fails,
        // `reads` holds 3 entries and paths[2] is named.
        const QString& failed = paths[static_cast<qsizetype>(reading->reads.size()) - 1];
        m_showMessage(&m_window, MessageKind::Message,
                      FailureText(last, QFileInfo(failed).fileName(), reading->encoding));
        return false;
    }
    if (paths.size() > 1) {
        std::vector<QString> texts;
        QStringList names;
        for (size_t k = 0; k < reading->reads.size(); ++k) {
            texts.push_back(reading->reads[k].text);
            names.append(QFileInfo(paths[static_cast<qsizetype>(k)]).fileName());
        }
        // The joined text is opened with an empty file name, so it is tied to none of the files it
        // came from.
        m_work.openText(JoinedApplication(texts), {});
        m_notice.showNotice(
            QStringLiteral("已将 %1 个文件合为一份申请打开：%2").arg(paths.size()).arg(names.join(u'、')), 15s, {});
        return true;
    }
    const QString& path = paths.first();
    const QString fileName = QFileInfo(path).fileName();
    m_work.openText(last.text, QFileInfo(path).absoluteFilePath());
    // A guessed GB18030 text file gives "已打开 a.txt（GB18030 编码，推测）".
    QString what = last.format == DocumentFormat::Docx ? QStringLiteral("Word 文档")
                                                       : QStringLiteral("%1 编码").arg(last.encoding);
    if (last.encodingGuessed())
        what += QStringLiteral("，推测");
    m_notice.showNotice(QStringLiteral("已打开 %1（%2）").arg(fileName, what), 15s, QFileInfo(path).absoluteFilePath());
    // Emitted only for a single file; a joined open emits no documentOpened.
    Q_EMIT documentOpened(last);
    return true;
}

QString DocumentOpener::FailureText(const DocumentRead& read, const QString& fileName, const QString& encoding)
{
    if (read.ok())
        return {};
    const bool text = read.format == DocumentFormat::Text;
    QString message = ReadFailureMessage(read, fileName);
    // With an explicit encoding, invalid bytes replace the whole message with advice to pick
    // another encoding. With automatic detection, invalid bytes or unmarked UTF-16 only append a
    // hint.
    if (text && !encoding.isEmpty() && read.status == ReadStatus::InvalidBytes)
        message = QStringLiteral("“%1”中有不符合 %2 编码的字节，没有打开。请选择其他编码，或选择“自动检测”。")
                      .arg(fileName, encoding);
    else if (text && (read.status == ReadStatus::InvalidBytes || read.status == ReadStatus::UnmarkedUtf16))
        message += QStringLiteral("\n如知道文件的编码，可在“打开”对话框的“编码”中选择。");
    return message + QStringLiteral("\n当前的内容没有改变。");
}

QStringList DocumentOpener::DroppedFiles(const QMimeData* data)
{
    if (!data || !data->hasUrls())
        return {};
    QStringList paths;
    for (const QUrl& url : data->urls()) {
        // A single non-local URL rejects the whole drop, so the drop is not opened in part.
        if (!url.isLocalFile())
            return {};
        paths.append(url.toLocalFile());
    }
    return paths;
}

bool DocumentOpener::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // In Qt, QDragEnterEvent derives from QDragMoveEvent, so this cast holds for both event
        // types.
        auto* drag = static_cast<QDragMoveEvent*>(event);
        // Anything other than local files falls through to the default handling.
        if (DroppedFiles(drag->mimeData()).isEmpty())
            break;
        drag->setDropAction(Qt::CopyAction);
        drag->accept();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const QStringList paths = DroppedFiles(drop->mimeData());
        if (paths.isEmpty())
            break;
        drop->setDropAction(Qt::CopyAction);
        drop->accept();
        m_window.activateWindow();
        openSeveral(paths);
        return true;
    }
    default: break;
    }
    // Every other event, including a refused drag or drop, goes to the base class.
    return QObject::eventFilter(watched, event);
}

}  // namespace vorlane
