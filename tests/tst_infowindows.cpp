// The About box and the Self Test window: one of each, where the About box goes, the version
// they show, and what their buttons do.
#include "appversion.h"
#include "help/aboutbox.h"
#include "help/selftest.h"
#include "prefs/prefmodule.h"
#include "state/sharedstate.h"
#include "support/programsession.h"
#include "support/windowdriver.h"
#include "topics/window1.h"
#include "update/updatewindow.h"
#include "widgets/menubars.h"
#include "windows/windows.h"

#include <memory>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QTcpServer>
#include <QTest>

namespace {
const QByteArray kOneTopic = "Doctors\tName\tTelephone\tStreet\tCity\tSpeciality\t\n";

template <typename W> int shownWindowsOf() {
    int shown = 0;
    for (QWidget* widget : QApplication::topLevelWidgets())
        shown += qobject_cast<W*>(widget) && widget->isVisible();
    return shown;
}

// The width a label's text takes in the label's own font.
int textWidth(const QLabel* label) {
    return label->fontMetrics().horizontalAdvance(label->text());
}
} // namespace

class TestInfoWindows : public QObject {
    Q_OBJECT

    std::unique_ptr<ProgramSession> m_session;

    static AboutBox* chooseAbout(Window1* topics) {
        WindowDriver::chooseItem(topics, "HelpAboutBox");
        AboutBox* box = Windows::existingAboutBox();
        return box && QTest::qWaitForWindowExposed(box) ? box : nullptr;
    }

    static selfTest* chooseCheckNow(Window1* topics) {
        WindowDriver::chooseItem(topics, "CheckforUpdateCheckNow");
        selfTest* window = Windows::existingSelfTest();
        return window && QTest::qWaitForWindowExposed(window) ? window : nullptr;
    }

private slots:
    void init() {
        m_session = std::make_unique<ProgramSession>();
        m_session->data.writeFile("notaratopics.txt", kOneTopic);
        m_session->user.available = QRect(0, 0, 1280, 800);
    }
    void cleanup() { m_session.reset(); }

    // The box is placed twice when it is made: by its own Open, near the main window whose saved
    // top lies lower (the Specific Topic window on a tie), then by the command, near the Topics
    // window. Either one that finds the box would end below the usable area (strictly) sets only
    // the top, 20 points above the bottom.
    void aboutBoxPlacement_data() {
        QTest::addColumn<QRect>("topics");        // saved top, left of the Topics window (x, y)
        QTest::addColumn<QPoint>("specific");     // saved left, top of the Specific Topic window
        QTest::addColumn<QPoint>("afterOpen");    // box left, top after its Open
        QTest::addColumn<QPoint>("afterCommand"); // box left, top after "About..."
        const int centred = (1280 - 264) / 2;     // where a box that nobody moved sideways stands
        QTest::newRow("Topics lower and too low: only the top, twice")
            << QRect(40, 600, 712, 280) << QPoint(300, 150) << QPoint(centred, 522)
            << QPoint(centred, 522);
        QTest::newRow("Specific Topic lower: its saved place, then the Topics window")
            << QRect(40, 100, 712, 280) << QPoint(250, 300) << QPoint(270, 320) << QPoint(60, 120);
        QTest::newRow("equal tops: the Specific Topic window's saved place")
            << QRect(40, 200, 712, 280) << QPoint(300, 200) << QPoint(320, 220) << QPoint(60, 220);
        // The box's bottom lands exactly on the usable area's bottom: it fits, and goes by where
        // the Topics window stands now (raised to fit the screen), not by its saved top.
        QTest::newRow("bottom exactly on the edge: the Topics window as it stands")
            << QRect(40, 542, 712, 280) << QPoint(300, 100) << QPoint(60, 540) << QPoint(60, 540);
        QTest::newRow("one point more: only the top")
            << QRect(40, 543, 712, 280) << QPoint(300, 100) << QPoint(centred, 522)
            << QPoint(centred, 522);
    }

