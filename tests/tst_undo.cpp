// Edit > Undo of the last delete in both main windows: the row or topic back at its place and
// saved, the topic's rows file back from the trash or the "Deleted" folder with the same bytes.
#include "app/menubars.h"
#include "app/windows.h"
#include "prefs/directives.h"
#include "support/programsession.h"
#include "support/windowdriver.h"
#include "table/tablemodel.h"
#include "topic_rows/window2.h"
#include "topics/window1.h"
#include "widgets/findbar.h"
#include "widgets/listbox.h"

#include <QDir>
#include <QTest>
#include <memory>

using namespace WindowDriver;

namespace {
const QByteArray kTopics = "Doctors\tName\tTelephone\tStreet\tCity\tSpeciality\t\n"
                           "Books\tTitle\tAuthor\tPublisher\tYear\tShelf\t\n"
                           "Plants\tName\tLatin\tPlace\tWater\tLight\t\n";
const QByteArray kDoctorsRows = "Smith\t555 1234\tHigh Street 1\tTown\tEyes\t\n"
                                "adams\t555 9876\tLow Road 2\tVillage\tTeeth\t\n"
                                "Brown\t555 0000\tMill Lane 3\tCity\tHeart\t\n";
// Bytes that are not UTF-8 and no line end at the end: they must come back exactly.
const QByteArray kBooksRows = "Dune\tHerbert\t\xe9t\xe9\r\nEmma\tAusten";

QStringList filesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}
} // namespace

class TestUndo : public QObject {
    Q_OBJECT

    std::unique_ptr<ProgramSession> m_session;

    QAction* undoItem(QWidget* window) { return MenuBars::findItem(window, "EditUndo"); }

private slots:
    void init() {
        m_session = std::make_unique<ProgramSession>();
        m_session->data.writeFile("notaratopics.txt", kTopics);
        m_session->data.writeFile("Doctors.txt", kDoctorsRows);
        m_session->data.writeFile("Books.txt", kBooksRows);
        loadPrefs();
    }

    void cleanup() { m_session.reset(); }

    void undoOfARowDelete_data() {
        QTest::addColumn<QString>("findText"); // a find active while deleting
        QTest::newRow("all rows shown") << QString();
        QTest::newRow("under a find") << "road";
    }

