// A save cut short by a kill leaves the old file or the new one, never a damaged file; the data
// folder's lock keeps a second copy out and is taken over from a copy that was killed; the
// termination signals save like Quit. The child process is tests/helpers/savechild.cpp.
#include "bigtables.h"
#include "files/fileio.h"
#include "support/testdatafolder.h"
#include "table/textrows.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <unistd.h>

namespace {
const QByteArray kTopics = "Doctors\tName\tTelephone\tStreet\tCity\tSpeciality\t\n";

QString helper() {
    return QStringLiteral(NOTARA_SAVECHILD);
}

// Starts the helper with the test's environment (its XDG_CONFIG_HOME) and no screen.
void startHelper(QProcess& child, const QStringList& arguments) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(environment);
    child.start(helper(), arguments);
}

// Waits until the child has printed `line`; everything it printed is kept in `output`.
bool waitForLine(QProcess& child, const QByteArray& line, QByteArray& output) {
    QElapsedTimer clock;
    clock.start();
    while (!output.split('\n').contains(line)) {
        if (child.state() == QProcess::NotRunning || clock.elapsed() > 30000)
            return false;
        child.waitForReadyRead(1000);
        output += child.readAllStandardOutput();
    }
    return true;
}

void signalChild(const QProcess& child, int signal) {
    ::kill(pid_t(child.processId()), signal);
}

// Two topics, the first with rows, the second with a rows file of its own, for the changes a
// killed program must have saved.
const QByteArray kTwoTopics = "Doctors\tName\tTelephone\tStreet\tCity\tSpeciality\t\n"
                              "Cars\tMake\tModel\tYear\tColour\tOwner\t\n";
const QByteArray kDoctors = "Smith\t555 1234\tHigh Street 1\tTown\tEyes\t\n"
                            "adams\t555 9876\tLow Road 2\tVillage\tTeeth\t\n"
                            "Brown\t555 0000\tMill Lane 3\tCity\tHeart\t\n";
const QByteArray kCars = "Volvo\t240\t1988\tRed\tAnna\t\n";

using Files = QMap<QString, QByteArray>;

// The data folder's topics and rows files with their bytes (not the preferences file).
Files textFiles(const TestDataFolder& data) {
    Files files;
    const QStringList names =
        QDir(data.dataPath()).entryList({QStringLiteral("*.txt")}, QDir::Files | QDir::Hidden);
    for (const QString& name : names) {
        if (name != u"notara2.txt")
            files.insert(name, data.readFile(name));
    }
    return files;
}

void writeTwoTopics(TestDataFolder& data) {
    data.writeFile(QStringLiteral("notaratopics.txt"), kTwoTopics);
    data.writeFile(QStringLiteral("Doctors.txt"), kDoctors);
    data.writeFile(QStringLiteral("Cars.txt"), kCars);
}

// Whether a user other than the owner may run the program at `path`: every folder above it can
// be entered by others.
bool othersMayRun(const QString& path) {
    QFileInfo info(path);
    if (!info.permission(QFileDevice::ExeOther))
        return false;
    for (QDir dir = info.absoluteDir(); !dir.isRoot(); dir.cdUp()) {
        if (!QFileInfo(dir.absolutePath()).permission(QFileDevice::ExeOther))
            return false;
    }
    return true;
}

// What a copy that cannot use its data folder says before it closes.
QByteArray folderUnusable(const QString& folder, const char* reason) {
    return "message: Notara 2 cannot keep its data in the folder \"" + folder.toUtf8() +
           "\": " + reason + ".  This copy will close.\n";
}
} // namespace

