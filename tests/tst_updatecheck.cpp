// The update check from the user's side, against a real HTTP server on 127.0.0.1 that each test
// starts: the current version or an older one, a newer one (free and paid, each button), answers
// of no use (empty, no version, not readable), error answers, a dead, unknown or silent server,
// and Cancel while waiting.
#include "appversion.h"
#include "help/selftest.h"
#include "platform/httpsocket.h"
#include "support/programsession.h"
#include "support/scriptedplatform.h"
#include "topics/window1.h"
#include "update/updatewindow.h"
#include "widgets/menubars.h"
#include "windows/windows.h"

#include <memory>
#include <QHash>
#include <QLabel>
#include <QNetworkReply>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

namespace {
// The path the server answers on by default; url() appends it, and the request line checked in
// waitingWindow must name it.
const QByteArray kPath = "/Updates/notara2.xml";

// Every failed check's message starts with this text; errorText and the "why" rows in
// communicationError_data append to it.
const QString kErrorText =
    QStringLiteral("There was a communication error with the website. Please try again later.");

// Appends the number in brackets, e.g. errorText(404) gives the text followed by " (Code: 404)";
// the QNetworkReply error values are passed the same way.
QString errorText(int code) {
    return kErrorText + QStringLiteral(" (Code: %1)").arg(code);
}

const QString kCurrentText =
    QStringLiteral("You are using the current version. No update is available.");

// An HTTP answer with a body; `extra` is more header lines, each ending in CR LF.
QByteArray page(int status, const QByteArray& body, const QByteArray& extra = {}) {
    // Builds a full response with the length taken from the body, e.g. page(404, "x") gives a
    // "HTTP/1.1 404 Status" line, the `extra` lines, "Content-Length: 1" and then "x".
    // "Connection: close" tells the client no second request follows on the socket.
    return "HTTP/1.1 " + QByteArray::number(status) + " Status\r\n" + extra +
           "Content-Type: text/xml\r\nContent-Length: " + QByteArray::number(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

// The update document with three elements; tests that need a missing element or odd markup pass
// raw bytes to page() instead.
QByteArray document(const QByteArray& version, const QByteArray& free = "Yes",
                    const QByteArray& description = "Better printing.") {
    return "<?xml version=\"1.0\"?>\n<NotaraUpdate>\n  <CurrentVersion>" + version +
           "</CurrentVersion>\n  <Free>" + free + "</Free>\n  <Description>" + description +
           "</Description>\n</NotaraUpdate>\n";
}

// The running program's short version: a document naming it must read as current, and otherVersion
// builds a newer one by appending to it.
const QByteArray kRunning = AppVersion::ShortVersion;

// A small HTTP server: answers a request for a path with the bytes given for it (404 for any
// other path), or, when silent, takes the request and never says a word.
class UpdateServer : public QObject {
public:
    // Listens on the loopback address with a port the system picks; init fails the test if
    // listening did not work. Each accepted socket sends its bytes to read() and, on disconnect,
    // counts in closedByClient.
    UpdateServer() {
        m_server.listen(QHostAddress::LocalHost);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
                // This counts every disconnect, whoever ends it; only a silent server never ends
                // one itself, so closedWhileWaiting can read the count as the client leaving.
                connect(socket, &QTcpSocket::disconnected, this, [this] { ++closedByClient; });
            }
        });
    }

    bool listening() const { return m_server.isListening(); }
    quint16 port() const { return m_server.serverPort(); }
    QByteArray url(const QByteArray& path = kPath) const {
        return "http://127.0.0.1:" + QByteArray::number(port()) + path;
    }

