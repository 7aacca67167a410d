// Edit > Undo of the last delete in both main windows: the row or topic back at its place and
// saved, the topic's rows file back from the trash or the "Deleted" folder with the same bytes.
// In the Specific Topic window, Undo takes back an import as well: the imported rows go and the
// file is as it was before.
#include "platform/trash.h"
#include "prefs/directives.h"
#include "state/sharedstate.h"
#include "support/programsession.h"
#include "support/windowdriver.h"
#include "table/tablemodel.h"
#include "topic_rows/window2.h"
#include "topics/window1.h"
#include "widgets/findbar.h"
#include "widgets/listbox.h"
#include "widgets/menubars.h"
#include "windows/windows.h"

#include <memory>
#include <QDir>
#include <QHeaderView>
#include <QRegularExpression>
#include <QSaveFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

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
// A spreadsheet's rows for Doctors, and how the topic's file holds them once imported.
const QByteArray kImportCsv = "Name,Telephone,Street,City,Speciality\r\n"
                              "Green,555 1111,Road 9,Town,Lungs\r\n"
                              "\"White, Dr\",555 2222,Hill 4,Port,Skin\r\n";
const QByteArray kImportedRows = "Green\t555 1111\tRoad 9\tTown\tLungs\t\n"
                                 "White, Dr\t555 2222\tHill 4\tPort\tSkin\t\n";

QStringList filesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}
} // namespace

class TestUndo : public QObject {
    Q_OBJECT

    std::unique_ptr<ProgramSession> m_session;

    QAction* undoItem(QWidget* window) { return MenuBars::findItem(window, "EditUndo"); }
    // The items at the end of the Edit menu that name the step they take back or bring again.
    QAction* undoStepItem(QWidget* window) { return MenuBars::findItem(window, "EditUndoStep"); }
    QAction* redoStepItem(QWidget* window) { return MenuBars::findItem(window, "EditRedoStep"); }
    // An item's text as the menu shows it: without the "&" that marks its access key.
    static QString shown(const QAction* item) {
        return QString(item->text()).remove(QRegularExpression(QStringLiteral("&(?!&)")));
    }

    // File > Import Rows... of kImportCsv, the preview accepted as it comes.
    void importRows(Window2* w) {
        const QString path = m_session->data.configPath() + QStringLiteral("/doctors.csv");
        QSaveFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(kImportCsv) == kImportCsv.size() &&
                file.commit());
        m_session->user.fileAnswers = {path};
        MenuBars::findItem(w, "FileImportRows")->trigger();
    }

