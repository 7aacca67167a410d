// The copies sync tools leave beside a data file when it was changed in two places at once: they
// are recognised by their names, offered for a merge when the list opens or when one appears,
// merged without losing a row of either, and then kept in "Conflicts"; never read as a topic.
#include "files/conflictcopies.h"
#include "files/datafolder.h"
#include "state/sharedstate.h"
#include "support/programsession.h"
#include "table/tablemodel.h"
#include "topic_rows/window2.h"
#include "topics/window1.h"
#include "windows/windows.h"

#include <QDir>
#include <QTest>

using namespace WindowDriver;

namespace {
const QByteArray kTopics = "Doctors\tName\tTelephone\tStreet\tCity\tSpeciality\t\n"
                           "Books\tTitle\tAuthor\tPublisher\tYear\tShelf\t\n";
const QByteArray kDoctorsRows = "Smith\t555 1234\tHigh Street 1\tTown\tEyes\t\n"
                                "adams\t555 9876\tLow Road 2\tVillage\tTeeth\t\n";
const QDateTime kNow(QDate(2026, 12, 13), QTime(10, 11, 12));
} // namespace

class TestConflictCopies : public QObject {
    Q_OBJECT

    std::unique_ptr<ProgramSession> m_session;

    TestDataFolder& data() { return m_session->data; }
    ScriptedPlatform& user() { return m_session->user; }

    QStringList conflictFiles() const {
        return QDir(DataFolder::conflictsFolderPath()).entryList(QDir::Files);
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

    void names_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("original");
        QTest::addColumn<bool>("copy");
        QTest::addColumn<bool>("wellKnownForm"); // no topic may be named so
        QTest::newRow("sync-conflict") << "Doctors.sync-conflict-20261213-101010-ABCDEFG.txt"
                                       << "Doctors.txt" << true << true;
        QTest::newRow("conflicted copy") << "Doctors (conflicted copy 2026-12-13).txt"
                                         << "Doctors.txt" << true << true;
        QTest::newRow("someone's conflicted copy")
            << "Doctors (Jane's conflicted copy 2026-12-13).txt"
            << "Doctors.txt" << true << true;
        QTest::newRow("any conflict after a dot") << "Doctors.laptop-Conflict-2.txt"
                                                  << "Doctors.txt" << true << false;
        QTest::newRow("letter case ignored") << "DOCTORS (CONFLICTED COPY 2026-12-13).TXT"
                                             << "Doctors.txt" << true << true;
        QTest::newRow("the topics file") << "notaratopics (conflicted copy 2026-12-13).txt"
                                         << "notaratopics.txt" << true << true;
        QTest::newRow("a name with dots") << "Dr. Who.sync-conflict-1.txt"
                                          << "Dr. Who.txt" << true << true;
        QTest::newRow("the file itself") << "Doctors.txt"
                                         << "Doctors.txt" << false << false;
        QTest::newRow("another topic") << "Doctors 2.txt"
                                       << "Doctors.txt" << false << false;
        QTest::newRow("no dot before conflict") << "Doctorsconflict.txt"
                                                << "Doctors.txt" << false << false;
        QTest::newRow("a copy of another file") << "Dentists (conflicted copy 2026-12-13).txt"
                                                << "Doctors.txt" << false << true;
        QTest::newRow("not a text file") << "Doctors (conflicted copy 2026-12-13).csv"
                                         << "Doctors.txt" << false << false;
        QTest::newRow("a topic with a dot of its own") << "Mr. Conflict.txt"
                                                       << "Mr.txt" << true << false;
    }

    void names() {
        QFETCH(QString, file);
        QFETCH(QString, original);
        QFETCH(bool, copy);
        QFETCH(bool, wellKnownForm);
        QCOMPARE(ConflictCopies::isCopyOf(file, original), copy);
        QCOMPARE(ConflictCopies::isCopy(file), wellKnownForm);
        // Such a name is never a topic's, so that no copy is ever read as a topic's rows.
        const QString topic = file.chopped(4);
        if (file.endsWith(QStringLiteral(".txt"), Qt::CaseInsensitive))
            QCOMPARE(DataFolder::topicNameProblem(topic).isEmpty(), !wellKnownForm);
        // Found in the folder beside the file.
        data().writeFile(file, "x\t\n");
        const QStringList found = ConflictCopies::copiesOf(data().filePath(original));
        QCOMPARE(found.contains(data().filePath(file)), copy && file != original);
    }