    // A path with no entry here gets a 404 page from read().
    QHash<QByteArray, QByteArray> answers; // by path
    bool silent = false;
    // Each stored head stops before the blank line, so its lines still end in "\r" once split on
    // "\n".
    QList<QByteArray> requests; // each request's head
    int closedByClient = 0;

private:
    // Collects bytes per socket, as a request head can arrive over several reads, and acts once
    // the blank line that ends the head has come.
    void read(QTcpSocket* socket) {
        // operator[] makes an empty entry for a socket on its first read.
        QByteArray& head = m_heads[socket];
        head += socket->readAll();
        if (!head.contains("\r\n\r\n") || head.endsWith("\x01"))
            return;
        requests.append(head.left(head.indexOf("\r\n\r\n")));
        head += '\x01'; // answered (or held)
        // A silent server has noted the request but neither writes nor closes, which leaves the
        // client waiting for its own timeout or its Cancel.
        if (silent)
            return;
        // The second space-separated field of the request line is the path: "GET /old.xml
        // HTTP/1.1" gives "/old.xml". A head without a space gives an empty path, which then falls
        // through to the 404 page.
        const QByteArray path = head.split(' ').value(1);
        socket->write(answers.value(path, page(404, "<html>Not Found</html>")));
        socket->disconnectFromHost();
    }

    QTcpServer m_server;
    QHash<QTcpSocket*, QByteArray> m_heads;
};

// The user, who also notes what the update window showed at the moment a message came up.
class UpdateUser : public ScriptedPlatform {
public:
    // Filled only when an update window exists as a message comes up, so currentVersion can check
    // that the window had already changed its label and hidden its bar.
    QStringList labelAtMessage;
    QList<bool> barShownAtMessage;

    void message(QWidget* parent, const QString& text) override {
        if (updateWindow* w = Windows::existingUpdateWindow()) {
            labelAtMessage << w->Label1->text();
            barShownAtMessage << w->ProgressBar1->isVisible();
        }
        // Passed on so messages() and the other records of the base user still hold the text.
        ScriptedPlatform::message(parent, text);
    }
};
} // namespace

// Each test row gets a fresh session, user and server from init(), so answers, requests and counts
// never carry over between rows.
class TestUpdateCheck : public QObject {
    Q_OBJECT

    std::unique_ptr<ProgramSession> m_session;
    std::unique_ptr<UpdateUser> m_user;
    std::unique_ptr<UpdateServer> m_server;
    // Set in init(); startCheck reaches the Check Now item through this window's menus.
    Window1* m_topics = nullptr;

    // "Check Now" in the Topics window, then "Check for Updates" in the Self Test window; gives
    // the update window (a quick answer may close it before it is even on the screen).
    // `selfTestAgain` opens the Self Test window once more before any answer can arrive.
    QPointer<updateWindow> startCheck(const QByteArray& url, bool selfTestAgain = false) {
        // The check is pointed at the address through the environment; cleanup() unsets it again.
        qputenv("NOTARA_UPDATE_URL", url);
        QAction* checkNow = MenuBars::findItem(m_topics, QStringLiteral("CheckforUpdateCheckNow"));
        // A null result from any step here makes the caller's QVERIFY(w) fail.
        if (!checkNow)
            return nullptr;
        checkNow->trigger();
        selfTest* test = Windows::existingSelfTest();
        if (!test || !QTest::qWaitForWindowExposed(test))
            return nullptr;
        // The Self Test window has to have closed by the time the click returns; otherwise no
        // window is given back.
        QTest::mouseClick(test->PushButton1, Qt::LeftButton);
        QPointer<updateWindow> window = Windows::existingUpdateWindow();
        if (!test->hasClosed())
            return nullptr;
        // Opened while the request is under way: currentVersion then expects it closed along with
        // the update window, otherVersion expects it left open.
        if (selfTestAgain)
            Windows::selfTest();
        // A QPointer, so a window that has already been deleted reads as null rather than
        // dangling.
        return window;
    }

    // Waits until the update window has gone.
    static bool closed(const QPointer<updateWindow>& window) {
        // Polls with QTest::qWaitFor's default limit of five seconds; both the tracked window and
        // any other update window have to be gone.
        return QTest::qWaitFor([&] { return !window && !Windows::existingUpdateWindow(); });
    }

private slots:
    void init() {
        m_session = std::make_unique<ProgramSession>();
        m_user = std::make_unique<UpdateUser>();
        m_server = std::make_unique<UpdateServer>();
        // Without a listening server, every row would fail with a misleading connection error.
        QVERIFY(m_server->listening());
        m_topics = ProgramSession::topicsWindow();
        QVERIFY(m_topics);
    }

