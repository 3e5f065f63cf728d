#include "app/work/DocumentOpener.h"

#include "app/shell/StatusNotice.h"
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
#include <QUrl>

#include <chrono>
#include <utility>

namespace vorlane {

using namespace std::chrono_literals;

DocumentOpener::DocumentOpener(Work& work, QWidget& window, QWidget& dropTarget, StatusNotice& notice,
                               FileChooser chooseFile, MessageSink showMessage)
    : QObject(&window),
      m_work(work),
      m_window(window),
      m_notice(notice),
      m_chooseFile(std::move(chooseFile)),
      m_showMessage(std::move(showMessage))
{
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
                     {.mode = FileRequest::Mode::OpenSeveral,
                      .caption = QStringLiteral("打开"),
                      .nameFilters = {QStringLiteral("文档 (*.docx *.txt)"), QStringLiteral("Word 文档 (*.docx)"),
                                      QStringLiteral("文本文件 (*.txt)"), QStringLiteral("所有文件 (*)")},
                      .suggestedName = {}});
    if (!path.isEmpty())
        openSeveral(path.split(FileRequest::PathSeparator, Qt::SkipEmptyParts));
}

bool DocumentOpener::openSeveral(const QStringList& paths)
{
    if (paths.size() == 1)
        return open(paths.first());
    std::vector<QString> texts;
    QStringList names;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    for (const QString& path : paths) {
        const DocumentRead read = ReadDocumentFile(path);
        if (!read.ok()) {
            QGuiApplication::restoreOverrideCursor();
            m_showMessage(&m_window, MessageKind::Message, FailureText(read, QFileInfo(path).fileName()));
            return false;
        }
        texts.push_back(read.text);
        names.append(QFileInfo(path).fileName());
    }
    QGuiApplication::restoreOverrideCursor();
    m_work.openText(JoinedApplication(texts), {});
    m_notice.showNotice(QStringLiteral("已将 %1 个文件合为一份申请打开：%2").arg(paths.size()).arg(names.join(u'、')),
                        15s, {});
    return true;
}

bool DocumentOpener::open(const QString& path)
{
    const QString fileName = QFileInfo(path).fileName();
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const DocumentRead read = ReadDocumentFile(path);
    QGuiApplication::restoreOverrideCursor();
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

QStringList DocumentOpener::DroppedFiles(const QMimeData* data)
{
    if (!data || !data->hasUrls())
        return {};
    QStringList paths;
    for (const QUrl& url : data->urls()) {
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
        auto* drag = static_cast<QDragMoveEvent*>(event);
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
    return QObject::eventFilter(watched, event);
}

}  // namespace vorlane
