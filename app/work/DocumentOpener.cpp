#include "app/work/DocumentOpener.h"

#include "app/shell/BusyIndicator.h"
#include "app/shell/StatusNotice.h"
#include "app/work/BackgroundJobs.h"
#include "app/work/Work.h"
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

namespace vorlane {

using namespace std::chrono_literals;

// One read on the worker: its file, and its result once `done` is released.
struct DocumentOpener::Reading {
    QString path;
    DocumentRead read;
    QSemaphore done;
};

DocumentOpener::DocumentOpener(Work& work, QWidget& window, QWidget& dropTarget, StatusNotice& notice,
                               BusyIndicator& busy, FileChooser chooseFile, MessageSink showMessage)
    : QObject(&window),
      m_work(work),
      m_window(window),
      m_notice(notice),
      m_busy(busy),
      m_reader([](const QString& path) { return ReadDocumentFile(path); }),
      m_chooseFile(std::move(chooseFile)),
      m_showMessage(std::move(showMessage))
{
    m_timeout = new QTimer(this);
    m_timeout->setSingleShot(true);
    connect(m_timeout, &QTimer::timeout, this, [this] {
        if (m_reading == nullptr)
            return;
        const QString fileName = QFileInfo(m_reading->path).fileName();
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

void DocumentOpener::chooseAndOpen()
{
    const QString path =
        m_chooseFile(&m_window,
                     {.mode = FileRequest::Mode::Open,
                      .caption = QStringLiteral("打开"),
                      .nameFilters = {QStringLiteral("文档 (*.docx *.txt)"), QStringLiteral("Word 文档 (*.docx)"),
                                      QStringLiteral("文本文件 (*.txt)"), QStringLiteral("所有文件 (*)")},
                      .suggestedName = {},
                      .folder = StartFolder(m_work.fileName())});
    if (!path.isEmpty())
        open(path);
}

DocumentOpener::~DocumentOpener()
{
    // The thread holds only its own Reading; its result is dropped.
    m_reading.reset();
}

bool DocumentOpener::open(const QString& path)
{
    cancel();
    auto reading = std::make_shared<Reading>();
    reading->path = path;
    m_reading = reading;
    BackgroundJobs::Start(
        this,
        [reading, reader = m_reader] {
            reading->read = reader(reading->path);
            reading->done.release();
        },
        [this, reading] {
            if (reading == m_reading)
                Q_EMIT readEnded(finish(reading));
        });
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ready = reading->done.tryAcquire(1, static_cast<int>(m_wait.count()));
    QGuiApplication::restoreOverrideCursor();
    if (ready)
        return finish(reading);
    m_busyTask = m_busy.begin(QStringLiteral("正在读取 %1…").arg(QFileInfo(path).fileName()), [this] {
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
    m_reading.reset();
    m_timeout->stop();
    if (m_busyTask != 0)
        m_busy.end(std::exchange(m_busyTask, 0));
    if (message.isEmpty())
        m_notice.showNotice(QStringLiteral("已取消打开，当前的内容没有改变"), 10s);
    else
        m_showMessage(&m_window, MessageKind::Message, message);
    Q_EMIT readEnded(false);
}

bool DocumentOpener::finish(const std::shared_ptr<Reading>& reading)
{
    m_reading.reset();
    m_timeout->stop();
    if (m_busyTask != 0)
        m_busy.end(std::exchange(m_busyTask, 0));
    const QString& path = reading->path;
    const DocumentRead& read = reading->read;
    const QString fileName = QFileInfo(path).fileName();
    if (!read.ok()) {
        m_showMessage(&m_window, MessageKind::Message, FailureText(read, fileName));
        return false;
    }
    m_work.openText(read.text, QFileInfo(path).absoluteFilePath());
    const QString what = read.format == DocumentFormat::Docx ? QStringLiteral("Word 文档")
                                                             : QStringLiteral("%1 编码").arg(read.encoding);
    m_notice.showNotice(QStringLiteral("已打开 %1（%2）").arg(fileName, what), 15s, QFileInfo(path).absoluteFilePath());
    return true;
}

QString DocumentOpener::FailureText(const DocumentRead& read, const QString& fileName)
{
    if (read.ok())
        return {};
    return ReadFailureMessage(read, fileName) + QStringLiteral("\n当前的内容没有改变。");
}

QString DocumentOpener::DroppedFile(const QMimeData* data)
{
    if (!data || !data->hasUrls())
        return {};
    const QList<QUrl> urls = data->urls();
    if (urls.size() != 1 || !urls.first().isLocalFile())
        return {};
    return urls.first().toLocalFile();
}

bool DocumentOpener::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (DroppedFile(drag->mimeData()).isEmpty())
            break;
        drag->setDropAction(Qt::CopyAction);
        drag->accept();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const QString path = DroppedFile(drop->mimeData());
        if (path.isEmpty())
            break;
        drop->setDropAction(Qt::CopyAction);
        drop->accept();
        m_window.activateWindow();
        open(path);
        return true;
    }
    default: break;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace vorlane
