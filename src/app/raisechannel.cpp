#include "app/raisechannel.h"

#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>

namespace {
// How long the second copy waits for the copy at work; the socket is on this machine, so an
// answer comes at once or not at all.
constexpr int kWaitMs = 2000;
// A connection that has not sent a whole request by then is dropped, so that none stays open.
constexpr int kIdleMs = 2000;
} // namespace

const QByteArray RaiseChannel::request = QByteArrayLiteral("raise\n");

QString RaiseChannel::serverName(const QString& lockPath) {
    const QFileInfo lock(lockPath);
    return lock.dir().filePath(lock.completeBaseName() + QStringLiteral(".socket"));
}

RaiseChannel::RaiseChannel(std::function<void()> onRaise, QObject* parent)
    : QObject(parent), m_server(new QLocalServer(this)), m_onRaise(std::move(onRaise)) {
    // The socket is made accessible to this user only: no other user's program may send to it.
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* connection = m_server->nextPendingConnection())
            serve(connection);
    });
}

bool RaiseChannel::listen(const QString& name) {
    close();
    // Asked first, since Qt, to set the socket's permissions, makes it under another name and
    // renames it over whatever is at `name`, even the socket of a copy at work.
    if (answers(name))
        return false;
    // Anything left there is the socket of a copy that was killed or crashed.
    if (m_server->listen(name))
        return true;
    return QLocalServer::removeServer(name) && m_server->listen(name);
}

void RaiseChannel::close() {
    m_server->close();
}

bool RaiseChannel::answers(const QString& name) {
    QLocalSocket probe;
    probe.connectToServer(name);
    return probe.waitForConnected(kWaitMs);
}

void RaiseChannel::serve(QLocalSocket* connection) {
    // Reads the request's few bytes and never more: the rest stays unread with the system.
    connection->setReadBufferSize(request.size());
    const auto drop = [connection] {
        connection->abort();
        connection->deleteLater();
    };
    const auto check = [this, connection, drop] {
        const QByteArray received = connection->peek(request.size());
        if (received == request) {
            drop();
            m_onRaise();
        } else if (!request.startsWith(received)) {
            drop();
        }
        // Otherwise the beginning of the request: wait for the rest.
    };
    connect(connection, &QLocalSocket::readyRead, this, check);
    connect(connection, &QLocalSocket::disconnected, connection, &QObject::deleteLater);
    QTimer::singleShot(kIdleMs, connection, drop);
    check();
}

bool RaiseChannel::askToRaise(const QString& name) {
    QLocalSocket socket;
    socket.connectToServer(name, QIODevice::WriteOnly);
    if (!socket.waitForConnected(kWaitMs))
        return false;
    if (socket.write(request) != request.size())
        return false;
    if (socket.bytesToWrite() > 0)
        socket.waitForBytesWritten(kWaitMs);
    const bool sent = socket.bytesToWrite() == 0;
    socket.disconnectFromServer();
    return sent;
}
