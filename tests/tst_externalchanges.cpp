// Other programs change the data files while a window shows them: a text editor, a script that
// appends rows, a sync tool that replaces the file. Through the real windows and real files,
// whatever either side wrote is still on the disk afterwards, in the file or in "Conflicts".
#include "app/app.h"
#include "files/datafolder.h"
#include "files/watchedfile.h"
#include "prefs/directives.h"
#include "state/sharedstate.h"
#include "support/programsession.h"
#include "table/tablemodel.h"
#include "table/textrows.h"
#include "topic_rows/window2.h"
#include "topics/window1.h"
#include "widgets/limitedtextarea.h"
#include "widgets/listwindow.h"
#include "windows/windows.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QSignalSpy>
#include <QTest>

using namespace WindowDriver;
using Rows = QList<QStringList>;

namespace {
const QByteArray kTopics = "Doctors\tName\tTelephone\tStreet\tCity\tSpeciality\t\n"
                           "Books\tTitle\tAuthor\tPublisher\tYear\tShelf\t\n";
const QByteArray kDoctorsRows = "Smith\t555 1234\tHigh Street 1\tTown\tEyes\t\n"
                                "adams\t555 9876\tLow Road 2\tVillage\tTeeth\t\n"
                                "Brown\t555 0000\tMill Lane 3\tCity\tHeart\t\n";
const QDateTime kNow(QDate(2024, 6, 7), QTime(14, 3, 22));

// One of the two files a window keeps, and what each side writes to it.
struct Side {
    QString file;
    QByteArray original;
    QByteArray ours;         // the original and the row the window adds
    QByteArray appended;     // the original and the row another program appends
    QByteArray sameSizeEdit; // one name changed, not one byte more or less
    // What another program leaves that is not rows of this format, so that it cannot be merged:
    QByteArray plainAppended; // a line without a TAB appended
    QByteArray plainEdit;     // the first line's TABs turned into spaces, in place
};

QByteArray firstLineWithoutTabs(QByteArray bytes) {
    for (qsizetype i = 0; i < bytes.size() && bytes[i] != '\n'; ++i) {
        if (bytes[i] == '\t')
            bytes[i] = ' ';
    }
    return bytes;
}

Side sideOf(const QString& list) {
    if (list == u"topics")
        return {QStringLiteral("notaratopics.txt"),
                kTopics,
                kTopics + "Cars\t\t\t\t\t\t\n",
                kTopics + "Boats\tLength\tBeam\t\t\t\t\n",
                QByteArray(kTopics).replace("Books", "Boxes"),
                kTopics + "Boats with a length\n",
                firstLineWithoutTabs(kTopics)};
    return {QStringLiteral("Doctors.txt"),
            kDoctorsRows,
            kDoctorsRows + "Jones\t\t\t\t\t\n",
            kDoctorsRows + "Green\t555 4321\tQuay 7\tHarbour\tSkin\t\n",
            QByteArray(kDoctorsRows).replace("Smith", "Smyth"),
            kDoctorsRows + "Green, 555 4321\n",
            firstLineWithoutTabs(kDoctorsRows)};
}

Rows rowsOf(const QByteArray& bytes, int columns) {
    TextRows rows(columns);
    rows.loadFileBytes(bytes);
    Rows result;
    for (qsizetype r = 0; r < rows.rowCount(); ++r)
        result.append(rows.row(r));
    return result;
}

Rows rowsOf(const TableModel* model) {
    Rows result;
    for (int r = 0; r < model->rowCount(); ++r)
        result.append(model->row(r));
    return result;
}

bool replaceAtomically(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

bool writeInPlace(const QString& path, const QByteArray& bytes, QIODevice::OpenMode mode) {
    QFile file(path);
    return file.open(mode) && file.write(bytes) == bytes.size();
}
} // namespace

class TestExternalChanges : public QObject {
    Q_OBJECT

    std::unique_ptr<ProgramSession> m_session;

    TestDataFolder& data() { return m_session->data; }
    ScriptedPlatform& user() { return m_session->user; }

