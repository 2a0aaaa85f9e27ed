// One running instance per user and name, with a hand-over over a local socket.
#include "platform/singleinstance/singleinstance.h"

#include "platform/singleinstance/handovermessage.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <memory>
#include <unistd.h>

namespace {

QString privateSocketFolder()
{
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return runtime.isEmpty() ? QDir::tempPath() : runtime;
}

} // namespace

SingleInstance::SingleInstance(const QString &name, QObject *parent)
    : QObject(parent)
    , m_socketPath(
          privateSocketFolder() + u'/' + QString(name).replace(u'/', u'_') + u'-' + QString::number(::getuid()))
{
}

SingleInstance::~SingleInstance() = default;

SingleInstance::Outcome SingleInstance::becomePrimaryOrHandOver(const QStringList &message, int timeoutMs)
{
    // Two starts at the same moment must not both find no one and both listen.
    QLockFile startLock(m_socketPath + QStringLiteral(".lock"));
    startLock.tryLock(timeoutMs);
    if (handOver(message, timeoutMs))
        return Outcome::HandedOver;
    return listen() ? Outcome::Primary : Outcome::Unavailable;
}

bool SingleInstance::isPrimary() const
{
    return m_server && m_server->isListening();
}

bool SingleInstance::handOver(const QStringList &message, int timeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(m_socketPath);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    socket.write(HandOverMessage::encode(message));
    while (socket.bytesToWrite() > 0 && socket.waitForBytesWritten(timeoutMs)) { }
    // The running instance confirms; without the confirmation it still runs, so this start ends all the same.
    socket.waitForReadyRead(timeoutMs);
    return true;
}

bool SingleInstance::listen()
{
    auto server = std::make_unique<QLocalServer>(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    // Nobody answered on the socket, so a file there was left by an instance that crashed.
    QLocalServer::removeServer(m_socketPath);
    if (!server->listen(m_socketPath)) {
        qWarning(
            "Single instance: cannot listen on %s: %s", qPrintable(m_socketPath), qPrintable(server->errorString()));
        return false;
    }
    m_server = server.release();
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::acceptConnections);
    return true;
}

void SingleInstance::acceptConnections()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readFrom(socket); });
        readFrom(socket);
    }
}

// Reads once the whole frame is there; a damaged or oversized frame ends the connection unanswered.
void SingleInstance::readFrom(QLocalSocket *socket)
{
    const QByteArray buffered = socket->peek(socket->bytesAvailable());
    const std::optional<qint32> length = HandOverMessage::announcedLength(buffered);
    if (!length)
        return;
    if (*length < 0) {
        socket->abort();
        return;
    }
    if (buffered.size() - 4 < *length)
        return;
    socket->read(4 + *length);
    const std::optional<QStringList> texts = HandOverMessage::decodeBody(QByteArrayView(buffered).sliced(4, *length));
    if (!texts) {
        socket->abort();
        return;
    }
    socket->write(&HandOverMessage::kReceived, 1);
    socket->disconnectFromServer();
    // What the message starts may wait for the user in an event loop of its own (a password prompt), while the
    // socket ends and is deleted: the message is acted on once this socket's handler has returned.
    QMetaObject::invokeMethod(
        this, [this, message = *texts] { emit messageReceived(message); }, Qt::QueuedConnection);
}