    void aboutBoxPlacement() {
        QFETCH(QRect, topics);
        QFETCH(QPoint, specific);
        QFETCH(QPoint, afterOpen);
        QFETCH(QPoint, afterCommand);
        Windows::state().prefs.Window1Top = topics.y();
        Windows::state().prefs.Window1Left = topics.x();
        Windows::state().prefs.Window1Width = topics.width();
        Windows::state().prefs.Window1Height = topics.height();
        Window1* window1 = ProgramSession::topicsWindow();
        QVERIFY(window1);
        // The Topics window stands where its saved place lets it (raised when too low); its
        // saved top stays as it was.
        QCOMPARE(Windows::state().prefs.Window1Top, topics.y());
        Windows::state().prefs.Window2Top = specific.y();
        Windows::state().prefs.Window2Left = specific.x();

        AboutBox* box = Windows::AboutBox();
        QCOMPARE(QPoint(box->contentLeft(), box->contentTop()), afterOpen);
        QCOMPARE(chooseAbout(window1), box);
        QCOMPARE(QPoint(box->contentLeft(), box->contentTop()), afterCommand);
    }

    void aboutBoxIsOneWindowThatOutlivesTheTopicsWindow() {
        Window1* topics = ProgramSession::topicsWindow();
        QVERIFY(topics);
        AboutBox* box = chooseAbout(topics);
        QVERIFY(box);
        QCOMPARE(box->windowTitle(), QStringLiteral("About..."));
        QCOMPARE(box->contentGeometry().size(), QSize(264, 258));
        QCOMPARE(box->minimumSize(), box->maximumSize());
        QCOMPARE(chooseAbout(topics), box);
        QCOMPARE(shownWindowsOf<AboutBox>(), 1);

        // Opening a topic closes the Topics window; the box stays.
        QVERIFY(ProgramSession::openTopic(0));
        QVERIFY(!Windows::existingWindow1());
        QCOMPARE(Windows::existingAboutBox(), box);
        QVERIFY(box->isVisible());

        box->close();
        QVERIFY(!Windows::existingAboutBox());
    }

