// A table document keeps every change in its history: each sequence of edits is undone to the
// start and redone to the end, and after every step the rows and the files on the disk are what
// they were at that point, byte for byte. Undo still works after a save failed, and after another
// program changed the file nothing either side wrote is lost.
#include "document/documentuser.h"
#include "document/tabledocument.h"
#include "files/datafolder.h"
#include "files/rowsfilerename.h"
#include "platform/deletedfiles.h"
#include "support/scriptedplatform.h"
#include "support/testdatafolder.h"
#include "table/tablemodel.h"

#include <memory>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSignalSpy>
#include <QTest>
#include <QUndoStack>

namespace {
const QByteArray kRows = "Smith\t555 1234\tHigh Street 1\tTown\tEyes\t\n"
                         "adams\t555 9876\tLow Road 2\tVillage\tTeeth\t\n"
                         "Brown\t555 0000\tMill Lane 3\tCity\tHeart\t\n"
                         "Clark\t555 1111\tQuay 4\tTown\tSkin\t\n";
const QByteArray kTopics = "Doctors\tName\tTelephone\tStreet\tCity\tSpeciality\t\n"
                           "Books\tTitle\tAuthor\tPublisher\tYear\tShelf\t\n"
                           "Cars\tMake\tModel\tYear\tColour\tOwner\t\n";
const QByteArray kDoctorsRows = "Smith\t\t\t\t\t\n";
const QByteArray kBooksRows = "Dune\tHerbert\t\t\t\t\n";

// Answers for a window: a scripted choice when another program changed the file too.
class TestUser : public DocumentUser {
public:
    UserAnswers::Version choice = UserAnswers::Version::KeepBoth;
    QStringList told;
    QStringList noted;
    int questions = 0;
    UserAnswers::Version chooseVersion(const QString&) override {
        ++questions;
        return choice;
    }
    void tell(const QString& text) override { told << text; }
    void note(const QString& text) override { noted << text; }
};

// "Doctors.txt" holding kRows, and a document to read it into, with a scripted user.
struct Doctors {
    explicit Doctors(const TestDataFolder& data)
        : path((data.writeFile(QStringLiteral("Doctors.txt"), kRows),
                data.filePath(QStringLiteral("Doctors.txt")))) {
        doc.setUser(&user);
    }
    bool read() {
        return doc.load(path, QStringLiteral("the rows of Doctors")) == TableDocument::Read::Ok;
    }
    const QString path;
    TestUser user;
    TableDocument doc{5, QStringLiteral("Row")};
};

// Every file of the data folder (and its "Deleted" folder) with its bytes.
QMap<QString, QByteArray> filesOf(const QString& folder) {
    QMap<QString, QByteArray> files;
    QDir dir(folder);
    const QStringList names = dir.entryList({QStringLiteral("*.txt")}, QDir::Files);
    for (const QString& name : names) {
        QFile file(dir.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            files.insert(name, file.readAll());
    }
    return files;
}

bool replaceAtomically(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

int rowNamed(const TableModel& model, const QString& name) {
    for (qsizetype r = 0; r < model.rows().rowCount(); ++r) {
        if (model.rows().cell(r, 0).compare(name, Qt::CaseInsensitive) == 0)
            return int(r);
    }
    return -1;
}
} // namespace

class TestTableDocument : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDataFolder> m_data;
    std::unique_ptr<ScriptedPlatform> m_platform;

    // Runs one edit of `op` ("add A|B", "update 1 A|B", "delete 0", "move 0 2", "sort 1 asc",
    // "import 3", "rename 0 Name", "deletetopic 1") and returns the text the step should have.
    QString apply(TableDocument& doc, const QString& op) {
        const QStringList words = op.split(QLatin1Char(' '));
        const QString& verb = words[0];
        TableModel& model = *doc.model();
        if (verb == u"add") {
            doc.addRow(words[1].split(QLatin1Char('|')));
            return QStringLiteral("Add %1");
        }
        if (verb == u"update") {
            doc.updateRow(words[1].toInt(), words[2].split(QLatin1Char('|')));
            return QStringLiteral("Update %1");
        }
        if (verb == u"delete") {
            doc.deleteRow(words[1].toInt());
            return QStringLiteral("Delete %1");
        }
        if (verb == u"move") {
            doc.moveRow(words[1].toInt(), words[2].toInt());
            return QStringLiteral("Move %1");
        }
        if (verb == u"sort") {
            doc.sortRows(words[1].toInt(),
                         words[2] == u"asc" ? Qt::AscendingOrder : Qt::DescendingOrder,
                         QStringLiteral("Col %1").arg(words[1]));
            return QStringLiteral("Sort by Col %1").arg(words[1]);
        }
        if (verb == u"import") {
            TextRows rows(model.columnCount());
            for (int i = 0; i < words[1].toInt(); ++i)
                rows.appendRow({QStringLiteral("Imported %1").arg(i), QStringLiteral("x")});
            doc.importRows(rows);
            return QStringLiteral("Import %1s");
        }
        if (verb == u"rename") {
            const int at = words[1].toInt();
            QStringList cells = model.rows().row(at);
            cells[0] = words[2];
            const auto names =
                std::make_shared<QStringList>(QStringList{model.rows().cell(at, 0), words[2]});
            TableDocument::FileWork work;
            // The rows file follows the name, as the Topics window does it.
            work.prepare = [names](bool forward) {
                const QString from = DataFolder::rowsFilePath(names->at(forward ? 0 : 1));
                const QString to = DataFolder::rowsFilePath(names->at(forward ? 1 : 0));
                return !QFileInfo::exists(from) || RowsFileRename::addName(from, to, nullptr);
            };
            work.finish = [names](bool forward, TableDocument::Result saved, const QString&) {
                const QString from = DataFolder::rowsFilePath(names->at(forward ? 0 : 1));
                const QString to = DataFolder::rowsFilePath(names->at(forward ? 1 : 0));
                const bool ok = saved == TableDocument::Result::Saved;
                RowsFileRename::dropName(ok ? from : to, nullptr);
                return ok;
            };
            doc.renameRow(at, cells, work);
            return QStringLiteral("Rename %1");
        }
        if (verb == u"deletetopic") {
            const int at = words[1].toInt();
            const QString name = model.rows().cell(at, 0);
            const auto kept = std::make_shared<DeletedFiles::Kept>();
            TableDocument::FileWork work;
            work.prepare = [name, kept, &model](bool forward) {
                if (forward)
                    return true;
                QString error;
                return rowNamed(model, name) < 0 &&
                       (kept->path.isEmpty() ||
                        DeletedFiles::bringBack(*kept, DataFolder::rowsFilePath(name), &error));
            };
            work.finish = [name, kept](bool forward, TableDocument::Result, const QString&) {
                if (forward)
                    *kept = DeletedFiles::keep(DataFolder::rowsFilePath(name));
                return true;
            };
            doc.deleteRowWithFiles(at, work);
            return QStringLiteral("Delete %1");
        }
        qFatal("unknown step %s", qPrintable(op));
    }

private slots:
    void init() {
        m_data = std::make_unique<TestDataFolder>();
        m_data->makeDataFolder();
        m_platform = std::make_unique<ScriptedPlatform>();
    }
    void cleanup() {
        m_platform.reset();
        m_data.reset();
    }

    void undoAndRedoEverySequence_data() {
        QTest::addColumn<bool>("topics");
        QTest::addColumn<QStringList>("steps");
        QTest::newRow("add, update, delete")
            << false
            << QStringList{"add Jones|555 2222", "update 1 Adams|555 9876|Low Road 2", "delete 0",
                           "add Green", "delete 3"};
        QTest::newRow("sorts both ways and again")
            << false << QStringList{"sort 0 asc", "sort 0 desc", "sort 3 asc", "sort 0 asc",
                                    "sort 3 asc", "sort 1 desc", "sort 3 asc"};
        QTest::newRow("import among edits")
            << false << QStringList{"add Jones", "import 5",   "update 6 Changed",
                                    "import 2",  "sort 0 asc", "delete 2"};
        QTest::newRow("moves") << true
                               << QStringList{"move 0 2", "move 2 0", "move 1 2", "add Boats",
                                              "move 3 0"};
        QTest::newRow("topic rename carries its rows file")
            << true
            << QStringList{"rename 0 Medics", "rename 1 Novels", "add Trains", "rename 2 Autos"};
        QTest::newRow("topic delete sends its rows file away and back")
            << true
            << QStringList{"deletetopic 1", "rename 0 Medics", "deletetopic 0", "add Boats",
                           "move 1 0"};
    }

    // After every step, and after every undo and redo, the rows and the files are as they were
    // at that point of the sequence.
    void undoAndRedoEverySequence() {
        QFETCH(bool, topics);
        QFETCH(QStringList, steps);
        const QString fileName =
            topics ? QStringLiteral("notaratopics.txt") : QStringLiteral("Doctors.txt");
        m_data->writeFile(fileName, topics ? kTopics : kRows);
        if (topics) {
            m_data->writeFile(QStringLiteral("Doctors.txt"), kDoctorsRows);
            m_data->writeFile(QStringLiteral("Books.txt"), kBooksRows);
        }
        TableDocument doc(topics ? 6 : 5, topics ? QStringLiteral("Topic") : QStringLiteral("Row"));
        TestUser user;
        doc.setUser(&user);
        QCOMPARE(doc.load(m_data->filePath(fileName), QStringLiteral("the rows")),
                 TableDocument::Read::Ok);
        QVERIFY(doc.history()->count() == 0);

        struct State {
            QByteArray rows;
            QMap<QString, QByteArray> files;
        };
        const auto settled = [&] {
            return QTest::qWaitFor([&] { return !doc.holdsUnsavedChange(); }, 10000);
        };
        QList<State> states{{doc.model()->rows().toFileBytes(), filesOf(m_data->dataPath())}};
        QCOMPARE(states[0].files.value(fileName), topics ? kTopics : kRows);
        for (const QString& step : steps) {
            const QString text =
                apply(doc, step).replace(QStringLiteral("%1"), topics ? "Topic" : "Row");
            QVERIFY2(doc.history()->count() == states.size(), qPrintable(step));
            QCOMPARE(doc.history()->undoText(), text);
            QVERIFY(settled());
            states.append({doc.model()->rows().toFileBytes(), filesOf(m_data->dataPath())});
            QCOMPARE(states.last().files.value(fileName), states.last().rows);
        }
        const auto check = [&](qsizetype at, const char* way) {
            const QByteArray where = QByteArray(way) + " to step " + QByteArray::number(at);
            QVERIFY2(settled(), where);
            QVERIFY2(doc.model()->rows().toFileBytes() == states[at].rows, where);
            QVERIFY2(filesOf(m_data->dataPath()) == states[at].files, where);
        };
        for (qsizetype at = states.size() - 2; at >= 0; --at) {
            doc.history()->undo();
            check(at, "undo");
            if (QTest::currentTestFailed())
                return;
        }
        QVERIFY(!doc.history()->canUndo());
        for (qsizetype at = 1; at < states.size(); ++at) {
            doc.history()->redo();
            check(at, "redo");
            if (QTest::currentTestFailed())
                return;
        }
        QVERIFY(!doc.history()->canRedo());
        QVERIFY(user.told.isEmpty());
        QCOMPARE(user.questions, 0);
    }

    // A save that cannot write (the file's place taken by a folder) does not stop the undo; the
    // next save that can write writes the rows as they are then.
    void undoAfterFailedSave() {
        Doctors doctors(*m_data);
        QVERIFY(doctors.read());
        const QString& path = doctors.path;
        TableDocument& doc = doctors.doc;
        QSignalSpy failed(&doc, &TableDocument::backgroundSaveFailed);
        QVERIFY(QFile::remove(path));
        QVERIFY(QDir().mkdir(path));
        doc.addRow({QStringLiteral("Jones")});
        QTRY_COMPARE(failed.size(), 1);
        QVERIFY(doc.holdsUnsavedChange());
        doc.history()->undo();
        QCOMPARE(doc.model()->rows().toFileBytes(), kRows);
        QVERIFY(doc.holdsUnsavedChange());
        QVERIFY(QDir().rmdir(path));
        QString error;
        QCOMPARE(doc.save(&error), TableDocument::Result::Saved);
        QCOMPARE(m_data->readFile(QStringLiteral("Doctors.txt")), kRows);
        QVERIFY(!doc.holdsUnsavedChange());
        doc.history()->redo();
        QTRY_COMPARE(m_data->readFile(QStringLiteral("Doctors.txt")), kRows + "Jones\t\t\t\t\t\n");
    }

    void undoAfterAnotherProgramChanged_data() {
        QTest::addColumn<bool>("changedHere");
        QTest::addColumn<int>("choice");
        // A version of the other program that is not rows of this format cannot be merged, so
        // the question comes.
        QTest::addColumn<QByteArray>("theirs");
        const QByteArray rows = kRows + "Green\t\t\t\t\t\n";
        const QByteArray notRows = kRows + "Green, who has no TAB\n";
        QTest::newRow("only there") << false << int(UserAnswers::Version::KeepBoth) << rows;
        QTest::newRow("both, keep both") << true << int(UserAnswers::Version::KeepBoth) << notRows;
        QTest::newRow("both, use the other")
            << true << int(UserAnswers::Version::UseOther) << notRows;
    }

    // Another program's change is never lost, nor ours: shown when there is nothing of ours
    // unsaved (the history is emptied, as it speaks of other rows), or else set aside in
    // "Conflicts" on one side or the other.
    void undoAfterAnotherProgramChanged() {
        QFETCH(bool, changedHere);
        QFETCH(int, choice);
        QFETCH(QByteArray, theirs);
        m_data->writeFile(QStringLiteral("Doctors.txt"), kRows);
        const QString path = m_data->filePath(QStringLiteral("Doctors.txt"));
        TableDocument doc(5, QStringLiteral("Row"));
        TestUser user;
        user.choice = UserAnswers::Version(choice);
        doc.setUser(&user);
        QCOMPARE(doc.load(path, QStringLiteral("the rows of Doctors")), TableDocument::Read::Ok);
        doc.addRow({QStringLiteral("Jones")});
        QTRY_VERIFY(!doc.holdsUnsavedChange());
        const QByteArray ours = kRows + "Jones\t\t\t\t\t\n";
        QCOMPARE(m_data->readFile(QStringLiteral("Doctors.txt")), ours);

        QSignalSpy readAgain(&doc, &TableDocument::readAgain);
        QVERIFY(replaceAtomically(path, theirs));
        if (!changedHere) {
            QTRY_COMPARE(readAgain.size(), 1);
            QCOMPARE(doc.model()->rows().toFileBytes(), theirs);
            QTRY_VERIFY(!doc.history()->canUndo());
            QCOMPARE(m_data->readFile(QStringLiteral("Doctors.txt")), theirs);
            return;
        }
        // Changed here before the change there is seen: the save point asks.
        doc.history()->undo();
        QString error;
        const TableDocument::Result saved = doc.save(&error);
        QCOMPARE(user.questions, 1);
        const QStringList conflicts =
            QDir(DataFolder::conflictsFolderPath()).entryList(QDir::Files);
        QCOMPARE(conflicts.size(), 1);
        QFile aside(QDir(DataFolder::conflictsFolderPath()).filePath(conflicts[0]));
        QVERIFY(aside.open(QIODevice::ReadOnly));
        if (UserAnswers::Version(choice) == UserAnswers::Version::KeepBoth) {
            QCOMPARE(saved, TableDocument::Result::Saved);
            QCOMPARE(m_data->readFile(QStringLiteral("Doctors.txt")), kRows);
            QCOMPARE(aside.readAll(), theirs);
            // Our history goes on over our rows.
            QVERIFY(doc.history()->canRedo());
            doc.history()->redo();
            QTRY_COMPARE(m_data->readFile(QStringLiteral("Doctors.txt")), ours);
        } else {
            QCOMPARE(saved, TableDocument::Result::UsedOther);
            TextRows theirRows(5);
            theirRows.loadFileBytes(theirs);
            QCOMPARE(doc.model()->rows().toFileBytes(), theirRows.toFileBytes());
            QCOMPARE(aside.readAll(), kRows);
            QCOMPARE(m_data->readFile(QStringLiteral("Doctors.txt")), theirs);
            QTRY_VERIFY(!doc.history()->canUndo() && !doc.history()->canRedo());
        }
    }

    // Both sides changed the rows: the save merges them row by row. Afterwards the file holds
    // the merge; where a row was changed differently on both sides, both versions are in it, the
    // other program's whole file is in "Conflicts" too, and the user is told which rows. A merge
    // without a conflict is only noted in passing. A version that cannot be merged is asked about.
    void mergesOnSave_data() {
        QTest::addColumn<QString>("road"); // "save point" or "background"
        QTest::addColumn<QStringList>("edits");
        QTest::addColumn<QByteArray>("theirs");
        QTest::addColumn<QByteArray>("expected");
        QTest::addColumn<QStringList>("toldRows"); // rows named in the message, if one comes
        QTest::addColumn<bool>("asked");

        const QByteArray smith = "Smith\t555 1234\tHigh Street 1\tTown\tEyes\t\n";
        const QByteArray adams = "adams\t555 9876\tLow Road 2\tVillage\tTeeth\t\n";
        const QByteArray brown = "Brown\t555 0000\tMill Lane 3\tCity\tHeart\t\n";
        const QByteArray clark = "Clark\t555 1111\tQuay 4\tTown\tSkin\t\n";
        const QByteArray green = "Green\t555 2222\t\t\t\t\n";
        const QByteArray smithThere = "Smith\t555 4321\tHigh Street 1\tTown\tEyes\t\n";
        const QByteArray adamsHere = "adams\t5559999\tLow\tVillage\tTeeth\t\n";
        const QByteArray brownHere = "Brown\t5550001\tMill\tCity\tHeart\t\n";
        const QByteArray brownThere = "Brown\t555 0002\tMill Lane 3\tCity\tHeart\t\n";
        for (const char* road : {"save point", "background"}) {
            const auto row = [road](const char* name) -> QTestData& {
                return QTest::addRow("%s: %s", road, name) << QString::fromLatin1(road);
            };
            row("different rows") << QStringList{"update 1 adams|5559999|Low|Village|Teeth"}
                                  << smithThere + adams + brown + clark + green
                                  << smithThere + adamsHere + brown + clark + green << QStringList{}
                                  << false;
            row("a sort here, a row added there")
                << QStringList{"sort 0 asc"} << kRows + green
                << adams + brown + clark + green + smith << QStringList{} << false;
            row("one row changed differently on both sides")
                << QStringList{"update 2 Brown|5550001|Mill|City|Heart"}
                << smith + adams + brownThere + clark
                << smith + adams + brownHere + brownThere + clark
                << QStringList{"Brown, 5550001", "Brown, 555 0002"} << false;
            row("deleted here, changed there")
                << QStringList{"delete 2"} << smith + adams + brownThere + clark
                << smith + adams + brownThere + clark << QStringList{"Brown, 555 0002"} << false;
            row("every row gone there")
                << QStringList{"add Jones"} << QByteArray() << kRows + "Jones\t\t\t\t\t\n"
                << QStringList{} << true;
        }
    }

    void mergesOnSave() {
        QFETCH(QString, road);
        QFETCH(QStringList, edits);
        QFETCH(QByteArray, theirs);
        QFETCH(QByteArray, expected);
        QFETCH(QStringList, toldRows);
        QFETCH(bool, asked);
        Doctors doctors(*m_data);
        QVERIFY(doctors.read());
        const QString& path = doctors.path;
        TableDocument& doc = doctors.doc;
        TestUser& user = doctors.user;

        // The other program writes after the read; the edits follow before the window has heard.
        QVERIFY(replaceAtomically(path, theirs));
        for (const QString& op : edits)
            apply(doc, op);
        if (road == u"save point") {
            QString error;
            QCOMPARE(doc.save(&error), TableDocument::Result::Saved);
        } else {
            QTRY_VERIFY(!doc.holdsUnsavedChange());
        }

        QCOMPARE(m_data->readFile(QStringLiteral("Doctors.txt")), expected);
        QCOMPARE(doc.model()->rows().toFileBytes(), expected);
        QCOMPARE(user.questions, asked ? 1 : 0);
        const QStringList aside = QDir(DataFolder::conflictsFolderPath()).entryList(QDir::Files);
        if (asked || !toldRows.isEmpty()) {
            QCOMPARE(aside.size(), 1);
            QCOMPARE(m_data->readFile(QStringLiteral("Conflicts/") + aside[0]), theirs);
        } else {
            QVERIFY(aside.isEmpty());
        }
        if (asked) {
            QVERIFY(user.noted.isEmpty() && user.told.isEmpty());
        } else if (toldRows.isEmpty()) {
            QCOMPARE(user.noted,
                     QStringList{QStringLiteral("Rows changed by another program were merged")});
            QVERIFY(user.told.isEmpty());
        } else {
            QVERIFY(user.noted.isEmpty());
            QCOMPARE(user.told.size(), 1);
            for (const QString& named : toldRows)
                QVERIFY2(user.told[0].contains(named), qPrintable(user.told[0]));
            QVERIFY(user.told[0].contains(DataFolder::conflictsFolderPath()));
        }
        // Once saved, the merge is the new base: a later change there merges against it.
        QVERIFY(replaceAtomically(path, expected + "Late\t\t\t\t\t\n"));
        apply(doc, QStringLiteral("add Later"));
        QString error;
        QCOMPARE(doc.save(&error), TableDocument::Result::Saved);
        QCOMPARE(m_data->readFile(QStringLiteral("Doctors.txt")),
                 expected + "Later\t\t\t\t\t\n" + "Late\t\t\t\t\t\n");
    }

    // A save of rows only sorted or moved keeps the base of the save before it, which held
    // their values: a row added and saved, then deleted by another program after a sort, is
    // taken as deleted, not as a row of this window's own.
    void baseKeptBySavesOfAnotherOrder_data() {
        QTest::addColumn<QString>("road");
        QTest::addColumn<QStringList>("reorders");
        for (const char* road : {"save point", "background"}) {
            QTest::addRow("%s: sort", road)
                << QString::fromLatin1(road) << QStringList{"sort 0 desc"};
            QTest::addRow("%s: move", road) << QString::fromLatin1(road) << QStringList{"move 0 3"};
            QTest::addRow("%s: sort, then move", road)
                << QString::fromLatin1(road) << QStringList{"sort 1 asc", "move 4 0"};
        }
    }

    void baseKeptBySavesOfAnotherOrder() {
        QFETCH(QString, road);
        QFETCH(QStringList, reorders);
        Doctors doctors(*m_data);
        QVERIFY(doctors.read());
        const QString& path = doctors.path;
        TableDocument& doc = doctors.doc;
        TestUser& user = doctors.user;
        const auto saveNow = [&] {
            if (road == u"save point") {
                QString error;
                QCOMPARE(doc.save(&error), TableDocument::Result::Saved);
            } else {
                QTRY_VERIFY(!doc.holdsUnsavedChange());
            }
        };

        apply(doc, QStringLiteral("add Jones|5557777"));
        saveNow();
        for (const QString& op : reorders) {
            apply(doc, op);
            saveNow();
        }
        const QByteArray ours = m_data->readFile(QStringLiteral("Doctors.txt"));
        QVERIFY(ours.contains("Jones\t5557777"));

        // The other program deletes Jones and adds a row; this window adds one meanwhile.
        QByteArray theirs = ours;
        theirs.replace("Jones\t5557777\t\t\t\t\n", "");
        theirs += "Late\t\t\t\t\t\n";
        QVERIFY(replaceAtomically(path, theirs));
        apply(doc, QStringLiteral("add Later"));
        QString error;
        QCOMPARE(doc.save(&error), TableDocument::Result::Saved);

        QList<QByteArray> lines = m_data->readFile(QStringLiteral("Doctors.txt")).split('\n');
        QList<QByteArray> expected = (kRows + "Late\t\t\t\t\t\nLater\t\t\t\t\t\n").split('\n');
        std::sort(lines.begin(), lines.end());
        std::sort(expected.begin(), expected.end());
        QCOMPARE(lines, expected);
        QCOMPARE(user.questions, 0);
        QVERIFY(user.told.isEmpty());
    }

    // A copy that is not merged says why: it holds no rows, or the save of the list before the
    // merge was not made (the user cancelled it). Either way both files stay as they were.
    void copyNotMerged_data() {
        QTest::addColumn<QByteArray>("copy");
        QTest::addColumn<bool>("fileChangedToo"); // another program wrote text that is not rows
        QTest::addColumn<int>("result");
        QTest::newRow("a copy without rows")
            << QByteArray("just a note\n") << false << int(TableDocument::Result::NotRows);
        QTest::newRow("the save before it cancelled")
            << QByteArray("Green\t555 2222\t\t\t\t\n") << true
            << int(TableDocument::Result::Cancelled);
    }

    void copyNotMerged() {
        QFETCH(QByteArray, copy);
        QFETCH(bool, fileChangedToo);
        QFETCH(int, result);
        const QString copyName = QStringLiteral("Doctors (conflicted copy 2026-12-13).txt");
        m_data->writeFile(copyName, copy);
        Doctors doctors(*m_data);
        QVERIFY(doctors.read());
        const QString& path = doctors.path;
        TableDocument& doc = doctors.doc;
        TestUser& user = doctors.user;
        user.choice = UserAnswers::Version::Cancel;
        const QByteArray other = "a note of another program, not rows\n";
        if (fileChangedToo) {
            apply(doc, QStringLiteral("add Jones"));
            QVERIFY(replaceAtomically(path, other));
        }

        QString error;
        QCOMPARE(int(doc.mergeCopy(m_data->filePath(copyName), &error)), result);
        QCOMPARE(m_data->readFile(copyName), copy);
        QCOMPARE(m_data->readFile(QStringLiteral("Doctors.txt")), fileChangedToo ? other : kRows);
        QCOMPARE(user.questions, fileChangedToo ? 1 : 0);
    }

    // An unreadable file is never written over: the document says so once rows would be lost.
    void unreadableFileIsKept() {
        const QString path = m_data->filePath(QStringLiteral("Doctors.txt"));
        QVERIFY(QDir().mkdir(path));
        TableDocument doc(5, QStringLiteral("Row"));
        QString error;
        QCOMPARE(doc.load(path, QStringLiteral("the rows"), &error),
                 TableDocument::Read::Unreadable);
        QVERIFY(!error.isEmpty());
        QCOMPARE(doc.save(&error), TableDocument::Result::Saved);
        QSignalSpy kept(&doc, &TableDocument::unreadableFileKept);
        doc.addRow({QStringLiteral("Jones")});
        QTRY_COMPARE(kept.size(), 1);
        doc.addRow({QStringLiteral("Brown")});
        QTest::qWait(100);
        QCOMPARE(kept.size(), 1);
        QCOMPARE(doc.save(&error), TableDocument::Result::Unreadable);
        QVERIFY(QFileInfo(path).isDir());
    }

    // A user clicking through the headings again and again makes the same few orders: the
    // steps share them, and a click that changes nothing needs none.
    void sortStepsShareTheirOrders() {
        QByteArray bytes;
        for (int i = 0; i < 200; ++i)
            bytes += QByteArray::number((i * 37) % 200) + '\t' + QByteArray::number(i % 7) + '\t' +
                     QByteArray::number((i * 13) % 11) + "\t\t\t\n";
        m_data->writeFile(QStringLiteral("Doctors.txt"), bytes);
        TableDocument doc(5, QStringLiteral("Row"));
        doc.load(m_data->filePath(QStringLiteral("Doctors.txt")), QStringLiteral("the rows"));
        QList<QByteArray> states{doc.model()->rows().toFileBytes()};
        for (int round = 0; round < 4; ++round) {
            for (int column = 0; column < 3; ++column) {
                doc.sortRows(column, Qt::AscendingOrder, QStringLiteral("C"));
                doc.sortRows(column, Qt::DescendingOrder, QStringLiteral("C"));
                states << QByteArray() << doc.model()->rows().toFileBytes();
                states[states.size() - 2] = QByteArray(); // not checked: between two clicks
            }
        }
        QCOMPARE(doc.history()->count(), 24);
        // Six clicks a round: from the second round on, each moves the rows as it did before.
        QVERIFY2(doc.rowOrdersKept() <= 7, qPrintable(QString::number(doc.rowOrdersKept())));
        for (int step = 23; step >= 0; --step) {
            doc.history()->undo();
            if (!states[step].isEmpty())
                QCOMPARE(doc.model()->rows().toFileBytes(), states[step]);
        }
        QCOMPARE(doc.model()->rows().toFileBytes(), bytes);
        doc.finishBackgroundSave();
    }
};

QTEST_MAIN(TestTableDocument)
#include "tst_tabledocument.moc"
