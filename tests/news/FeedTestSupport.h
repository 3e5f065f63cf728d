#pragma once
// Helpers of the feed tests: a local HTTP server, an event-loop wait and a
// scoped proxy setting. Nothing here reaches beyond 127.0.0.1.

#include <QByteArray>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QHostAddress>
#include <QList>
#include <QPointer>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace vorlane::feedtest {

// Runs the event loop until `done` holds or `milliseconds` passed; whether
// `done` held.
inline bool SpinUntil(const std::function<bool()>& done, int milliseconds = 15000)
{
    const QDeadlineTimer deadline(milliseconds);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QEventLoop loop;
        QTimer::singleShot(5, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

// Runs the event loop for a while, to let queued work arrive.
inline void Spin(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

// An HTTP server on 127.0.0.1, serving on the test's own thread (keep the
// event loop running while a client talks to it). Every request gets the
// same answer.
class LocalHttpServer final {
public:
    enum class Behaviour {
        Reply,         // status line, headers and the whole body
        Stall,         // reads the request and never answers
        CloseMidBody,  // announces more body than it sends, then closes
        EndlessBody,   // a chunked body that never ends, sent as fast as the client reads
        DripBody,      // a chunked body that never ends, a few bytes every 20 ms
    };

    explicit LocalHttpServer(Behaviour behaviour, QByteArray body = {}, int status = 200)
        : m_behaviour(behaviour), m_body(std::move(body)), m_status(status)
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] { accept(); });
    }

    bool listening() const { return m_server.isListening(); }
    quint16 port() const { return m_server.serverPort(); }
    QString address(const QString& path = QStringLiteral("/rss.php")) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(port()).arg(path);
    }

    // First lines of the requests received so far.
    const QList<QByteArray>& requestLines() const { return m_requestLines; }
    int connectionCount() const { return static_cast<int>(m_sockets.size()); }
    // Whether every connection made so far has been closed by the client.
    bool allClosed() const
    {
        for (const QPointer<QTcpSocket>& socket : m_sockets) {
            if (socket && socket->state() != QAbstractSocket::UnconnectedState)
                return false;
        }
        return true;
    }

private:
    void accept()
    {
        while (QTcpSocket* socket = m_server.nextPendingConnection()) {
            m_sockets.append(socket);
            auto request = std::make_shared<QByteArray>();
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, request] {
                request->append(socket->readAll());
                const qsizetype end = request->indexOf("\r\n\r\n");
                if (end < 0)
                    return;
                m_requestLines.append(request->left(request->indexOf("\r\n")));
                request->clear();
                answer(socket);
            });
        }
    }

    void answer(QTcpSocket* socket)
    {
        if (m_behaviour == Behaviour::Stall)
            return;
        if (m_behaviour == Behaviour::EndlessBody || m_behaviour == Behaviour::DripBody) {
            answerEndlessly(socket);
            return;
        }
        const qsizetype announced = m_behaviour == Behaviour::CloseMidBody ? m_body.size() + 4096 : m_body.size();
        QByteArray reply = "HTTP/1.1 " + QByteArray::number(m_status) + (m_status == 200 ? " OK" : " Error")
                           + "\r\nContent-Type: application/rss+xml; charset=utf-8\r\nContent-Length: "
                           + QByteArray::number(announced) + "\r\nConnection: close\r\n\r\n" + m_body;
        socket->write(reply);
        socket->disconnectFromHost();
    }

    // Chunks of an endless body: sent whenever the socket has little left to
    // write, or one small chunk at every tick for a drip.
    void answerEndlessly(QTcpSocket* socket)
    {
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/rss+xml; charset=utf-8\r\n"
                      "Transfer-Encoding: chunked\r\n\r\n");
        const auto chunk = [](qsizetype size) {
            return QByteArray::number(size, 16) + "\r\n" + QByteArray(size, 'x') + "\r\n";
        };
        if (m_behaviour == Behaviour::DripBody) {
            auto* tick = new QTimer(socket);
            QObject::connect(tick, &QTimer::timeout, socket, [socket, chunk] {
                if (socket->state() == QAbstractSocket::ConnectedState)
                    socket->write(chunk(8));
            });
            tick->start(20);
            return;
        }
        const auto feed = [socket, chunk] {
            if (socket->state() == QAbstractSocket::ConnectedState && socket->bytesToWrite() < 64 * 1024)
                socket->write(chunk(16 * 1024));
        };
        QObject::connect(socket, &QTcpSocket::bytesWritten, socket, feed);
        feed();
    }

    QTcpServer m_server;
    Behaviour m_behaviour;
    QByteArray m_body;
    int m_status;
    QList<QByteArray> m_requestLines;
    QList<QPointer<QTcpSocket>> m_sockets;
};

// A port on 127.0.0.1 that was open a moment ago and is closed now: a
// connection to it is refused.
inline quint16 ClosedPort()
{
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    const quint16 port = server.serverPort();
    server.close();
    return port;
}

// Sets (or with no value unsets) both spellings of the proxy variable for the
// scope; the previous values come back afterwards.
class ScopedProxySetting final {
public:
    explicit ScopedProxySetting(const std::optional<QByteArray>& value)
        : m_lower(Save("http_proxy")), m_upper(Save("HTTP_PROXY"))
    {
        qunsetenv("HTTP_PROXY");
        if (value)
            qputenv("http_proxy", *value);
        else
            qunsetenv("http_proxy");
    }
    ~ScopedProxySetting()
    {
        Restore("http_proxy", m_lower);
        Restore("HTTP_PROXY", m_upper);
    }
    ScopedProxySetting(const ScopedProxySetting&) = delete;
    ScopedProxySetting& operator=(const ScopedProxySetting&) = delete;

private:
    static std::optional<QByteArray> Save(const char* name)
    {
        return qEnvironmentVariableIsSet(name) ? std::optional<QByteArray>(qgetenv(name)) : std::nullopt;
    }
    static void Restore(const char* name, const std::optional<QByteArray>& value)
    {
        if (value)
            qputenv(name, *value);
        else
            qunsetenv(name);
    }

    std::optional<QByteArray> m_lower;
    std::optional<QByteArray> m_upper;
};

// An RSS 2.0 document with the given (title, link) items.
inline QByteArray RssFeed(const QList<std::pair<QString, QString>>& items)
{
    QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<rss version=\"2.0\">\n<channel>\n"
                                 "<title>Feed</title>\n<link>http://www.vorlane.example/</link>\n");
    for (const auto& [title, link] : items)
        xml +=
            QStringLiteral("<item>\n  <title>%1</title>\n  <link>%2</link>\n  <description>d</description>\n</item>\n")
                .arg(title.toHtmlEscaped(), link.toHtmlEscaped());
    xml += QStringLiteral("</channel>\n</rss>\n");
    return xml.toUtf8();
}

}  // namespace vorlane::feedtest