    // When no program takes the address, the user is told and finds the address (for mail the
    // plain e-mail address, not the mailto: URL) on the clipboard; otherwise nothing is shown
    // and the clipboard is left alone.
    void buttonsOpenTheAuthorsMailAndTheWebSite_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("opens");
        QTest::addColumn<QString>("copied");  // on the clipboard afterwards
        QTest::addColumn<QString>("message"); // empty: none
        const QString mail = QString::fromUtf8(AppIdentity::AuthorEmail);
        const QString site = QString::fromUtf8(AppIdentity::WebSite);
        const QString before = QStringLiteral("what the user copied before");
        QTest::newRow("Email Author") << "PushButton1"
                                      << "mailto:" + mail << true << before << "";
        QTest::newRow("Visit Web Site") << "PushButton2" << site << true << before << "";
        QTest::newRow("Email Author, no mail program")
            << "PushButton1"
            << "mailto:" + mail << false << mail
            << "Notara 2 could not start an e-mail program.  The address " + mail +
                   " is on the clipboard, so that you can paste it into one.";
        QTest::newRow("Visit Web Site, no browser")
            << "PushButton2" << site << false << site
            << "Notara 2 could not start a web browser.  The address " + site +
                   " is on the clipboard, so that you can paste it into one.";
    }

    void buttonsOpenTheAuthorsMailAndTheWebSite() {
        QFETCH(QString, button);
        QFETCH(QString, url);
        QFETCH(bool, opens);
        QFETCH(QString, copied);
        QFETCH(QString, message);
        QGuiApplication::clipboard()->setText(QStringLiteral("what the user copied before"));
        m_session->user.urlsOpen = opens;
        AboutBox* box = chooseAbout(ProgramSession::topicsWindow());
        QVERIFY(box);
        QPushButton* pushButton = box->findChild<QPushButton*>(button);
        QVERIFY(pushButton);
        QTest::mouseClick(pushButton, Qt::LeftButton);
        QCOMPARE(m_session->user.openedUrls, QList<QUrl>{QUrl(url)});
        QVERIFY(QUrl(url).isValid());
        QCOMPARE(m_session->user.messages(),
                 message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(m_session->user.shown.size(), message.isEmpty() ? 0 : 1);
        QCOMPARE(QGuiApplication::clipboard()->text(), copied);
    }

    // Both windows show the program's long version in place of their design text, as plain text
    // that fits its label and stands clear of "Version:".
    void versionIsShownAndFits() {
        Window1* topics = ProgramSession::topicsWindow();
        AboutBox* box = chooseAbout(topics);
        selfTest* test = chooseCheckNow(topics);
        QVERIFY(box && test);
        const QString version = QString::fromUtf8(AppVersion::LongVersion);
        QVERIFY(!version.isEmpty());
        const QList<std::pair<QLabel*, QLabel*>> pairs{{box->Label3, box->Label4},
                                                       {test->Label1, test->Label2}};
        for (const auto& [caption, value] : pairs) {
            QCOMPARE(caption->text(), QStringLiteral("Version:"));
            QCOMPARE(value->text(), version);
            QCOMPARE(value->textFormat(), Qt::PlainText);
            QVERIFY(textWidth(caption) <= caption->width());
            QVERIFY(textWidth(value) <= value->width());
            // "Version:" is left-aligned, the version right-aligned: a gap between them
            const int captionEnd = caption->x() + textWidth(caption);
            const int valueStart = value->x() + value->width() - textWidth(value);
            QVERIFY2(captionEnd + 4 <= valueStart,
                     qPrintable(QStringLiteral("%1 %2").arg(captionEnd).arg(valueStart)));
        }

        // The name and the five lines of credits fit their labels too.
        QVERIFY(textWidth(box->Label1) <= box->Label1->width());
        QVERIFY(box->Label1->fontMetrics().height() <= box->Label1->height());
        QCOMPARE(box->Label2->textFormat(), Qt::PlainText);
        const QStringList credits = box->Label2->text().split(QLatin1Char('\n'));
        QCOMPARE(credits.size(), 5);
        QVERIFY(credits[2].isEmpty());
        for (const QString& line : credits)
            QVERIFY2(box->Label2->fontMetrics().horizontalAdvance(line) <= box->Label2->width(),
                     qPrintable(line));
        QVERIFY(5 * box->Label2->fontMetrics().lineSpacing() <= box->Label2->height());
    }

    void selfTestIsOneWindow() {
        Window1* topics = ProgramSession::topicsWindow();
        selfTest* test = chooseCheckNow(topics);
        QVERIFY(test);
        QCOMPARE(test->windowTitle(), QStringLiteral("Self Test"));
        QCOMPARE(test->contentGeometry().size(), QSize(212, 102));
        QCOMPARE(test->minimumSize(), test->maximumSize());
        QCOMPARE(chooseCheckNow(topics), test);
        QCOMPARE(shownWindowsOf<selfTest>(), 1);
    }

    // Return presses "Check for Updates" wherever the focus is, as a click does: the Self Test
    // window goes.
    void checkForUpdatesClosesTheWindow_data() {
        QTest::addColumn<bool>("byReturn");
        QTest::addColumn<bool>("focusOnButton");
        QTest::newRow("click") << false << true;
        QTest::newRow("Return on the button") << true << true;
        QTest::newRow("Return in the window") << true << false;
    }

    void checkForUpdatesClosesTheWindow() {
        QFETCH(bool, byReturn);
        QFETCH(bool, focusOnButton);
        // The check asks a server of the test's own that takes the request and never answers.
        QTcpServer silent;
        QVERIFY(silent.listen(QHostAddress::LocalHost));
        qputenv("NOTARA_UPDATE_URL", "http://127.0.0.1:" + QByteArray::number(silent.serverPort()) +
                                         "/Updates/notara2.xml");
        selfTest* test = chooseCheckNow(ProgramSession::topicsWindow());
        QVERIFY(test);
        QVERIFY(test->PushButton1->isDefault());
        QVERIFY(QTest::qWaitForWindowActive(test));
        if (focusOnButton)
            test->PushButton1->setFocus();
        else
            test->PushButton1->clearFocus();
        QWidget* target = focusOnButton ? static_cast<QWidget*>(test->PushButton1) : test;
        if (byReturn)
            QTest::keyClick(target, Qt::Key_Return);
        else
            QTest::mouseClick(test->PushButton1, Qt::LeftButton);
        QVERIFY(!Windows::existingSelfTest());
        QVERIFY(test->hasClosed());
        // The update window is open in its place, waiting for the answer.
        updateWindow* update = Windows::existingUpdateWindow();
        QVERIFY(update);
        QVERIFY(QTest::qWaitForWindowExposed(update));
        QVERIFY(m_session->user.shown.isEmpty());
        update->close();
        qunsetenv("NOTARA_UPDATE_URL");
    }
};

QTEST_MAIN(TestInfoWindows)
#include "tst_infowindows.moc"