    // The files set aside in "Conflicts", by name.
    QMap<QString, QByteArray> conflictFiles() {
        QMap<QString, QByteArray> files;
        const QDir folder(DataFolder::conflictsFolderPath());
        for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden))
            files.insert(name, data().readFile(QStringLiteral("Conflicts/") + name));
        return files;
    }

    // What the other program does to the file; the bytes it leaves there.
    QByteArray otherSideActs(const QString& other, const Side& side) {
        const QString path = data().filePath(side.file);
        if (other == u"append") {
            if (!writeInPlace(path, side.appended.mid(side.original.size()), QIODevice::Append))
                qFatal("could not append");
            return side.appended;
        }
        if (other == u"edit in place") {
            if (!writeInPlace(path, side.sameSizeEdit, QIODevice::ReadWrite))
                qFatal("could not edit");
            return side.sameSizeEdit;
        }
        if (other == u"replace atomically") {
            if (!replaceAtomically(path, side.sameSizeEdit))
                qFatal("could not replace");
            return side.sameSizeEdit;
        }
        if (other == u"append a plain line") {
            if (!writeInPlace(path, side.plainAppended.mid(side.original.size()),
                              QIODevice::Append))
                qFatal("could not append");
            return side.plainAppended;
        }
        if (other == u"edit in place, not rows") {
            if (!writeInPlace(path, side.plainEdit, QIODevice::ReadWrite))
                qFatal("could not edit");
            return side.plainEdit;
        }
        if (other == u"replace atomically, not rows") {
            if (!replaceAtomically(path, side.plainEdit))
                qFatal("could not replace");
            return side.plainEdit;
        }
        if (other == u"delete") {
            if (!QFile::remove(path))
                qFatal("could not delete");
            return {};
        }
        return side.original;
    }

    // The save point of the window (Topics, or Use on the first topic), or a termination signal.
    static void takeRoad(const QString& road, const QString& list) {
        if (road == u"signal")
            App::quitUnattended(0);
        else if (list == u"rows")
            click(Windows::existingWindow2()->ShowTopics);
        else {
            clickRow(Windows::existingWindow1()->LB1, 0);
            click(Windows::existingWindow1()->UseTopic);
        }
    }

