#pragma once

#include <functional>
#include <QByteArray>
#include <QObject>
#include <QString>

class QLocalServer;
class QLocalSocket;

// How a second copy of the program, which closes because another is at work on the data folder,
// brings that one's window forward. The copy at work listens on a local socket beside the lock
// file of the data folder, which only the same user can reach, and acts on one short request,
// the bytes "raise\n", and on nothing else.
class RaiseChannel : public QObject {
    Q_OBJECT
public:
    // The whole request.
    static const QByteArray request;

    // The socket's name for the data folder whose lock file is `lockPath`: "notara2.lock" gives
    // "notara2.socket" in the same folder.
    static QString serverName(const QString& lockPath);

    // `onRaise` runs once for every request received.
    explicit RaiseChannel(std::function<void()> onRaise, QObject* parent = nullptr);

    // Starts listening at `name`. A socket that a copy which ended without closing it left there
    // is replaced; where a copy still answers, nothing changes and the result is false.
    bool listen(const QString& name);
    // Stops listening and removes the socket.
    void close();

    // What the second copy does: asks the copy listening at `name` to bring its window forward.
    // False when no copy could be reached.
    static bool askToRaise(const QString& name);

private:
    // Whether a copy accepts connections at `name`.
    static bool answers(const QString& name);
    void serve(QLocalSocket* connection);

    QLocalServer* m_server;
    std::function<void()> m_onRaise;
};