private slots:
    void init() {
        m_session = std::make_unique<ProgramSession>();
        m_session->data.writeFile("notaratopics.txt", kTopics);
        m_session->data.writeFile("Doctors.txt", kDoctorsRows);
        m_session->data.writeFile("Books.txt", kBooksRows);
        Windows::state().loadPrefs();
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
        QCOMPARE(m_session->savedFile("Doctors.txt"),
                 QByteArray("Smith\t555 1234\tHigh Street 1\tTown\tEyes\t\n"
                            "Brown\t555 0000\tMill Lane 3\tCity\tHeart\t\n"));
        QVERIFY(undoItem(w)->isEnabled());

        QTest::keyClick(w->LB1, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(m_session->savedFile("Doctors.txt"), kDoctorsRows);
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

    // Right after a change to the table, Ctrl+Z takes back the last step even where a field has
    // the focus (after Add Row the Name field has it), and the one before it on the next press;
    // once the user types into a field, Ctrl+Z undoes the typing again.
    void ctrlZRightAfterAChangeUndoesTheTable() {
        Window2* w = ProgramSession::openTopic(0);
        QVERIFY(w);
        QVERIFY(QTest::qWaitForWindowActive(w));
        clickRow(w->LB1, 1);
        QTest::keyClick(w->LB1, Qt::Key_Delete, Qt::ShiftModifier);
        typeInto(w->TextField1, "Jones");
        click(w->AddRow);
        QCOMPARE(QApplication::focusWidget(), w->TextField1);
        QTest::keyClick(w->TextField1, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(w->model()->rows().rowCount(), 2); // Jones goes again
        QCOMPARE(m_session->savedFile("Doctors.txt"),
                 QByteArray("Smith\t555 1234\tHigh Street 1\tTown\tEyes\t\n"
                            "Brown\t555 0000\tMill Lane 3\tCity\tHeart\t\n"));
        QTest::keyClick(w->TextField1, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(w->model()->rows().row(1),
                 (QStringList{"adams", "555 9876", "Low Road 2", "Village", "Teeth"}));
        QCOMPARE(m_session->savedFile("Doctors.txt"), kDoctorsRows);

        clickRow(w->LB1, 0);
        QTest::keyClick(w->LB1, Qt::Key_Delete, Qt::ShiftModifier);
        QTest::keyClicks(w->TextField2, "555");
        QTest::keyClick(w->TextField2, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(w->TextField2->text(), QString());
        QCOMPARE(w->model()->rows().rowCount(), 2); // the delete stays
        QVERIFY(m_session->user.shown.isEmpty());
    }

    void undoOfAnImport_data() {
        QTest::addColumn<QString>("findText"); // a find active while importing and undoing
        QTest::addColumn<int>("shownAfter");
        QTest::newRow("all rows shown") << QString() << 3;
        QTest::newRow("under a find that one imported row lacks") << "road" << 1;
    }

    // The imported rows are the ones that go, wherever a find shows them (all of them, also
    // those without its text), and the file is back byte for byte.
    void undoOfAnImport() {
        QFETCH(QString, findText);
        QFETCH(int, shownAfter);
        Window2* w = ProgramSession::openTopic(0);
        QVERIFY(w);
        if (!findText.isEmpty()) {
            MenuBars::findItem(w, "EditFind")->trigger();
            QTest::keyClicks(w->findBar()->field(), findText);
        }
        const TextRows before = w->model()->rows();
        importRows(w);
        QCOMPARE(m_session->savedFile("Doctors.txt"), kDoctorsRows + kImportedRows);
        QCOMPARE(w->model()->rowCount(), shownAfter + 2);
        QCOMPARE(w->model()->keptRowCount(), findText.isEmpty() ? 0 : 1);

        w->LB1->setFocus(); // with a text field in focus, Undo would undo its typing
        QVERIFY(undoItem(w)->isEnabled());
        undoItem(w)->trigger();
        QCOMPARE(m_session->savedFile("Doctors.txt"), kDoctorsRows);
        QCOMPARE(w->model()->rows().toFileBytes(), before.toFileBytes());
        QCOMPARE(w->model()->rowCount(), shownAfter);
        QCOMPARE(w->model()->keptRowCount(), 0);
        QVERIFY(!undoItem(w)->isEnabled());
        QVERIFY(m_session->user.shown.isEmpty());
    }

    void whatUndoTakesBackAroundAnImport_data() {
        QTest::addColumn<QString>("step");
        QTest::addColumn<bool>("beforeImport"); // the step comes before the import, not after
        // What the Edit menu names as the step Undo takes back; empty: nothing to undo.
        QTest::addColumn<QString>("undoText");
        // The rows after Undo, as the file holds them.
        QTest::addColumn<QByteArray>("rowsAfterUndo");

        const QByteArray others = "adams\t555 9876\tLow Road 2\tVillage\tTeeth\t\n"
                                  "Brown\t555 0000\tMill Lane 3\tCity\tHeart\t\n";
        const QByteArray imported = kDoctorsRows + kImportedRows;
        QTest::newRow("a delete before: the import goes, the delete stays")
            << "delete Smith" << true << "Undo Import Rows" << others;
        QTest::newRow("a delete after: the row comes back, the import stays")
            << "delete Smith" << false << "Undo Delete Row" << imported;
        QTest::newRow("a row added after: the added row goes")
            << "add Young" << false << "Undo Add Row" << imported;
        QTest::newRow("a find after: the import goes")
            << "find road" << false << "Undo Import Rows" << kDoctorsRows;
        QTest::newRow("an older row changed after: the change goes")
            << "update row 0" << false << "Undo Update Row" << imported;
        QTest::newRow("an imported row changed after: the change goes")
            << "update row 3" << false << "Undo Update Row" << imported;
        QTest::newRow("a sort after: the order before it comes back")
            << "sort" << false << "Undo Sort by Name" << imported;
        const QByteArray theirs = imported + "Zed\t\t\t\t\t\n";
        QTest::newRow("a change by another program after: the history is gone")
            << "other program" << false << QString() << theirs;
    }

    // Undo takes back whichever step came last, and Redo brings it again; both are saved like
    // every change.
    void whatUndoTakesBackAroundAnImport() {
        QFETCH(QString, step);
        QFETCH(bool, beforeImport);
        QFETCH(QString, undoText);
        QFETCH(QByteArray, rowsAfterUndo);
        Window2* w = ProgramSession::openTopic(0);
        QVERIFY(w);
        ScriptedPlatform& user = m_session->user;
        const auto takeStep = [&] {
            if (step == u"delete Smith") {
                clickRow(w->LB1, 0);
                user.answers = {true};
                click(w->MyDelete);
            } else if (step == u"find road") {
                MenuBars::findItem(w, "EditFind")->trigger();
                QTest::keyClicks(w->findBar()->field(), "road");
                QTRY_COMPARE(w->model()->rowCount(), 2);
            } else if (step == u"add Young") {
                typeInto(w->TextField1, "Young");
                click(w->AddRow);
            } else if (step.startsWith(u"update row ")) {
                clickRow(w->LB1, step.last(1).toInt());
                typeInto(w->TextField5, "Changed");
                user.answers = {true};
                click(w->MyUpdate);
            } else if (step == u"sort") {
                QHeaderView* heading = w->LB1->horizontalHeader();
                QTest::mouseClick(heading->viewport(), Qt::LeftButton, {},
                                  {heading->sectionViewportPosition(0) + 5, heading->height() / 2});
                QCOMPARE(w->model()->row(0).first(), QStringLiteral("adams"));
            } else if (step == u"other program") {
                // Another program writes the file after the window has saved its rows.
                QTRY_VERIFY(ProgramSession::allSaved());
                QSaveFile file(m_session->data.filePath("Doctors.txt"));
                QVERIFY(file.open(QIODevice::WriteOnly));
                file.write(kDoctorsRows + kImportedRows + "Zed\t\t\t\t\t\n");
                QVERIFY(file.commit());
                QTRY_COMPARE(w->model()->rowCount(), 6);
            }
        };
        if (beforeImport)
            takeStep();
        importRows(w);
        if (!beforeImport)
            takeStep();
        if (QTest::currentTestFailed())
            return;

        w->LB1->setFocus();
        const bool undoable = !undoText.isEmpty();
        QCOMPARE(undoItem(w)->isEnabled(), undoable);
        QCOMPARE(undoStepItem(w)->isEnabled(), undoable);
        if (undoable)
            QCOMPARE(shown(undoStepItem(w)), undoText);
        const QByteArray fileBefore = m_session->savedFile("Doctors.txt");
        undoItem(w)->trigger();
        QCOMPARE(w->model()->rows().toFileBytes(), rowsAfterUndo);
        QCOMPARE(m_session->savedFile("Doctors.txt"), rowsAfterUndo);
        QCOMPARE(redoStepItem(w)->isEnabled(), undoable);
        if (undoable) {
            QCOMPARE(shown(redoStepItem(w)), QString(undoText).replace(0, 4, "Redo"));
            redoStepItem(w)->trigger();
            QCOMPARE(m_session->savedFile("Doctors.txt"), fileBefore);
            QCOMPARE(w->model()->rows().toFileBytes(), fileBefore);
        }
        QVERIFY(user.messages().isEmpty());
    }

    // Undo goes back one step at a time; another topic in the window has nothing to undo.
    void theHistoryBelongsToTheTopic() {
        Window2* w = ProgramSession::openTopic(0);
        QVERIFY(w);
        for (int i = 0; i < 2; ++i) {
            clickRow(w->LB1, 0);
            m_session->user.answers = {true};
            click(w->MyDelete);
        }
        undoItem(w)->trigger();
        QCOMPARE(m_session->savedFile("Doctors.txt"),
                 QByteArray("adams\t555 9876\tLow Road 2\tVillage\tTeeth\t\n"
                            "Brown\t555 0000\tMill Lane 3\tCity\tHeart\t\n"));
        QVERIFY(undoItem(w)->isEnabled()); // the first delete is still there to take back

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
        QCOMPARE(m_session->savedFile("notaratopics.txt"),
                 QByteArray("Doctors\tName\tTelephone\tStreet\tCity\tSpeciality\t\n"
                            "Plants\tName\tLatin\tPlace\tWater\tLight\t\n"));
        QCOMPARE(filesIn(trash ? trashFiles : deleted), QStringList{"Books.txt"});
        QVERIFY(undoItem(w)->isEnabled());

        QTest::keyClick(w->LB1, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(m_session->savedFile("notaratopics.txt"), kTopics);
        QCOMPARE(m_session->savedFile("Books.txt"), kBooksRows);
        QCOMPARE(w->model()->row(1).first(), QStringLiteral("Books"));
        QCOMPARE(filesIn(trash ? trashFiles : deleted), QStringList());
        if (trash)
            QCOMPARE(filesIn(m_session->user.trashFolder + "/info"), QStringList());
        QVERIFY(!undoItem(w)->isEnabled());
        QVERIFY(m_session->user.messages().isEmpty());
    }

    // A delete whose topics file cannot be saved leaves the topic's rows where they are: the
    // file still lists the topic, so its rows must not be in the trash. The list keeps the delete,
    // to be saved like any change, and Undo brings the topic back with the rows still there.
    void aDeleteThatCannotBeSavedLeavesTheRows() {
        const QString trashFiles = m_session->user.trashFolder + "/files";
        Window1* w = ProgramSession::topicsWindow();
        QVERIFY(w);
        // The topics file's place is taken by a folder: no save can replace it.
        const QString topicsPath = m_session->data.filePath("notaratopics.txt");
        QVERIFY(QFile::remove(topicsPath) && QDir().mkdir(topicsPath));
        clickRow(w->LB1, 1);
        m_session->user.answers = {true};
        click(w->MyDelete);
        QCOMPARE(w->model()->rowCount(), 2);
        QCOMPARE(m_session->data.readFile("Books.txt"), kBooksRows);
        QCOMPARE(filesIn(trashFiles), QStringList());
        QVERIFY(!m_session->user.messages().isEmpty());
        QVERIFY(m_session->user.messages().first().startsWith(
            "The list of Topics could not be saved to"));

        m_session->user.clear();
        w->LB1->setFocus();
        undoItem(w)->trigger();
        QCOMPARE(w->model()->rowCount(), 3);
        QCOMPARE(w->model()->rows().row(1).first(), QStringLiteral("Books"));
        QCOMPARE(m_session->data.readFile("Books.txt"), kBooksRows);
        QVERIFY(QDir().rmdir(topicsPath));
    }

    // The desktop's own trash, through Qt, in a private data home: the rows file lands in its
    // "files" folder with an info entry that names where it came from, and Undo brings it back
    // byte for byte and takes the entry away.
    void undoOfATopicDeleteFromTheRealTrash() {
        QTemporaryDir home;
        QVERIFY(home.isValid());
        const QByteArray oldHome = qgetenv("HOME");
        const QByteArray oldDataHome = qgetenv("XDG_DATA_HOME");
        const bool hadDataHome = qEnvironmentVariableIsSet("XDG_DATA_HOME");
        const auto restore = qScopeGuard([&] {
            Trash::setCurrent(&m_session->user);
            qputenv("HOME", oldHome);
            if (hadDataHome)
                qputenv("XDG_DATA_HOME", oldDataHome);
            else
                qunsetenv("XDG_DATA_HOME");
        });
        // A home of its own keeps Qt from choosing a trash at the top of another file system.
        qputenv("HOME", QFile::encodeName(home.path()));
        qputenv("XDG_DATA_HOME", QFile::encodeName(home.filePath("data")));
        QVERIFY(QDir().mkpath(home.filePath("data")));
        Trash::setCurrent(nullptr);
        const QString trash = home.filePath("data/Trash");

        Window1* w = ProgramSession::topicsWindow();
        QVERIFY(w);
        clickRow(w->LB1, 1);
        m_session->user.answers = {true};
        click(w->MyDelete);
        QVERIFY(!m_session->data.exists("Books.txt"));
        QCOMPARE(filesIn(trash + "/files"), QStringList{"Books.txt"});
        QFile trashed(trash + "/files/Books.txt");
        QVERIFY(trashed.open(QIODevice::ReadOnly));
        QCOMPARE(trashed.readAll(), kBooksRows);
        trashed.close();
        QCOMPARE(filesIn(trash + "/info"), QStringList{"Books.txt.trashinfo"});
        QFile info(trash + "/info/Books.txt.trashinfo");
        QVERIFY(info.open(QIODevice::ReadOnly));
        const QByteArray entry = info.readAll();
        info.close();
        QVERIFY2(entry.startsWith("[Trash Info]\n"), entry.constData());
        // The entry names where the file was (percent-encoded by the standard; Qt versions
        // differ in whether they encode).
        QVERIFY2(QUrl::fromPercentEncoding(entry).contains(
                     "Path=" + m_session->data.filePath("Books.txt") + "\n"),
                 entry.constData());
        QVERIFY2(entry.contains("DeletionDate="), entry.constData());

        w->LB1->setFocus();
        undoItem(w)->trigger();
        QCOMPARE(m_session->savedFile("notaratopics.txt"), kTopics);
        QCOMPARE(m_session->savedFile("Books.txt"), kBooksRows);
        QCOMPARE(filesIn(trash + "/files"), QStringList());
        QCOMPARE(filesIn(trash + "/info"), QStringList());
        QVERIFY(m_session->user.messages().isEmpty());
    }

    // A topic deleted without a trash leaves its rows in "Deleted", which is never read: not as
    // a topic, not as the rows of a new topic of the same name, nor of a topic named Deleted.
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
        QVERIFY(m_session->user.messages().isEmpty());
        QCOMPARE(m_session->savedFile("Deleted/Doctors.txt"), kDoctorsRows);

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
        QCOMPARE(m_session->savedFile("Doctors.txt"), kDoctorsRows);
        QVERIFY(!undoItem(w)->isEnabled());
        w->TextField1->setFocus();
        QVERIFY(undoItem(w)->isEnabled());
    }
};

QTEST_MAIN(TestUndo)
#include "tst_undo.moc"