    void cleanup() {
        // The session goes first, while the scripted user still exists to answer any question
        // asked on the way out.
        m_session.reset(); // quits with the scripted user still answering
        m_user.reset();
        m_server.reset();
        qunsetenv("NOTARA_UPDATE_URL");
        // Puts the timeout back to 30000 ms after the silent row shortened it to 300.
        HttpSocket::setTransferTimeout(30000);
    }

    void waitingWindow() {
        // A silent server keeps the window in its waiting state, so its layout can be checked at
        // leisure.
        m_server->silent = true;
        QPointer<updateWindow> w = startCheck(m_server->url());
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QVERIFY(!Windows::existingSelfTest());
        QCOMPARE(QApplication::activeWindow(), w.data());
        QCOMPARE(w->windowTitle(), QStringLiteral("Update"));
        QCOMPARE(w->size(), QSize(300, 120));
        QVERIFY(w->isModal());
        QCOMPARE(w->minimumSize(), w->maximumSize());
        QVERIFY(w->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!w->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        QCOMPARE(w->Label1->text(), QStringLiteral("Checking for update..."));
        QCOMPARE(w->Label1->geometry(), QRect(20, 19, 266, 20));
        QCOMPARE(w->Label1->font().pointSize(), 12);
        QVERIFY(w->ProgressBar1->isVisible());
        QCOMPARE(w->ProgressBar1->geometry(), QRect(20, 46, 260, 12));
        QCOMPARE(w->ProgressBar1->maximum(), 0); // animated, no known end
        QCOMPARE(w->PushButton1->text(), QStringLiteral("Cancel"));
        QCOMPARE(w->PushButton1->geometry(), QRect(208, 80, 72, 20));
        QVERIFY(w->PushButton1->isDefault());
        QVERIFY(!w->automaticCheck);
        // The request reaches the server asynchronously, so the count is polled rather than read
        // once.
        QTRY_COMPARE(m_server->requests.size(), 1);
        const QList<QByteArray> head = m_server->requests.first().split('\n');
        // The "\r" is left over from splitting the CR LF lines on "\n" alone.
        QCOMPARE(head.first(), "GET " + kPath + " HTTP/1.1\r");
        QVERIFY(head.contains("Host: 127.0.0.1:" + QByteArray::number(m_server->port()) + "\r"));
    }

    void currentVersion_data() {
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("automatic");
        QTest::addColumn<bool>("selfTestAgain");
        // Columns: the path to ask for, the body the server sends, whether the window is marked as
        // a check the program started itself, and whether Self Test is opened again.
        QTest::newRow("the same version") << kPath << document(kRunning) << false << false;
        // One major version below the running one with high minor numbers: with a major version of
        // 3 this is "2.9.9".
        QTest::newRow("an older version")
            << kPath << document(QByteArray::number(AppVersion::MajorVersion - 1) + ".9.9") << false
            << false;
        // A bare element without Free or Description, and only major and minor, must still read as
        // the current version.
        QTest::newRow("lower-case tags, a missing third field")
            << kPath
            << QByteArray("<currentversion>" + QByteArray::number(AppVersion::MajorVersion) + "." +
                          QByteArray::number(AppVersion::MinorVersion) + "</currentversion>")
            << false << false;
        // "/old.xml" answers with a 301 that points back to kPath on the same host (set up in
        // currentVersion), so the check follows it.
        QTest::newRow("moved on the same host")
            << QByteArray("/old.xml") << document(kRunning) << false << false;
        QTest::newRow("the Self Test window open again: closed too")
            << kPath << document(kRunning) << false << true;
        QTest::newRow("a check the program started: no message")
            << kPath << document(kRunning) << true << false;
    }

    void currentVersion() {
        QFETCH(QByteArray, path);
        QFETCH(QByteArray, body);
        QFETCH(bool, automatic);
        QFETCH(bool, selfTestAgain);
        // Both answers are set for every row; only the row asking for "/old.xml" gets the
        // redirect.
        m_server->answers[kPath] = page(200, body);
        m_server->answers["/old.xml"] = page(301, "", "Location: " + kPath + "\r\n");
        QPointer<updateWindow> w = startCheck(m_server->url(path), selfTestAgain);
        QVERIFY(w);
        QCOMPARE(bool(Windows::existingSelfTest()), selfTestAgain);
        // Set on the returned window before it closes; when true, the row expects no message at
        // all.
        w->automaticCheck = automatic;
        QVERIFY(closed(w));
        QVERIFY(!Windows::existingSelfTest());
        if (automatic) {
            QVERIFY(m_user->shown.isEmpty());
        } else {
            QCOMPARE(m_user->messages(), QStringList{kCurrentText});
            // By the time the message appears the label already says the version is current and
            // the bar is hidden.
            QCOMPARE(m_user->labelAtMessage,
                     QStringList{QStringLiteral("This version is current.")});
            QCOMPARE(m_user->barShownAtMessage, QList<bool>{false});
        }
        QVERIFY(m_user->upgrades.isEmpty());
        QVERIFY(m_user->beeps.isEmpty());
        QVERIFY(m_user->openedUrls.isEmpty());
        QVERIFY(Windows::existingWindow1());
    }

    void otherVersion_data() {
        QTest::addColumn<QByteArray>("version");
        QTest::addColumn<QByteArray>("free");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("offer");
        QTest::addColumn<QString>("opened");
        QTest::addColumn<bool>("staysOpen");

        // Two offer texts, filled in with the offered version first and the running one second.
        const QString freeOffer = QStringLiteral(
            "Version %1 is now available. (You are using version %2.) This is a free upgrade. "
            "Would you like to automatically download this update (using your web browser)?");
        const QString paidOffer = QStringLiteral(
            "Version %1 is now available. (You are using version %2.) This is a paid upgrade. "
            "Would you like to automatically download the trial version (using your web "
            "browser)?");
        const QString running = QString::fromLatin1(kRunning);
        const QString download = QString::fromUtf8(AppIdentity::DownloadUrl);
        const QString site = QString::fromUtf8(AppIdentity::WebSite);
        using A = UserAnswers::UpgradeAnswer;

        // Columns: the offered version, the Free element, the scripted answer, the expected offer
        // text, the address expected to open (empty: none) and whether the update window stays.
        QTest::newRow("free, OK: the download page")
            << QByteArray("9.1.2") << QByteArray("Yes") << int(A::Ok)
            << freeOffer.arg("9.1.2", running) << download << false;
        QTest::newRow("free in lower case, Cancel")
            << QByteArray("9.1.2") << QByteArray("yes") << int(A::Cancel)
            << freeOffer.arg("9.1.2", running) << QString() << false;
        // Only Go to Website leaves the update window open; otherVersion then checks it stays
        // without further traffic.
        QTest::newRow("paid, Go to Website: the window stays")
            << QByteArray("10.0") << QByteArray("No") << int(A::GoToWebsite)
            << paidOffer.arg("10.0", running) << site << true;
        QTest::newRow("newer by a fourth number, Yes with a space is paid, OK")
            << kRunning + ".1" << QByteArray("Yes ") << int(A::Ok)
            << paidOffer.arg(running + ".1", running) << download << false;
        QTest::newRow("empty Free, Cancel")
            << QByteArray("9.1.2") << QByteArray("") << int(A::Cancel)
            << paidOffer.arg("9.1.2", running) << QString() << false;
    }

    void otherVersion() {
        QFETCH(QByteArray, version);
        QFETCH(QByteArray, free);
        QFETCH(int, answer);
        QFETCH(QString, offer);
        QFETCH(QString, opened);
        QFETCH(bool, staysOpen);
        // The description is shown as it stands: markup and references are not interpreted.
        const QByteArray description = "  Prints <b>faster</b> &amp; <a href=\"x\">sorts</a>.\n";
        m_server->answers[kPath] = page(200, document(version, free, description));
        m_user->upgradeAnswers = {UserAnswers::UpgradeAnswer(answer)};
        // This path leaves the Self Test window alone.
        QPointer<updateWindow> w = startCheck(m_server->url(), true);
        QVERIFY(w);
        // The offer comes from the scripted user, so the row waits for it to be recorded.
        QTRY_COMPARE(m_user->upgrades.size(), 1);
        QVERIFY(Windows::existingSelfTest());
        const ScriptedPlatform::Upgrade shown = m_user->upgrades.first();
        QCOMPARE(shown.title, QStringLiteral("New version available!"));
        QCOMPARE(shown.text, offer);
        QCOMPARE(shown.explanation, QString::fromLatin1(description));
        // An empty `opened` column means no address may have been opened.
        QCOMPARE(m_user->openedUrls, opened.isEmpty() ? QList<QUrl>{} : QList<QUrl>{QUrl(opened)});
        QVERIFY(m_user->messages().isEmpty());
        QVERIFY(m_user->beeps.isEmpty());
        if (!staysOpen) {
            QVERIFY(closed(w));
            return;
        }
        // Stranded: the first text, no bar, until the user closes the window. Once the request
        // is gone nothing more can arrive from it.
        QSignalSpy errors(w->hp, &HttpSocket::Error);
        // The spy is set up before the wait, so an error reported while the reply winds down would
        // still be caught.
        QTRY_VERIFY(w && w->hp->findChildren<QNetworkReply*>().isEmpty());
        QVERIFY(errors.isEmpty());
        QVERIFY(w->isVisible());
        QCOMPARE(w->Label1->text(), QStringLiteral("Checking for update..."));
        QVERIFY(!w->ProgressBar1->isVisible());
        // In this state the button still closes the window.
        QTest::mouseClick(w->PushButton1, Qt::LeftButton);
        QVERIFY(closed(w));
        QCOMPARE(m_user->upgrades.size(), 1);
        QVERIFY(m_user->messages().isEmpty());
    }

    void communicationError_data() {
        // "up" is the normal server; "down", "file", "unknown host" and "silent" are handled
        // specially in communicationError.
        QTest::addColumn<QString>("server");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("message");

        QTest::newRow("404 with a page that names a version")
            << "up" << page(404, document("9.9.9")) << errorText(404);
        QTest::newRow("500, empty") << "up" << page(500, "") << errorText(500);
        // 400 KiB of spaces after a valid document; the expected message carries the status 200,
        // as the error comes after a successful answer.
        QTest::newRow("a document too large to be one")
            << "up" << page(200, document(kRunning) + QByteArray(400 * 1024, ' '))
            << errorText(200);
        // "%PORT%" is replaced with the server's port in communicationError; a redirect to a
        // different host name gives an error rather than being followed.
        QTest::newRow("moved to another host")
            << "up" << page(302, "", "Location: http://localhost:%PORT%/other.xml\r\n")
            << errorText(302);
        // The header promises 5000 bytes, but the server sends far fewer and then closes the
        // connection.
        QTest::newRow("the connection breaks off")
            << "up" << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 5000\r\n\r\n<CurrentVersion>")
            << errorText(QNetworkReply::RemoteHostClosedError);
        QTest::newRow("refused") << "down" << QByteArray()
                                 << errorText(QNetworkReply::ConnectionRefusedError);
        QTest::newRow("not an http address")
            << "file" << QByteArray() << errorText(QNetworkReply::ProtocolUnknownError);

        // Why, in words, before the code.
        QTest::newRow("host not found")
            << "unknown host" << QByteArray()
            << kErrorText + " The server could not be found. (Code: " +
                   QString::number(QNetworkReply::HostNotFoundError) + ")";
        // The 0.3 seconds in the text follows from the 300 ms timeout that communicationError sets
        // for this row.
        QTest::newRow("never answers")
            << "silent" << QByteArray()
            << kErrorText + " The server did not answer in 0.3 seconds. (Code: " +
                   QString::number(QNetworkReply::TimeoutError) + ")";

        // An answer of no use: why, and no code.
        const QString empty = kErrorText + " The website's answer was empty.";
        const QString noVersion = kErrorText + " The website's answer holds no version number.";
        const QString unreadable = kErrorText + " The website's answer could not be read.";
        // The rows below send a 200 whose body is of no use, and each expects the matching text
        // with no code.
        QTest::newRow("an empty document") << "up" << page(200, "") << empty;
        QTest::newRow("only white space") << "up" << page(200, "\r\n  \n") << empty;
        QTest::newRow("banana") << "up" << page(200, document("banana")) << noVersion;
        QTest::newRow("an empty version") << "up" << page(200, document("")) << noVersion;
        QTest::newRow("no CurrentVersion element")
            << "up" << page(200, "<html><body>Welcome!</body></html>") << noVersion;
        QTest::newRow("not XML at all")
            << "up" << page(200, "Our new web site opens soon.") << unreadable;
        QTest::newRow("CurrentVersion without its end tag")
            << "up" << page(200, "<CurrentVersion>9.9.9") << unreadable;
    }

    void communicationError() {
        QFETCH(QString, server);
        QFETCH(QByteArray, answer);
        QFETCH(QString, message);
        QByteArray url = m_server->url();
        // Each special server kind changes the address or the server before the check starts.
        if (server == "down") {
            // Resetting the server closes its socket, so a connection to the saved URL is refused;
            // m_server stays null for the rest of the row.
            m_server.reset(); // the port is free now: nobody listens there
        } else if (server == "silent") {
            m_server->silent = true;
            HttpSocket::setTransferTimeout(300);
        } else if (server == "file") {
            url = "file:///etc/hostname";
        } else if (server == "unknown host") {
            // The ".invalid" top-level name is reserved and never resolves.
            url = "http://notara-update.invalid" + kPath; // a name that never resolves
        }
        // Both answers are set with the real port; "/other.xml" is only named by the redirect row,
        // whose host differs.
        if (m_server) {
            answer.replace("%PORT%", QByteArray::number(m_server->port()));
            m_server->answers[kPath] = answer;
            m_server->answers["/other.xml"] = page(200, document(kRunning));
        }
        // The user was typing in the Topics window before choosing the command.
        m_topics->TextField1->setFocus();
        // Self Test is opened again, and the row expects it to be closed by the time the error has
        // been shown.
        QPointer<updateWindow> w = startCheck(url, true);
        QVERIFY(w);
        QVERIFY(closed(w));
        QVERIFY(!Windows::existingSelfTest());
        QCOMPARE(m_user->messages(), QStringList{message});
        // One beep, and nothing else before the message.
        QCOMPARE(m_user->beeps, QList<qsizetype>{0}); // the sound first, then the message
        QVERIFY(m_user->upgrades.isEmpty());
        QVERIFY(m_user->openedUrls.isEmpty());
        // A file address and an unknown host never reach the server; every other row sends exactly
        // one request.
        if (m_server)
            QCOMPARE(m_server->requests.size(),
                     server == "file" || server == "unknown host" ? 0 : 1);
        QTRY_COMPARE(QApplication::activeWindow(), m_topics);
        // When the error is over, focus goes back to the Topics window's FocusHere widget, not to
        // the field that had it before.
        QCOMPARE(QApplication::focusWidget(), m_topics->FocusHere);
    }

    // Each row closes the waiting window another way: its button, the Escape or Return key, or the
    // window's close box.
    void closedWhileWaiting_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("Cancel") << "Cancel";
        QTest::newRow("Escape") << "Escape";
        QTest::newRow("Return") << "Return";
        QTest::newRow("close box") << "close box";
    }

