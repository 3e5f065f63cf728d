/*
 * Lets the program that holds a store own a local socket named after that store, and lets a
 * program started later ask it to come to the front. The exchange is a single line each way: the
 * client sends Request, and the server answers Answer, emits activationRequested and disconnects.
 * A client that gets no answer within its timeout, or a wrong one, reports false.
 */
#include "app/work/SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

namespace vorlane {

namespace {

constexpr char Request[] = "activate\n";
constexpr char Answer[] = "ok\n";

}  // namespace

SingleInstance::SingleInstance(QObject* parent) : QObject(parent) {}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::NameFor(const QString& folder)
{
    // The folder is made absolute before hashing, so a relative and an absolute spelling of one
    // folder give the same name; the name keeps the first 16 hex characters of the hash.
    const QString store =
        QDir(folder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) : folder)
            .absolutePath();
    const QByteArray hash = QCryptographicHash::hash(store.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    return QStringLiteral("vorlane-") + QString::fromLatin1(hash);
}

bool SingleInstance::askToActivate(const QString& name, std::chrono::milliseconds timeout)
{
    QLocalSocket socket;
    socket.connectToServer(name);
    // Each wait below gets the whole timeout; it is not a limit on the total.
    const int wait = static_cast<int>(timeout.count());
    if (!socket.waitForConnected(wait))
        return false;
    socket.write(Request);
    if (!socket.waitForBytesWritten(wait))
        return false;
    // A program that hangs does not answer: this one then starts on its own.
    while (!socket.canReadLine()) {
        if (!socket.waitForReadyRead(wait))
            return false;
    }
    // readLine keeps the newline, so it is compared with "ok\n" as a whole.
    return socket.readLine() == Answer;
}

bool SingleInstance::listen(const QString& name)
{
    // The server and its connection handler are made once; later calls reuse them.
    if (m_server == nullptr) {
        m_server = new QLocalServer(this);
        m_server->setSocketOptions(QLocalServer::UserAccessOption);
        connect(m_server, &QLocalServer::newConnection, this, [this] {
            while (QLocalSocket* socket = m_server->nextPendingConnection()) {
                connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
                connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                    // Data is acted on only once a whole line is in; a partial line waits for the
                    // next readyRead.
                    if (!socket->canReadLine())
                        return;
                    if (socket->readLine() == Request) {
                        socket->write(Answer);
                        socket->flush();
                        Q_EMIT activationRequested();
                    }
                    // Any complete line ends the connection, a wrong one without an answer; the
                    // disconnected connection then deletes the socket.
                    socket->disconnectFromServer();
                });
            }
        });
    }
    if (m_server->isListening())
        return true;
    if (m_server->listen(name))
        return true;
    // The store's lock is ours, so no running program answers on this name.
    QLocalServer::removeServer(name);
    return m_server->listen(name);
}

}  // namespace vorlane
