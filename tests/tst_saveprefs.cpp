// Writing the preferences file from the live windows, and reading it back at the next start.
#include "app/app.h"
#include "prefs/directives.h"
#include "prefs/prefmodule.h"
#include "state/sharedstate.h"
#include "support/programsession.h"
#include "support/scriptedplatform.h"
#include "support/testdatafolder.h"
#include "topic_rows/window2.h"
#include "topics/window1.h"
#include "widgets/saveprefs.h"
#include "windows/windows.h"

#include <memory>
#include <QTest>

class TestSavePrefs : public QObject {
    Q_OBJECT

    std::unique_ptr<ProgramSession> m_session;

private slots:
    void init() { m_session = std::make_unique<ProgramSession>(); }

    void cleanup() { m_session.reset(); }

    void writesExactlyTwoLinesFromTheLiveWindow() {
        m_session->data.writeFile("notara2.txt", "' a comment\n#Window1Position 40,60,712,300\n"
                                                 "#Window2Position 0,0,0,0\n#Other 1\n");
        Windows::state().loadPrefs();
        Window2* rows = Windows::Window2();
        // The Specific Topic window's line comes from the window itself, not from the variables.
        rows->setContentTop(222);
        rows->setContentLeft(333);
        rows->setContentHeight(444);
        Windows::state().prefs.Window2Top = 1;
        Windows::state().prefs.Window1Top = 41;
        QVERIFY(savePrefs(Windows::state()));
        QCOMPARE(m_session->data.readFile("notara2.txt"),
                 QByteArray("#Window1Position 41,60,712,300\n"
                            "#Window2Position 222,333,990,444\n"));
    }

    // Without a Specific Topic window its saved place is written as that window would take it:
    // no window is made only to be read.
    void writesTheSpecificTopicPlaceWithoutTheWindow_data() {
        QTest::addColumn<QByteArray>("saved");
        QTest::addColumn<QByteArray>("written");
        QTest::newRow("no file: the defaults") << QByteArray()
                                               << QByteArray("#Window1Position 150,150,712,280\n"
                                                             "#Window2Position 150,150,990,400\n");
        QTest::newRow("never placed, sizes beyond the limits")
            << QByteArray("#Window1Position 1,2,712,280\n#Window2Position 0,0,5,99999\n")
            << QByteArray("#Window1Position 1,2,712,280\n#Window2Position 100,100,990,32000\n");
    }

    void writesTheSpecificTopicPlaceWithoutTheWindow() {
        QFETCH(QByteArray, saved);
        QFETCH(QByteArray, written);
        m_session->data.makeDataFolder();
        if (!saved.isEmpty())
            m_session->data.writeFile("notara2.txt", saved);
        Windows::state().loadPrefs();
        QVERIFY(savePrefs(Windows::state()));
        QVERIFY(!Windows::existingWindow2());
        QCOMPARE(m_session->data.readFile("notara2.txt"), written);
    }

    // On a screen too small for the saved place, a Specific Topic window that is only made to be
    // read as the program ends, and never shown, must not save the place it was moved to.
    void aWindowNeverShownKeepsItsSavedPlace_data() {
        QTest::addColumn<QString>("road");
        QTest::newRow("Quit button") << "Quit button";
        QTest::newRow("quit routine") << "quit routine";
    }

    void aWindowNeverShownKeepsItsSavedPlace() {
        QFETCH(QString, road);
        const QByteArray prefs =
            "#Window1Position 40,60,712,280\n#Window2Position 150,150,990,400\n";
        m_session->data.writeFile("notara2.txt", prefs);
        // 451 points high, as a 902-pixel screen scaled by two: the window would go to top 31.
        m_session->user.available = QRect(0, 0, 1280, 451);
        Windows::state().loadPrefs();
        Window1* topics = Windows::Window1();
        QVERIFY(QTest::qWaitForWindowExposed(topics));
        if (road == u"Quit button")
            QTest::mouseClick(topics->MyQuit, Qt::LeftButton);
        else
            App::quitProgram(0);
        QVERIFY(App::isQuitting());
        QCOMPARE(m_session->data.readFile("notara2.txt"), prefs);
    }

    void bothWindowsComeBackWhereTheyWere() {
        Windows::state().loadPrefs();
        Window1* topics = Windows::Window1();
        QVERIFY(QTest::qWaitForWindowExposed(topics));
        topics->setContentTop(70);
        topics->setContentLeft(80);
        topics->setContentHeight(333);
        Window2* rows = Windows::Window2();
        rows->setContentTop(90);
        rows->setContentLeft(95);
        rows->setContentHeight(500);
        App::quitProgram(0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        App::resetQuitState();

        Windows::state().prefs = prefModule();
        Windows::state().loadPrefs();
        QCOMPARE(Windows::Window1()->contentGeometry(), QRect(80, 70, 712, 333));
        QCOMPARE(Windows::Window2()->contentGeometry(), QRect(95, 90, 990, 500));
    }
};

QTEST_MAIN(TestSavePrefs)
#include "tst_saveprefs.moc"