    void closedWhileWaiting() {
        QFETCH(QString, how);
        m_server->silent = true;
        QPointer<updateWindow> w = startCheck(m_server->url());
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QTRY_COMPARE(m_server->requests.size(), 1);
        // The request ends with the window: its socket reports nothing of it, and goes with the
        // window, after which nothing more can arrive.
        QPointer<HttpSocket> socket = w->hp;
        QSignalSpy errors(socket, &HttpSocket::Error);
        QSignalSpy pages(socket, &HttpSocket::PageReceived);
        if (how == "Cancel")
            QTest::mouseClick(w->PushButton1, Qt::LeftButton);
        else if (how == "Escape")
            QTest::keyClick(w, Qt::Key_Escape);
        else if (how == "Return")
            QTest::keyClick(w, Qt::Key_Return);
        else
            w->close();
        QVERIFY(closed(w));
        // The request ends with the window: the server sees the connection go.
        QTRY_COMPARE(m_server->closedByClient, 1);
        QTRY_VERIFY(!socket);
        QVERIFY(errors.isEmpty());
        QVERIFY(pages.isEmpty());
        QVERIFY(m_user->shown.isEmpty());
        QVERIFY(m_user->upgrades.isEmpty());
        QVERIFY(m_user->beeps.isEmpty());
    }
};

// One application object runs every test slot in turn, calling init() before and cleanup() after
// each row.
QTEST_MAIN(TestUpdateCheck)
#include "tst_updatecheck.moc"