private slots:
    void init() {
        m_session = std::make_unique<ProgramSession>();
        data().writeFile(QStringLiteral("notaratopics.txt"), kTopics);
        data().writeFile(QStringLiteral("Doctors.txt"), kDoctorsRows);
        user().fixedNow = kNow;
        Windows::state().loadPrefs();
    }

    void cleanup() { m_session.reset(); }

    // Each side changes the file or leaves it; afterwards both versions' bytes are on the disk:
    // in the file (both merged into it, where both are rows), or in "Conflicts" under the file's
    // name and the time.
    void bothVersionsSurvive_data() {
        QTest::addColumn<QString>("list");       // "rows" (Specific Topic) or "topics"
        QTest::addColumn<QString>("other");      // what another program does to the file
        QTest::addColumn<bool>("windowChanges"); // the window adds a row first
        QTest::addColumn<QString>("road");       // "save point" or "signal"
        QTest::addColumn<QString>("answer");     // to the question, when it is asked
        // "original", "ours", "theirs", "merged", or "theirs, as rows" (as the window saves
        // what it shows of theirs)
        QTest::addColumn<QString>("fileHolds");
        QTest::addColumn<QString>("setAside"); // "nothing", "ours" or "theirs"
        for (const char* list : {"rows", "topics"}) {
            const auto row = [list](const char* name) -> QTestData& {
                return QTest::addRow("%s: %s", list, name) << QString::fromLatin1(list);
            };
            row("other appends, window unchanged") << "append" << false << "save point"
                                                   << ""
                                                   << "theirs"
                                                   << "nothing";
            row("other edits in place, window unchanged")
                << "edit in place" << false << "save point"
                << ""
                << "theirs"
                << "nothing";
            row("other replaces atomically, window unchanged")
                << "replace atomically" << false << "save point"
                << ""
                << "theirs"
                << "nothing";
            row("other deletes, window unchanged") << "delete" << false << "save point"
                                                   << ""
                                                   << "original"
                                                   << "nothing";
            row("window changes, other unchanged") << "nothing" << true << "save point"
                                                   << ""
                                                   << "ours"
                                                   << "nothing";
            row("both: other appends, merged") << "append" << true << "save point"
                                               << ""
                                               << "merged"
                                               << "nothing";
            row("both: other edits in place, merged") << "edit in place" << true << "save point"
                                                      << ""
                                                      << "merged"
                                                      << "nothing";
            row("both: other replaces atomically, merged")
                << "replace atomically" << true << "save point"
                << ""
                << "merged"
                << "nothing";
            row("both: other appends a plain line, Keep Both")
                << "append a plain line" << true << "save point"
                << "Keep Both"
                << "ours"
                << "theirs";
            row("both: other replaces atomically, not rows, Use the Other Version")
                << "replace atomically, not rows" << true << "save point"
                << "Use the Other Version"
                << "theirs, as rows"
                << "ours";
            row("both: other edits in place, not rows, Cancel, then Keep Both")
                << "edit in place, not rows" << true << "save point"
                << "Cancel"
                << "ours"
                << "theirs";
            row("both: other deletes") << "delete" << true << "save point"
                                       << ""
                                       << "ours"
                                       << "nothing";
            row("both, then a signal: other appends a plain line")
                << "append a plain line" << true << "signal"
                << ""
                << "ours"
                << "theirs";
            row("both, then a signal: other appends") << "append" << true << "signal"
                                                      << ""
                                                      << "merged"
                                                      << "nothing";
        }
    }

    void bothVersionsSurvive() {
        QFETCH(QString, list);
        QFETCH(QString, other);
        QFETCH(bool, windowChanges);
        QFETCH(QString, road);
        QFETCH(QString, answer);
        QFETCH(QString, fileHolds);
        QFETCH(QString, setAside);
        const Side side = sideOf(list);
        const int columns = list == u"rows" ? 5 : 6;
        const QString path = data().filePath(side.file);

        TableModel* shown = nullptr;
        QWidget* window = nullptr;
        std::function<void()> changeInWindow;
        if (list == u"rows") {
            Window2* rows = ProgramSession::openTopic(0);
            QVERIFY(rows);
            window = rows;
            shown = rows->model();
            changeInWindow = [rows] {
                typeInto(rows->TextField1, "Jones");
                click(rows->AddRow);
            };
        } else {
            Window1* topics = ProgramSession::topicsWindow();
            QVERIFY(topics);
            window = topics;
            shown = topics->model();
            changeInWindow = [topics] {
                typeInto(topics->TextField1, "Cars");
                click(topics->AddTopic);
            };
        }
        const QByteArray mine = windowChanges ? side.ours : side.original;
        auto* watched = window->findChild<WatchedFile*>();
        QVERIFY(watched);
        QSignalSpy noticed(watched, &WatchedFile::touched);
        // A question may come as soon as the window saves its change: the answer is ready.
        user().versionAnswers = {answer == u"Cancel" ? UserAnswers::Version::Cancel
                                 : answer == u"Use the Other Version"
                                     ? UserAnswers::Version::UseOther
                                     : UserAnswers::Version::KeepBoth};

        // The other program acts, and the window changes its list right after, before it has
        // heard of the other change or saved its own: both have changed the file.
        const QByteArray theirs = otherSideActs(other, side);
        if (windowChanges)
            changeInWindow();
        const bool reloads = !windowChanges && !theirs.isEmpty() && theirs != side.original;
        if (reloads) {
            // Shown at once, without a question.
            QTRY_COMPARE(rowsOf(shown), rowsOf(theirs, columns));
        } else if (!windowChanges && other != u"nothing") {
            // The window hears of the change and leaves its list alone.
            QTRY_VERIFY(!noticed.isEmpty());
            QCOMPARE(rowsOf(shown), rowsOf(mine, columns));
        }
        if (!windowChanges || road == u"signal")
            QVERIFY(user().shown.isEmpty());

        const QString name = QFileInfo(side.file).completeBaseName();
        const QString asideName = name + QStringLiteral(" 2024-06-07 14.03.22.txt");
        // One question for the save that meets both changes.
        int questionsAsked = answer.isEmpty() ? 0 : 1;
        if (answer == u"Cancel") {
            ++questionsAsked;
            // The window's own save asks: nothing is saved now, and the window keeps its list.
            QTRY_COMPARE(user().versionQuestions().size(), 1);
            QCOMPARE(data().readFile(side.file), theirs);
            QVERIFY(conflictFiles().isEmpty());
            QCOMPARE(rowsOf(shown), rowsOf(mine, columns));
            // The next save point asks again.
            user().versionAnswers = {UserAnswers::Version::KeepBoth};
        } else if (windowChanges && road != u"signal") {
            // The window saves its change by itself, asking where both changed the file.
            QTRY_VERIFY(ProgramSession::allSaved());
        }
        // A merge is said in passing, in the title: no box to close.
        QCOMPARE(window->windowTitle().endsWith(
                     QStringLiteral("Rows changed by another program were merged")),
                 fileHolds == u"merged" && road != u"signal");
        takeRoad(road, list);

        // Merged: the window's order, the other program's new rows after the row they followed.
        const QByteArray merged = other == u"append" ? mine + theirs.mid(side.original.size())
                                                     : theirs + mine.mid(side.original.size());
        QMap<QString, QByteArray> versions{{QStringLiteral("original"), side.original},
                                           {QStringLiteral("ours"), mine},
                                           {QStringLiteral("theirs"), theirs},
                                           {QStringLiteral("merged"), merged}};
        TextRows theirRows(columns);
        theirRows.loadFileBytes(theirs);
        versions.insert(QStringLiteral("theirs, as rows"), theirRows.toFileBytes());
        QCOMPARE(data().readFile(side.file), versions[fileHolds]);
        if (setAside == u"nothing")
            QVERIFY(conflictFiles().isEmpty());
        else
            QCOMPARE(conflictFiles(), (QMap<QString, QByteArray>{{asideName, versions[setAside]}}));

        const QStringList questions = user().versionQuestions();
        QCOMPARE(questions.size(), questionsAsked);
        for (const QString& question : questions)
            QVERIFY2(question.contains(QLatin1Char('"') + path + QLatin1Char('"')),
                     qPrintable(question));
        const QString what = list == u"rows" ? QStringLiteral("the rows of Doctors")
                                             : QStringLiteral("the list of Topics");
        QCOMPARE(user().messages(),
                 other == u"delete"
                     ? QStringList{QStringLiteral("Another program has removed or renamed "
                                                  "\"%1\".  Notara 2 has saved %2 to it again.")
                                       .arg(path, what)}
                     : QStringList());
        if (road == u"signal")
            QVERIFY(App::isQuitting() && !Windows::existingWindow1() &&
                    !Windows::existingWindow2());
    }

    // On a network share no change notice may come: a window that becomes active looks at its
    // file at once and shows the other machine's rows (merged with its own, where it has some),
    // without waiting for a notice or a save.
    void readOnActivation_data() {
        QTest::addColumn<QString>("list");
        QTest::newRow("rows") << "rows";
        QTest::newRow("topics") << "topics";
    }

    void readOnActivation() {
        QFETCH(QString, list);
        const Side side = sideOf(list);
        const int columns = list == u"rows" ? 5 : 6;
        Window2* rows = list == u"rows" ? ProgramSession::openTopic(0) : nullptr;
        Window1* topics = ProgramSession::topicsWindow();
        QVERIFY(topics);
        ListWindow* window = rows ? static_cast<ListWindow*>(rows) : topics;
        QWidget elsewhere;
        elsewhere.show();
        QApplication::setActiveWindow(&elsewhere);
        QVERIFY(!window->isActiveWindow());

        // The other machine's version arrives; before any notice can be heard, the window
        // becomes active.
        QVERIFY(replaceAtomically(data().filePath(side.file), side.appended));
        QApplication::setActiveWindow(window);
        QCOMPARE(rowsOf(window->model()), rowsOf(side.appended, columns));
        QCOMPARE(data().readFile(side.file), side.appended);
        QVERIFY(user().shown.isEmpty());
    }

    // A change from outside shows in the list while the user is at work in it: the selected row
    // stays selected where it still is, the list does not jump, and the fields keep what the
    // user typed.
    void reloadKeepsThePlace_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("selectedAfter"); // -1: the row has gone, nothing is selected
        QTest::newRow("a row appended") << "append" << 150;
        QTest::newRow("a row inserted above") << "insert at the top" << 151;
        QTest::newRow("the selected row removed") << "remove the selected row" << -1;
    }

    void reloadKeepsThePlace() {
        QFETCH(QString, change);
        QFETCH(int, selectedAfter);
        QByteArray rows;
        for (int i = 0; i < 300; ++i)
            rows += "Name " + QByteArray::number(i) + "\t555 " + QByteArray::number(i) +
                    "\tStreet\tTown\tNote\t\n";
        data().writeFile(QStringLiteral("Doctors.txt"), rows);
        Window2* window = ProgramSession::openTopic(0);
        QVERIFY(window);
        clickRow(window->LB1, 150);
        QCOMPARE(window->TextField1->text(), QStringLiteral("Name 150"));
        typeInto(window->TextField2, "typed");
        const int scroll = window->LB1->scrollPosition();
        QVERIFY(scroll > 0);

        QList<QByteArray> lines = rows.split('\n');
        lines.removeLast();
        if (change == u"append")
            lines.append("Added\t\t\t\t\t");
        else if (change == u"insert at the top")
            lines.prepend("Added\t\t\t\t\t");
        else
            lines.removeAt(150);
        QVERIFY(replaceAtomically(data().filePath(QStringLiteral("Doctors.txt")),
                                  lines.join('\n') + '\n'));

        QTRY_COMPARE(window->model()->rowCount(), int(lines.size()));
        QCOMPARE(window->LB1->selectedRow(), selectedAfter);
        QCOMPARE(window->LB1->scrollPosition(), scroll);
        QCOMPARE(window->TextField1->text(), QStringLiteral("Name 150"));
        QCOMPARE(window->TextField2->text(), QStringLiteral("typed"));
        QVERIFY(user().shown.isEmpty());
    }

    // The window positions are the program's own: what another program wrote there gives way,
    // without a question.
    void ourWindowPositionsWin() {
        Window1* topics = ProgramSession::topicsWindow();
        QVERIFY(topics);
        const QByteArray ours =
            "#Window1Position 150,150,712,280\n#Window2Position 150,150,990,400\n";
        const QString prefs = QStringLiteral("notara2.txt");
        // The Topics window watches the data folder: once it has heard of the file saved there
        // and its pause for quiet has ended, it has done all it does about the change.
        auto* watched = topics->findChild<WatchedFile*>();
        QVERIFY(watched);
        QSignalSpy noticed(watched, &WatchedFile::touched);
        QVERIFY(replaceAtomically(data().filePath(prefs),
                                  "#Window1Position 10,20,712,300\n' edited by hand\n"));
        QTRY_VERIFY(!noticed.isEmpty() && !watched->settling());
        QVERIFY(user().shown.isEmpty());
        click(topics->MyQuit);
        QVERIFY(App::isQuitting());
        QCOMPARE(data().readFile(prefs), ours);
        QVERIFY(user().shown.isEmpty());
    }

    // What is set aside in "Conflicts" never comes back as data, not even for a topic named
    // after the folder.
    void conflictsAreNeverReadAsData() {
        QVERIFY(QDir().mkpath(data().filePath(QStringLiteral("Conflicts"))));
        data().writeFile(QStringLiteral("notaratopics.txt"),
                         kTopics + "Conflicts\tA\tB\tC\tD\tE\t\n");
        data().writeFile(QStringLiteral("Conflicts/notaratopics 2024-06-07 14.03.22.txt"),
                         "Ghost\t\t\t\t\t\t\n");
        data().writeFile(QStringLiteral("Conflicts/Doctors 2024-06-07 14.03.22.txt"),
                         "Ghost\t\t\t\t\t\n");
        Window1* topics = ProgramSession::topicsWindow();
        QVERIFY(topics);
        QCOMPARE(rowsOf(topics->model()), rowsOf(kTopics + "Conflicts\tA\tB\tC\tD\tE\t\n", 6));
        Window2* rows = ProgramSession::openTopic(2);
        QVERIFY(rows);
        QCOMPARE(rows->model()->rowCount(), 0);
        typeInto(rows->TextField1, "Real");
        click(rows->AddRow);
        click(rows->ShowTopics);
        QCOMPARE(data().readFile(QStringLiteral("Conflicts.txt")), QByteArray("Real\t\t\t\t\t\n"));
        QVERIFY(QFileInfo(DataFolder::conflictsFolderPath()).isDir());
        QCOMPARE(ProgramSession::openTopic(0)->model()->rowCount(), 3);
        QVERIFY(user().shown.isEmpty());
    }
};

QTEST_MAIN(TestExternalChanges)
#include "tst_externalchanges.moc"