class TestKillSafety : public QObject {
    Q_OBJECT

private slots:
    // A child saves tables A and B over each other as a window does (WatchedFile::save) without a
    // pause and is killed at random moments: each time the file is exactly A or exactly B.
    void killDuringSaveLeavesTheOldOrTheNewFile() {
        const QByteArray a = BigTables::fileBytes('A');
        const QByteArray b = BigTables::fileBytes('B');
        for (const QByteArray* bytes : {&a, &b}) {
            // The bytes the child writes for these tables.
            TextRows rows(5);
            rows.loadFileBytes(*bytes);
            QVERIFY(rows.toFileBytes() == *bytes);
        }
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString name = QStringLiteral("table.txt");
        const QString path = dir.filePath(name);
        QTemporaryDir tables; // the two tables for the child to read, outside the watched folder
        QVERIFY(tables.isValid());
        for (const auto& [table, bytes] : {std::pair{"A", &a}, std::pair{"B", &b}}) {
            QVERIFY(FileIO::saveAtomically(
                tables.filePath(QLatin1String(table)),
                // A structured binding is captured by a copy of its own: clang 14 cannot capture
                // one directly.
                [data = bytes](QIODevice& out) { return out.write(*data) == data->size(); }));
        }
        QVERIFY(QFile::copy(tables.filePath(QStringLiteral("A")), path));

        const quint32 seed = QRandomGenerator::global()->generate();
        qInfo("random seed %u", seed);
        QRandomGenerator random(seed);
        constexpr int kKills = 40;
        constexpr qint64 kMaxMilliseconds = 90000;
        int tried = 0;
        int checked = 0;
        int damaged = 0;
        int foundA = 0;
        int foundB = 0;
        int duringWrite = 0;
        QSet<QString> leftovers;
        int saves = 0;
        QByteArray now;
        now.reserve(std::max(a.size(), b.size()) + 1);
        QElapsedTimer clock;
        clock.start();
        while (tried < kKills && clock.elapsed() < kMaxMilliseconds) {
            QProcess child;
            startHelper(child, {QStringLiteral("save"), path, tables.filePath(QStringLiteral("A")),
                                tables.filePath(QStringLiteral("B"))});
            QByteArray output;
            QVERIFY2(waitForLine(child, "ready", output), child.readAllStandardError().constData());
            child.waitForFinished(int(random.bounded(401))); // it never ends by itself
            QVERIFY2(child.state() == QProcess::Running, child.readAllStandardError().constData());
            signalChild(child, SIGKILL);
            QVERIFY(child.waitForFinished(10000));
            ++tried;
            output += child.readAllStandardOutput();
            saves += int(output.count("saved"));
            // The child said it began a save and never that it finished it.
            if (output.trimmed().split('\n').last().startsWith("saving"))
                ++duringWrite;

            // Read into the same buffer each time: fresh memory is slow to come by.
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            now.resize(file.size());
            QCOMPARE(file.read(now.data(), now.size()), now.size());
            ++checked;
            if (now == a) {
                ++foundA;
            } else if (now == b) {
                ++foundB;
            } else {
                ++damaged;
                qWarning("kill %d: the file has %lld bytes and is neither A (%lld) nor B (%lld)",
                         tried, qlonglong(now.size()), qlonglong(a.size()), qlonglong(b.size()));
            }

            // A kill between naming the finished temporary file and renaming it over the file
            // leaves it beside the file, under another name; the next saves go on with it there.
            // Only a few are kept, for the disk's sake.
            QStringList others = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Time);
            others.removeOne(name);
            for (const QString& other : std::as_const(others)) {
                QVERIFY2(other.startsWith(name + QLatin1Char('.')), qPrintable(other));
                leftovers.insert(other);
            }
            for (qsizetype i = 3; i < others.size(); ++i)
                QFile::remove(dir.filePath(others[i]));
        }
        qInfo("kills tried: %d, files checked: %d, damaged: %d (A found %d times, B %d times; "
              "kills that cut a save short: %d; saves completed: %d; temporary files left: %d; "
              "%lld ms)",
              tried, checked, damaged, foundA, foundB, duringWrite, saves, int(leftovers.size()),
              clock.elapsed());
        QCOMPARE(damaged, 0);
        QCOMPARE(checked, tried);
        // Otherwise the kills missed what they are for.
        QVERIFY(saves > 0);
        QVERIFY(duringWrite > 0);
    }

    // Each kind of change reaches the disk while the program runs on: killed once the change
    // shows in the files, the program leaves them exactly so, with no stray file beside them.
    void killAfterEachKindOfChange_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<Files>("expected");
        const Files before{
            {"notaratopics.txt", kTwoTopics}, {"Doctors.txt", kDoctors}, {"Cars.txt", kCars}};
        Files files = before;
        files["notaratopics.txt"] += "Crash\tA\tB\t\t\t\t\n";
        QTest::newRow("add a topic") << "add-topic" << files;

        files = before;
        files.remove("Cars.txt");
        files["Autos.txt"] = kCars;
        files["notaratopics.txt"] = QByteArray(kTwoTopics).replace("Cars\t", "Autos\t");
        QTest::newRow("rename a topic with a rows file") << "rename" << files;

        files = before;
        files["Doctors.txt"] += "Jones\t555 1111\t\t\t\t\n";
        QTest::newRow("add a row") << "add-row" << files;

        files = before;
        files["Doctors.txt"] = QByteArray(kDoctors).replace("555 9876", "123");
        QTest::newRow("update a row") << "update-row" << files;

        files = before;
        files["notaratopics.txt"] = "Cars\tMake\tModel\tYear\tColour\tOwner\t\n"
                                    "Doctors\tName\tTelephone\tStreet\tCity\tSpeciality\t\n";
        QTest::newRow("drag a topic") << "drag" << files;

        files = before;
        files["Doctors.txt"] = "adams\t555 9876\tLow Road 2\tVillage\tTeeth\t\n"
                               "Brown\t555 0000\tMill Lane 3\tCity\tHeart\t\n"
                               "Smith\t555 1234\tHigh Street 1\tTown\tEyes\t\n";
        QTest::newRow("sort the rows") << "sort" << files;
    }

    void killAfterEachKindOfChange() {
        QFETCH(QString, kind);
        QFETCH(Files, expected);
        TestDataFolder data;
        writeTwoTopics(data);
        QProcess program;
        startHelper(program, {QStringLiteral("change"), kind});
        QByteArray output;
        QVERIFY2(waitForLine(program, "changed", output), output.constData());
        // No Quit, no leaving the window: the change goes to the disk by itself.
        QTRY_COMPARE_WITH_TIMEOUT(textFiles(data), expected, 20000);
        QVERIFY2(program.state() == QProcess::Running, output.constData());
        signalChild(program, SIGKILL);
        QVERIFY(program.waitForFinished(10000));
        QCOMPARE(textFiles(data), expected);
        output += program.readAllStandardOutput();
        QVERIFY2(!output.contains("message:"), output.constData());
    }

    // A program renaming a topic back and forth is killed at random moments: each time the
    // topics file names the topic by one name and that name's rows file holds its rows. What a
    // kill leaves under the other name holds the same rows, and the next start clears it.
    void killsDuringRenamesLeaveTopicsAndRowsAgreeing() {
        TestDataFolder data;
        writeTwoTopics(data);
        const quint32 seed = QRandomGenerator::global()->generate();
        qInfo("random seed %u", seed);
        QRandomGenerator random(seed);
        constexpr int kRenames = 200;
        constexpr qint64 kMaxMilliseconds = 120000;
        int renames = 0;
        int kills = 0;
        int leftovers = 0;
        QElapsedTimer clock;
        clock.start();
        while ((renames < kRenames || kills < 10) && clock.elapsed() < kMaxMilliseconds) {
            QProcess program;
            startHelper(program, {QStringLiteral("renames")});
            QByteArray output;
            QVERIFY2(waitForLine(program, "ready", output), output.constData());
            program.waitForFinished(int(random.bounded(301)));
            QVERIFY2(program.state() == QProcess::Running, output.constData());
            signalChild(program, SIGKILL);
            QVERIFY(program.waitForFinished(10000));
            ++kills;
            output += program.readAllStandardOutput();
            renames += int(output.count("renamed "));
            QVERIFY2(!output.contains("message:"), output.constData());

            const Files files = textFiles(data);
            const QByteArray topics = files.value("notaratopics.txt");
            const bool autos = topics.contains("\nAutos\t");
            QVERIFY2(autos != topics.contains("\nCars\t"), topics.constData());
            const QString name = autos ? "Autos.txt" : "Cars.txt";
            const QString other = autos ? "Cars.txt" : "Autos.txt";
            QCOMPARE(files.value(name), kCars);
            QCOMPARE(files.value("Doctors.txt"), kDoctors);
            if (files.contains(other)) {
                QCOMPARE(files.value(other), kCars);
                ++leftovers;
            }
            QCOMPARE(files.size(), files.contains(other) ? 4 : 3);
        }
        qInfo("kills: %d, renames: %d, second names left behind: %d", kills, renames, leftovers);
        QVERIFY(renames >= kRenames);

        // The next start leaves one name only.
        QProcess program;
        startHelper(program, {QStringLiteral("app")});
        QByteArray output;
        QVERIFY2(waitForLine(program, "ready", output), output.constData());
        signalChild(program, SIGTERM);
        QVERIFY(program.waitForFinished(20000));
        const Files files = textFiles(data);
        QCOMPARE(files.contains("Autos.txt") + files.contains("Cars.txt"), 1);
    }

    // The termination signals run the quit routine, which saves the topics and the window
    // positions, and the program ends normally, releasing the data folder.
    void terminationSignalSavesLikeQuit_data() {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGINT") << int(SIGINT);
        QTest::newRow("SIGHUP") << int(SIGHUP);
    }

    void terminationSignalSavesLikeQuit() {
        QFETCH(int, signal);
        TestDataFolder data;
        data.writeFile(QStringLiteral("notaratopics.txt"), kTopics);
        QProcess program;
        startHelper(program, {QStringLiteral("app")});
        QByteArray output;
        QVERIFY2(waitForLine(program, "ready", output), output.constData());
        signalChild(program, signal);
        QVERIFY(program.waitForFinished(20000));
        output += program.readAllStandardOutput();
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        QVERIFY2(!output.contains("message:"), output.constData());
        QCOMPARE(data.readFile(QStringLiteral("notaratopics.txt")),
                 kTopics + "Signalled\tOne\t\t\t\t\t\n");
        QCOMPARE(data.readFile(QStringLiteral("notara2.txt")).count("#Window"), 2);
        QVERIFY(!data.exists(QStringLiteral("notara2.lock")));
    }

    // While one copy runs, a second one says so, has the first bring its window forward and
    // closes without touching a file; the lock and the socket of a copy that was killed are taken
    // over by the next one.
    void secondCopyClosesAndAKilledCopysLockIsTakenOver() {
        TestDataFolder data;
        data.writeFile(QStringLiteral("notaratopics.txt"), kTopics);
        QProcess first;
        startHelper(first, {QStringLiteral("app")});
        QByteArray firstOutput;
        QVERIFY2(waitForLine(first, "ready", firstOutput), firstOutput.constData());
        // The first copy's new topic is saved by itself.
        const QByteArray saved = kTopics + "Signalled\tOne\t\t\t\t\t\n";
        QTRY_COMPARE(data.readFile(QStringLiteral("notaratopics.txt")), saved);

        QProcess second;
        startHelper(second, {QStringLiteral("app")});
        QVERIFY(second.waitForFinished(20000));
        QCOMPARE(second.exitCode(), 1);
        QCOMPARE(second.readAllStandardOutput(),
                 QByteArray("message: Notara 2 is already running.  This copy will close, so that "
                            "the two cannot overwrite each other's files.\n"));
        QVERIFY2(waitForLine(first, "shown again", firstOutput), firstOutput.constData());
        QCOMPARE(data.readFile(QStringLiteral("notaratopics.txt")), saved);

        signalChild(first, SIGKILL);
        QVERIFY(first.waitForFinished(10000));
        QVERIFY(data.exists(QStringLiteral("notara2.lock")));   // left behind
        QVERIFY(data.exists(QStringLiteral("notara2.socket"))); // left behind
        QCOMPARE(data.readFile(QStringLiteral("notaratopics.txt")), saved);

        QProcess third;
        startHelper(third, {QStringLiteral("app")});
        QByteArray thirdOutput;
        QVERIFY2(waitForLine(third, "ready", thirdOutput), thirdOutput.constData());
        QProcess fourth;
        startHelper(fourth, {QStringLiteral("app")});
        QVERIFY(fourth.waitForFinished(20000));
        QCOMPARE(fourth.exitCode(), 1);
        QVERIFY2(waitForLine(third, "shown again", thirdOutput), thirdOutput.constData());
        signalChild(third, SIGTERM);
        QVERIFY(third.waitForFinished(20000));
        QCOMPARE(third.exitCode(), 0);
        // The third copy adds its own topic of the same name.
        QCOMPARE(data.readFile(QStringLiteral("notaratopics.txt")),
                 saved + "Signalled\tOne\t\t\t\t\t\n");
        QVERIFY(!data.exists(QStringLiteral("notara2.lock")));
        QVERIFY(!data.exists(QStringLiteral("notara2.socket")));
    }

    // A data folder the program cannot write in is named with the reason, not taken for another
    // copy at work; the program closes without touching anything there.
    void folderThatCannotBeUsedIsNamedWithTheReason_data() {
        QTest::addColumn<QString>("fault");
        QTest::newRow("a file where the folder should be") << QStringLiteral("file");
        QTest::newRow("a read-only folder") << QStringLiteral("read-only");
        QTest::newRow("a read-only preferences folder, data folder missing")
            << QStringLiteral("read-only parent");
    }

    void folderThatCannotBeUsedIsNamedWithTheReason() {
        QFETCH(QString, fault);
        TestDataFolder data;
        QByteArray expected;
        const QFileDevice::Permissions readOnly = QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                                  QFileDevice::ReadGroup | QFileDevice::ExeGroup |
                                                  QFileDevice::ReadOther | QFileDevice::ExeOther;
        if (fault == u"file") {
            QFile file(data.dataPath());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(kTopics);
            file.close();
            expected = folderUnusable(data.dataPath(), "that name belongs to a file, not a folder");
        } else if (fault == u"read-only") {
            data.writeFile(QStringLiteral("notaratopics.txt"), kTopics);
            QVERIFY(QFile::setPermissions(data.dataPath(), readOnly));
            expected = folderUnusable(data.dataPath(), "there is no permission to write in it");
        } else {
            QVERIFY(QFile::setPermissions(data.configPath(), readOnly));
            expected = folderUnusable(data.dataPath(),
                                      "it cannot be made, because there is no permission to write "
                                      "in \"" +
                                          data.configPath().toUtf8() + "\"");
        }
        const QStringList before = QDir(data.dataPath()).entryList(QDir::AllEntries | QDir::Hidden);

        QProcess program;
        // Root may write anywhere: the program runs as nobody then, for permissions to matter.
        if (fault != u"file" && ::geteuid() == 0) {
            // A build inside a folder only root may enter (as mktemp -d makes) cannot be run as
            // nobody.
            if (!othersMayRun(helper()))
                QSKIP("the helper's folder cannot be entered by an unprivileged user");
            QVERIFY(QFile::setPermissions(data.configPath(), readOnly));
            program.setChildProcessModifier([] {
                if (::setgid(65534) != 0 || ::setuid(65534) != 0)
                    ::_exit(3);
            });
        }
        startHelper(program, {QStringLiteral("app")});
        QVERIFY(program.waitForFinished(20000));
        QCOMPARE(program.readAllStandardOutput(), expected);
        QCOMPARE(program.exitCode(), 1);
        QCOMPARE(QDir(data.dataPath()).entryList(QDir::AllEntries | QDir::Hidden), before);
        QFile::setPermissions(data.configPath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                     QFileDevice::ExeOwner);
        QFile::setPermissions(data.dataPath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                   QFileDevice::ExeOwner);
        if (fault == u"file") {
            QFile file(data.dataPath());
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), kTopics);
        } else if (fault == u"read-only") {
            QCOMPARE(data.readFile(QStringLiteral("notaratopics.txt")), kTopics);
        }
    }
};

QTEST_MAIN(TestKillSafety)
#include "tst_killsafety.moc"