    // A copy found when the list opens: Merge keeps rows found in both once, adds every other
    // row of the copy, and moves the copy to "Conflicts"; Not Now leaves everything as it was
    // and asks again at the next opening.
    void offeredWhenTheListOpens_data() {
        QTest::addColumn<QString>("list"); // "rows" or "topics"
        QTest::addColumn<QString>("copyName");
        QTest::addColumn<QByteArray>("copy");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QByteArray>("expected");
        const QByteArray rowsCopy = "Smith\t555 1234\tHigh Street 1\tTown\tEyes\t\n"
                                    "Green\t555 2222\t\t\t\t\n"
                                    "adams\t555 0000\tLow Road 2\tVillage\tTeeth\t\n";
        const QByteArray topicsCopy = kTopics + "Cars\tMake\t\t\t\t\t\n";
        const auto merge = int(UserAnswers::CopyAnswer::Merge);
        const auto notNow = int(UserAnswers::CopyAnswer::NotNow);
        for (const char* name : {"Doctors.sync-conflict-20261213-101010-ABCDEFG.txt",
                                 "Doctors (conflicted copy 2026-12-13).txt",
                                 "Doctors (Jane's conflicted copy 2026-12-13).txt"}) {
            QTest::addRow("rows, Merge: %s", name)
                << "rows" << name << rowsCopy << merge << rowsMerged();
        }
        QTest::newRow("rows, Not Now")
            << "rows"
            << "Doctors (conflicted copy 2026-12-13).txt" << rowsCopy << notNow << kDoctorsRows;
        QTest::newRow("topics, Merge") << "topics"
                                       << "notaratopics.sync-conflict-20261213-101010-ABC.txt"
                                       << topicsCopy << merge << topicsCopy;
        QTest::newRow("topics, Not Now")
            << "topics"
            << "notaratopics (conflicted copy 2026-12-13).txt" << topicsCopy << notNow << kTopics;
    }

    void offeredWhenTheListOpens() {
        QFETCH(QString, list);
        QFETCH(QString, copyName);
        QFETCH(QByteArray, copy);
        QFETCH(int, answer);
        QFETCH(QByteArray, expected);
        const QString file =
            list == u"rows" ? QStringLiteral("Doctors.txt") : QStringLiteral("notaratopics.txt");
        data().writeFile(copyName, copy);
        user().copyAnswers = {UserAnswers::CopyAnswer(answer)};
        const auto open = [&list]() -> ListWindow* {
            if (list == u"rows")
                return ProgramSession::openTopic(0);
            return ProgramSession::topicsWindow();
        };
        ListWindow* window = open();
        QVERIFY(window);
        QCOMPARE(user().copyQuestions().size(), 1);
        QVERIFY(user().copyQuestions()[0].contains(copyName));
        QCOMPARE(m_session->savedFile(file), expected);
        QCOMPARE(window->model()->rows().toFileBytes(), expected);
        // The copy is never listed as a topic.
        if (list == u"topics")
            QCOMPARE(window->model()->rowCount(), int(expected.count('\n')));

        if (answer == int(UserAnswers::CopyAnswer::Merge)) {
            QVERIFY(!data().exists(copyName));
            QCOMPARE(conflictFiles().size(), 1);
            QCOMPARE(data().readFile(QStringLiteral("Conflicts/") + conflictFiles()[0]), copy);
            QVERIFY(user().messages().isEmpty());
            return;
        }
        QCOMPARE(data().readFile(copyName), copy);
        QVERIFY(conflictFiles().isEmpty());
        // Asked again when the list is next opened.
        if (list == u"rows") {
            click(Windows::existingWindow2()->ShowTopics);
            QVERIFY(ProgramSession::openTopic(0));
        } else {
            clickRow(Windows::existingWindow1()->LB1, 0);
            click(Windows::existingWindow1()->UseTopic);
            QVERIFY(Windows::existingWindow2());
            click(Windows::existingWindow2()->ShowTopics);
        }
        QCOMPARE(user().copyQuestions().size(), 2);
        // Unscripted, the answer is Merge this time.
        QCOMPARE(m_session->savedFile(file), list == u"rows" ? rowsMerged() : copy);
        QVERIFY(!data().exists(copyName));
    }

    // A copy that appears while the list is shown is offered as soon as the folder is quiet.
    void offeredWhenOneAppears() {
        Window2* window = ProgramSession::openTopic(0);
        QVERIFY(window);
        QVERIFY(user().copyQuestions().isEmpty());
        data().writeFile(QStringLiteral("Doctors (conflicted copy 2026-12-13).txt"),
                         "Jones\t555 3333\t\t\t\t\n");
        QTRY_COMPARE(user().copyQuestions().size(), 1);
        QCOMPARE(m_session->savedFile(QStringLiteral("Doctors.txt")),
                 kDoctorsRows + "Jones\t555 3333\t\t\t\t\n");
        QCOMPARE(conflictFiles().size(), 1);
    }

public:
    static QByteArray rowsMerged() {
        // The rows of the list in their order; the copy's own rows each after the row they follow
        // there, past the list's own rows that stand in that place.
        return "Smith\t555 1234\tHigh Street 1\tTown\tEyes\t\n"
               "adams\t555 9876\tLow Road 2\tVillage\tTeeth\t\n"
               "Green\t555 2222\t\t\t\t\n"
               "adams\t555 0000\tLow Road 2\tVillage\tTeeth\t\n";
    }
};

QTEST_MAIN(TestConflictCopies)
#include "tst_conflictcopies.moc"