    void undoOfARowDelete() {
        QFETCH(QString, findText);
        Window2* w = ProgramSession::openTopic(0);
        QVERIFY(w);
        QVERIFY(QTest::qWaitForWindowActive(w));
        QVERIFY(!undoItem(w)->isEnabled()); // nothing to undo yet
        if (!findText.isEmpty()) {
            MenuBars::findItem(w, "EditFind")->trigger();
            QTest::keyClicks(w->findBar()->field(), findText);
        }
        clickRow(w->LB1, w->model()->shownRow(1));
        QTest::keyClick(w->LB1, Qt::Key_Delete, Qt::ShiftModifier);
        QCOMPARE(m_session->data.readFile("Doctors.txt"),
                 QByteArray("Smith\t555 1234\tHigh Street 1\tTown\tEyes\t\n"
                            "Brown\t555 0000\tMill Lane 3\tCity\tHeart\t\n"));
        QVERIFY(undoItem(w)->isEnabled());

        QTest::keyClick(w->LB1, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(m_session->data.readFile("Doctors.txt"), kDoctorsRows);
        QCOMPARE(w->model()->rows().row(1),
                 (QStringList{"adams", "555 9876", "Low Road 2", "Village", "Teeth"}));
        QCOMPARE(w->model()->rowCount(), findText.isEmpty() ? 3 : 1);
        // Used up: the item is disabled and the key does nothing more.
        QVERIFY(!undoItem(w)->isEnabled());
        QTest::keyClick(w->LB1, Qt::Key_Z, Qt::ControlModifier);
        undoItem(w)->trigger();
        QCOMPARE(w->model()->rows().rowCount(), 3);
        QVERIFY(m_session->user.shown.isEmpty());
    }

    // Only the last delete is kept; another topic in the window has nothing to undo.
    void onlyTheLastDeleteOfThisTopic() {
        Window2* w = ProgramSession::openTopic(0);
        QVERIFY(w);
        for (int i = 0; i < 2; ++i) {
            clickRow(w->LB1, 0);
            m_session->user.answers = {true};
            click(w->MyDelete);
        }
        undoItem(w)->trigger();
        QCOMPARE(m_session->data.readFile("Doctors.txt"),
                 QByteArray("adams\t555 9876\tLow Road 2\tVillage\tTeeth\t\n"
                            "Brown\t555 0000\tMill Lane 3\tCity\tHeart\t\n"));
        QVERIFY(!undoItem(w)->isEnabled());

        clickRow(w->LB1, 0);
        m_session->user.answers = {true};
        click(w->MyDelete);
        QVERIFY(undoItem(w)->isEnabled());
        click(w->ShowTopics);
        QCOMPARE(ProgramSession::openTopic(1), w);
        QVERIFY(!undoItem(w)->isEnabled());
        undoItem(w)->trigger();
        QCOMPARE(w->model()->rowCount(), 2); // Books' rows, untouched
    }

    void undoOfATopicDelete_data() {
        QTest::addColumn<bool>("trash");
        QTest::newRow("to the trash") << true;
        QTest::newRow("no trash: to the Deleted folder") << false;
    }

    void undoOfATopicDelete() {
        QFETCH(bool, trash);
        if (!trash)
            m_session->user.trashFolder.clear();
        const QString trashFiles = m_session->user.trashFolder + "/files";
        const QString deleted = m_session->data.filePath("Deleted");
        Window1* w = ProgramSession::topicsWindow();
        QVERIFY(w);
        QVERIFY(QTest::qWaitForWindowActive(w));
        QVERIFY(!undoItem(w)->isEnabled());
        clickRow(w->LB1, 1);
        m_session->user.answers = {true};
        click(w->MyDelete);
        QVERIFY(!m_session->data.exists("Books.txt"));
        QCOMPARE(m_session->data.readFile("notaratopics.txt"),
                 QByteArray("Doctors\tName\tTelephone\tStreet\tCity\tSpeciality\t\n"
                            "Plants\tName\tLatin\tPlace\tWater\tLight\t\n"));
        QCOMPARE(filesIn(trash ? trashFiles : deleted), QStringList{"Books.txt"});
        QVERIFY(undoItem(w)->isEnabled());

        QTest::keyClick(w->LB1, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(m_session->data.readFile("notaratopics.txt"), kTopics);
        QCOMPARE(m_session->data.readFile("Books.txt"), kBooksRows);
        QCOMPARE(w->model()->row(1).first(), QStringLiteral("Books"));
        QCOMPARE(filesIn(trash ? trashFiles : deleted), QStringList());
        if (trash)
            QCOMPARE(filesIn(m_session->user.trashFolder + "/info"), QStringList());
        QVERIFY(!undoItem(w)->isEnabled());
        QVERIFY(m_session->user.messages().isEmpty());
    }

    // A topic deleted without a trash leaves its rows in "Deleted", which is never read: not as
    // a topic, not as the rows of a new topic of the same name, nor of a topic named Deleted.
    // An undo that would bring back a name in use again is refused and changes nothing.
    void deletedFolderIsNeverRead() {
        m_session->user.trashFolder.clear();
        Window1* w = ProgramSession::topicsWindow();
        QVERIFY(w);
        clickRow(w->LB1, 0);
        m_session->user.shift = true;
        click(w->MyDelete);
        m_session->user.shift = false;
        QVERIFY(QFileInfo(m_session->data.filePath("Deleted")).isDir());
        for (const char* name : {"doctors", "Deleted"}) {
            typeInto(w->TextField1, name);
            click(w->AddTopic);
        }
        w->LB1->setFocus(); // with a text field in focus, Undo would undo its typing
        undoItem(w)->trigger();
        QCOMPARE(m_session->user.messages(),
                 QStringList{"Sorry, the Topic Doctors cannot be brought back: a Topic of that "
                             "name exists now."});
        QCOMPARE(m_session->data.readFile("Deleted/Doctors.txt"), kDoctorsRows);

        doubleClickRow(w->LB1, 2);
        Window2* rows = Windows::existingWindow2();
        QVERIFY(rows);
        QCOMPARE(rows->windowTitle(), QStringLiteral("doctors"));
        QCOMPARE(rows->model()->rowCount(), 0);
        click(rows->ShowTopics);
        w = Windows::existingWindow1();
        QCOMPARE(w->model()->rowCount(), 4);
        rows = ProgramSession::openTopic(3);
        QCOMPARE(rows->windowTitle(), QStringLiteral("Deleted"));
        QCOMPARE(rows->model()->rowCount(), 0);
        QVERIFY(QFileInfo(m_session->data.filePath("Deleted")).isDir());
    }

    // Ctrl+Z in a text field undoes the typing there; Undo is enabled while a text field has the
    // focus, and otherwise only when there is a delete to undo.
    void undoFollowsTheFocus() {
        Window2* w = ProgramSession::openTopic(0);
        QVERIFY(w);
        QVERIFY(QTest::qWaitForWindowActive(w));
        clickRow(w->LB1, 2);
        m_session->user.shift = true;
        click(w->MyDelete);
        w->TextField2->setFocus();
        w->TextField2->insert("typed");
        QVERIFY(undoItem(w)->isEnabled());
        QTest::keyClick(w->TextField2, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(w->TextField2->text(), QString());
        QCOMPARE(w->model()->rowCount(), 2); // the row is still deleted
        w->FocusHere->setFocus();
        QVERIFY(undoItem(w)->isEnabled());
        QTest::keyClick(w->FocusHere, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(w->model()->rowCount(), 3);
        QCOMPARE(m_session->data.readFile("Doctors.txt"), kDoctorsRows);
        QVERIFY(!undoItem(w)->isEnabled());
        w->TextField1->setFocus();
        QVERIFY(undoItem(w)->isEnabled());
    }
};

QTEST_MAIN(TestUndo)
#include "tst_undo.moc"
