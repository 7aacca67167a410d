// A second copy of the program asks the copy at work to bring its window forward through a local
// socket beside the data folder's lock file. The listener here is the one the program starts.
#include "app/raisechannel.h"

#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <QTest>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {
// Makes at `path` what a copy that was killed leaves: a socket file nobody listens on.
bool leaveDeadSocket(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    if (size_t(name.size()) >= sizeof(address.sun_path))
        return false;
    qstrcpy(address.sun_path, name.constData());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0)
        return false;
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
    ::close(fd);
    return bound && QFileInfo::exists(path);
}
} // namespace

class TestRaiseChannel : public QObject {
    Q_OBJECT

private slots:
    void init() {
        QVERIFY(m_dir.isValid());
        m_raises = 0;
    }

    // The socket lies beside the lock file, and only this user may use it.
    void socketIsTheUsersAlone() {
        const QString name = RaiseChannel::serverName(m_dir.filePath("Notara 2/notara2.lock"));
        QCOMPARE(name, m_dir.filePath("Notara 2/notara2.socket"));
        QVERIFY(QDir(m_dir.path()).mkdir("Notara 2"));
        RaiseChannel channel([this] { ++m_raises; });
        QVERIFY(channel.listen(name));
        const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                                QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                                QFileDevice::WriteOther | QFileDevice::ExeOther;
        QCOMPARE(QFileInfo(name).permissions() & others, QFileDevice::Permissions());
        channel.close();
        QVERIFY(!QFileInfo::exists(name));
    }

    // The second copy's request reaches the copy at work, once per copy. A socket that a killed
    // copy left behind is taken over; a copy that still answers keeps its own.
    void requestBringsTheWindowForward_data() {
        QTest::addColumn<QString>("before"); // what is at the socket's name beforehand
        QTest::newRow("nothing") << QString();
        QTest::newRow("the socket of a copy that was killed") << QStringLiteral("dead");
    }

    void requestBringsTheWindowForward() {
        QFETCH(QString, before);
        const QString name = socketName();
        if (before == u"dead") {
            QVERIFY(leaveDeadSocket(name));
            QVERIFY(!RaiseChannel::askToRaise(name));
        }
        RaiseChannel channel([this] { ++m_raises; });
        QVERIFY(channel.listen(name));
        QVERIFY(RaiseChannel::askToRaise(name));
        QTRY_COMPARE(m_raises, 1);
        QVERIFY(RaiseChannel::askToRaise(name));
        QTRY_COMPARE(m_raises, 2);

        int othersRaises = 0;
        RaiseChannel other([&othersRaises] { ++othersRaises; });
        QVERIFY(!other.listen(name));
        QVERIFY(RaiseChannel::askToRaise(name));
        QTRY_COMPARE(m_raises, 3);
        QCOMPARE(othersRaises, 0);

        channel.close();
        QVERIFY(!RaiseChannel::askToRaise(name));
    }

    // Anything but the request does nothing: the copy at work drops the connection (at once, or
    // after a moment when what came could still become the request) and reads no more than the
    // request's length.
    void anythingElseDoesNothing_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("raises");
        QTest::newRow("the request") << RaiseChannel::request << 1;
        QTest::newRow("the request twice on one connection") << QByteArray("raise\nraise\n") << 1;
        QTest::newRow("nothing") << QByteArray() << 0;
        QTest::newRow("another word") << QByteArray("hello\n") << 0;
        QTest::newRow("upper case") << QByteArray("RAISE\n") << 0;
        QTest::newRow("without the line end") << QByteArray("raise") << 0;
        QTest::newRow("a space first") << QByteArray(" raise\n") << 0;
        QTest::newRow("a NUL first") << QByteArray("\0raise\n", 7) << 0;
        QTest::newRow("a megabyte") << QByteArray(1 << 20, 'r') << 0;
    }

    void anythingElseDoesNothing() {
        QFETCH(QByteArray, bytes);
        QFETCH(int, raises);
        const QString name = socketName();
        RaiseChannel channel([this] { ++m_raises; });
        QVERIFY(channel.listen(name));
        QLocalSocket sender;
        sender.connectToServer(name);
        QVERIFY(sender.waitForConnected(5000));
        sender.write(bytes);
        // The copy at work closes the connection once it has decided.
        QTRY_COMPARE_WITH_TIMEOUT(sender.state(), QLocalSocket::UnconnectedState, 20000);
        QCOMPARE(m_raises, raises);
        // It still answers the request.
        QVERIFY(RaiseChannel::askToRaise(name));
        QTRY_COMPARE(m_raises, raises + 1);
    }

private:
    QString socketName() const {
        return RaiseChannel::serverName(m_dir.filePath(QStringLiteral("notara2.lock")));
    }

    QTemporaryDir m_dir;
    int m_raises = 0;
};

QTEST_GUILESS_MAIN(TestRaiseChannel)
#include "tst_raisechannel.moc"
