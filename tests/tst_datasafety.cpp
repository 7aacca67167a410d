// Nothing is lost when saving or reading goes wrong: a device that refuses writes, a data folder
// that vanishes, a folder where a file should be, a full disk, files that cannot be read, and
// damaged or hostile file contents, all through the real windows and FileIO.
#include "app/app.h"
#include "files/datafolder.h"
#include "files/fileio.h"
#include "prefs/directives.h"
#include "prefs/prefmodule.h"
#include "state/sharedstate.h"
#include "support/programsession.h"
#include "support/referencereader.h"
#include "support/scriptedplatform.h"
#include "support/testdatafolder.h"
#include "support/windowdriver.h"
#include "table/tablemodel.h"
#include "table/textrows.h"
#include "topic_rows/window2.h"
#include "topics/window1.h"
#include "widgets/saveprefs.h"
#include "windows/windows.h"

#include <functional>
#include <memory>
#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTest>

#ifdef Q_OS_LINUX
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>
#endif

using namespace WindowDriver;
using Rows = QList<QStringList>;

namespace {
// Two topics in the Topics file's layout: each line is a topic name and five more cells, and every
// cell is followed by a TAB, so a six-column row carries six TABs.
const QByteArray kTopics = "Doctors\tName\tTelephone\tStreet\tCity\tSpeciality\t\n"
                           "Books\tTitle\tAuthor\tPublisher\tYear\tShelf\t\n";
// Three rows of Doctors, five cells each, every cell closed by a TAB; the tests expect a row added
// with only a name to be written as that name and five TABs.
const QByteArray kDoctorsRows = "Smith\t555 1234\tHigh Street 1\tTown\tEyes\t\n"
                                "adams\t555 9876\tLow Road 2\tVillage\tTeeth\t\n"
                                "Brown\t555 0000\tMill Lane 3\tCity\tHeart\t\n";
// Two position directives; the tests that save preferences check for exactly two "#Window"
// directives afterwards.
const QByteArray kPrefs = "#Window1Position 150,150,712,280\n#Window2Position 100,100,990,400\n";

// File names inside the test data folder; `m_data->filePath` turns them into the paths the program
// uses.
const QString kTopicsFile = QStringLiteral("notaratopics.txt");
const QString kRowsFile = QStringLiteral("Doctors.txt");
const QString kPrefsFile = QStringLiteral("notara2.txt");

// The ways a save can meet a broken disk, with the reason the user is given.
const QString kFolderGone = QStringLiteral("data folder removed");
// Each fault name selects a branch in `inject`, `repair` and `verifyDiskUnchanged`, and a reason
// in `saveFailureReason`.
const QString kTargetIsFolder = QStringLiteral("target is a folder");
const QString kDiskFull = QStringLiteral("disk full");

// Maps a fault to the system error text expected inside the user's message; any fault other than
// the first two, including an empty one, gets the disk-full text.
QString saveFailureReason(const QString& fault) {
    if (fault == kFolderGone)
        return QStringLiteral("No such file or directory");
    if (fault == kTargetIsFolder)
        return QStringLiteral("Filename refers to a directory");
    return QStringLiteral("No space left on device");
}

// Builds the exact message a failed save must show: the wording depends on which file failed, and
// any file other than the topics or preferences file is taken to be the rows of Doctors.
QString saveFailureMessage(const QString& file, const QString& path, const QString& reason) {
    if (file == kTopicsFile)
        return QStringLiteral("The list of Topics could not be saved to \"%1\": %2.")
            .arg(path, reason);
    if (file == kPrefsFile)
        return QStringLiteral("The window positions could not be saved to \"%1\": %2.")
            .arg(path, reason);
    return QStringLiteral("The rows of Doctors could not be saved to \"%1\": %2.")
        .arg(path, reason);
}

// Accepts `room` bytes, handing them on to `target` when there is one, then refuses every write,
// like a disk that fills up in the middle of a save.
class FailingDevice : public QIODevice {
public:
    // The device opens itself write-only at once, so callers can write to it without opening it
    // first.
    FailingDevice(qint64 room, QIODevice* target = nullptr) : m_room(room), m_target(target) {
        open(QIODevice::WriteOnly);
    }
    // Every byte the device took, in order; tests check it is a prefix of what the writer meant to
    // write.
    QByteArray accepted;

protected:
    // Reading is never allowed; this device only stands in for a file being written.
    qint64 readData(char*, qint64) override { return -1; }
    // Takes as much of the write as room allows and returns that count, which QIODevice treats as
    // a short write. Example: room 1000 and a 4096-byte write gives 1000, leaving room 0, so the
    // next write returns -1 with the error string set.
    qint64 writeData(const char* data, qint64 size) override {
        if (m_room <= 0) {
            setErrorString(QStringLiteral("No space left on device"));
            return -1;
        }
        const qint64 taken = std::min(size, m_room);
        // When forwarding to a real device, a short write there fails the whole call before
        // anything is recorded in `accepted` or taken from the room.
        if (m_target && m_target->write(data, taken) != taken)
            return -1;
        accepted.append(data, taken);
        m_room -= taken;
        return taken;
    }

private:
    // Bytes still accepted; reaches zero and then stays there.
    qint64 m_room;
    // Not owned; may be null, in which case the bytes are only recorded.
    QIODevice* m_target;
};

// What a reader must make of a file's bytes, worked out the plain way.
Rows expectedRows(const QByteArray& bytes, int columns) {
    // The reference reader gives the rows a plain reading of the bytes must yield; the readers
    // under test are compared against it.
    return ReferenceReader::rows(bytes, columns);
}

// Copies every row of a TextRows, in order, so two tables can be compared as plain lists.
Rows allRows(const TextRows& rows) {
    Rows result;
    for (qsizetype r = 0; r < rows.rowCount(); ++r)
        result.append(rows.row(r));
    return result;
}

// Reads bytes into a fresh table of the given column count; used to check that what was written
// reads back the same.
Rows loadedRows(const QByteArray& bytes, int columns) {
    TextRows rows(columns);
    rows.loadFileBytes(bytes);
    return allRows(rows);
}

// Rows compared without printing megabytes when they differ.
bool sameRows(const Rows& a, const Rows& b) {
    // Equal lists end here quietly; the logging below is only for the failing case.
    if (a == b)
        return true;
    // Logs both sizes, then only the first differing row, each cut to 80 characters of cells
    // joined with '|', so a 10 MB row does not flood the log.
    qWarning("rows differ: %lld rows against %lld", qlonglong(a.size()), qlonglong(b.size()));
    for (qsizetype r = 0; r < std::min(a.size(), b.size()); ++r) {
        if (a[r] != b[r]) {
            qWarning("first difference in row %lld: %s / %s", qlonglong(r),
                     qPrintable(a[r].join(u'|').left(80)), qPrintable(b[r].join(u'|').left(80)));
            break;
        }
    }
    return false;
}

// A fixed seed gives the same bytes on every run, so a failing row can be repeated.
QByteArray randomBytes(qsizetype size, quint32 seed) {
    QRandomGenerator random(seed);
    // Left uninitialized because the loop below overwrites every byte.
    QByteArray bytes(size, Qt::Uninitialized);
    for (char& c : bytes)
        c = char(random.bounded(256));
    return bytes;
}

// Root ignores file permissions, so permission-based unreadability cannot be produced; on non-Unix
// systems this answers false.
bool runningAsRoot() {
#ifdef Q_OS_UNIX
    return ::geteuid() == 0;
#else
    return false;
#endif
}
} // namespace

// Drives the real windows, FileIO and the preferences code against a private data folder,
// injecting disk faults and hostile file contents, and checks the user's messages and the bytes
// left on disk.
class TestDataSafety : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDataFolder> m_data;
    // Records what the program shows the user (`messages`, `shown`) and supplies the answers and
    // state it asks for, such as the shift key and the available screen area.
    std::unique_ptr<ScriptedPlatform> m_user;
    QString m_mountPoint; // a small tmpfs over the preferences folder, while mounted

    // Fresh data: the two topics, the rows of Doctors and the preferences, on a disk of 256 KB
    // when the test fills the disk. False (with the reason in `why`) when that disk cannot be
    // mounted here.
    bool start(const QString& fault, QString* why = nullptr) {
        // Only the disk-full fault needs the small disk; mounting comes before the files are
        // written, because a mount hides whatever the folder held before it.
        if (fault == kDiskFull && !mountSmallDisk(why))
            return false;
        // Every test starts from the same three files, then loads preferences from them.
        m_data->writeFile(kTopicsFile, kTopics);
        m_data->writeFile(kRowsFile, kDoctorsRows);
        m_data->writeFile(kPrefsFile, kPrefs);
        Windows::state().loadPrefs();
        return true;
    }

    // Mounting needs privileges; when it is refused, the reason goes to `why` and the caller skips
    // the test instead of failing it.
    bool mountSmallDisk(QString* why) {
#ifdef Q_OS_LINUX
        // The mount point is the preferences folder of the test data folder.
        const QByteArray point = QFile::encodeName(m_data->configPath());
        if (::mount("tmpfs", point.constData(), "tmpfs", 0, "size=256k") != 0) {
            *why = QStringLiteral("mount -t tmpfs -o size=256k is not permitted here (%1)")
                       .arg(QString::fromLocal8Bit(std::strerror(errno)));
            return false;
        }
        // Remembered only after a successful mount, so `cleanup` unmounts only what this test
        // mounted.
        m_mountPoint = m_data->configPath();
        return true;
#else
        *why = QStringLiteral("a small tmpfs can only be mounted on Linux");
        return false;
#endif
    }

    // The filler lies under the mounted folder, so it takes space from the small disk.
    QString fillerPath() const {
        return m_data->configPath() + QStringLiteral("/filler");
    }

    // Writes a file until the disk has no byte left.
    void fillDisk() {
#ifdef Q_OS_LINUX
        // Raw POSIX calls are used so the loop sees each write's result and the errno that ends
        // it.
        const int fd =
            ::open(QFile::encodeName(fillerPath()).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // QVERIFY returns only from this helper; callers check `QTest::currentTestFailed`
        // afterwards.
        QVERIFY(fd >= 0);
        static const char block[4096] = {};
        // Writes whole 4096-byte blocks until one is refused or partly written.
        while (::write(fd, block, sizeof block) > 0) {
        }
        // Then single bytes take up the last space smaller than a block, so not one byte is left.
        while (::write(fd, block, 1) > 0) {
        }
        const int lastError = errno;
        ::close(fd);
        // The loops must have stopped for lack of space, not for some other error.
        QCOMPARE(lastError, ENOSPC);
#endif
    }

    // Breaks the disk after the windows have read their data, so only saving meets the fault.
    void inject(const QString& fault, const QString& file) {
        if (fault == kFolderGone) {
            // Removes the whole data folder, files included.
            QVERIFY(QDir(m_data->dataPath()).removeRecursively());
        } else if (fault == kTargetIsFolder) {
            // Replaces the file with an empty folder of the same name, so opening it for writing
            // fails.
            QFile::remove(m_data->filePath(file));
            QVERIFY(QDir().mkdir(m_data->filePath(file)));
        } else if (fault == kDiskFull) {
            fillDisk();
        }
    }

    // What the user does to make a save possible again.
    void repair(const QString& fault, const QString& file) {
        // Recreates the data folder, which is empty; the save that follows must write the file
        // again.
        if (fault == kFolderGone)
            m_data->makeDataFolder();
        else if (fault == kTargetIsFolder)
            QVERIFY(QDir().rmdir(m_data->filePath(file)));
        else if (fault == kDiskFull)
            QVERIFY(QFile::remove(fillerPath()));
    }

    // After a failed save the disk holds what it held before: the old file whole, the folder
    // still a folder with nothing put into it, and no temporary file left behind.
    void verifyDiskUnchanged(const QString& fault, const QString& file, const QByteArray& old,
                             const QStringList& entriesBefore) {
        // With the folder gone, the failed save must not have recreated it; there is nothing to
        // list, so the entry comparison is skipped.
        if (fault == kFolderGone) {
            QVERIFY(!QFileInfo::exists(m_data->dataPath()));
            return;
        }
        if (fault == kTargetIsFolder) {
            QVERIFY(QFileInfo(m_data->filePath(file)).isDir());
            QVERIFY(QDir(m_data->filePath(file))
                        .isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden |
                                 QDir::System));
        } else {
            // For a full disk the old file must still hold exactly its earlier bytes.
            QCOMPARE(m_data->readFile(file), old);
        }
        // Same names as before the save, so no temporary or half-written file was left next to the
        // target.
        QCOMPARE(entries(), entriesBefore);
    }

    // Sorted names of every entry, hidden and system ones too, so a leftover hidden temporary file
    // is caught.
    QStringList entries() const {
        return QDir(m_data->dataPath())
            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                       QDir::Name);
    }

    static Window1* topicsWindow() {
        return ProgramSession::topicsWindow();
    }
    static Window2* openTopic(int row) {
        return ProgramSession::openTopic(row);
    }

    // How many times exactly this text was shown since the last `clear`.
    int count(const QString& message) const {
        return int(m_user->messages().count(message));
    }

    // The ways out that save a window's data on the way, with the window that must stay open
    // when its save fails.
    static bool roadLeavesFromTopic(const QString& road) {
        // These two roads leave while a topic's rows window is open, so the rows file is the one
        // whose save must fail; the other two leave from the Topics window.
        return road == u"close box" || road == u"quit routine, topic open";
    }
    void takeRoadOut(const QString& road) {
        // "Quit button" clicks the Topics window's quit button, "close box" closes the rows
        // window, and both "quit routine" roads call the quit routine directly.
        if (road == u"Quit button")
            click(Windows::existingWindow1()->MyQuit);
        else if (road == u"close box")
            Windows::existingWindow2()->close();
        else
            App::quitProgram(0);
    }

    // The bytes of the damaged and hostile files the readers meet.
    static void hostileFiles() {
        // Shared by the three reader tests and the preferences test, which adds rows of its own
        // after these.
        QTest::addColumn<QByteArray>("bytes");
        // A single 10 MB line with no TAB and no line end.
        QByteArray longLine(10 * 1024 * 1024, 'x');
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("only a byte-order mark") << QByteArray("\xEF\xBB\xBF");
        QTest::newRow("only line ends") << QByteArray("\r\n\n\r\r\r\n");
        // 64 KB of any byte values, NULs included.
        QTest::newRow("random bytes with NULs") << randomBytes(64 * 1024, 20240607);
        QTest::newRow("random text bytes") << [] {
            QByteArray bytes = randomBytes(64 * 1024, 7);
            for (char& c : bytes)
                c = "ab\t\r\n\xC3\xA9\xEF\xBB\xBF\x00"[uchar(c) % 12];
            return bytes;
        }();
        QTest::newRow("10 MB line without a line end") << longLine;
        QTest::newRow("10 MB line of cells and TABs") << [] {
            QByteArray bytes;
            // One very long line of numbered cells with no line end.
            for (int i = 0; i < 700000; ++i)
                bytes += "cell " + QByteArray::number(i) + '\t';
            return bytes;
        }();
        static const char nuls[] = "a\0b\tc\0\td\n\0\n\0\0\t\0\n";
        // `sizeof nuls - 1` keeps the embedded NULs and drops only the literal's closing one;
        // built from a plain `const char*`, the array would stop at the first NUL.
        QTest::newRow("NUL bytes in cells") << QByteArray(nuls, sizeof nuls - 1);
        QTest::newRow("mixed line ends") << QByteArray("a\r\nb\rc\nd\n\re\r\n\r\nf");
        QTest::newRow("not UTF-8") << QByteArray("Caf\xE9\tna\xEFve\t\xFF\xFE\n\x80\x81\x82\n");
        // The literal is split so the following letter is not read as another hex digit of the
        // escape before it; the same is done in the row below.
        QTest::newRow("truncated UTF-8 at the end") << QByteArray("Stra\xC3\x9F"
                                                                  "e\tK\xC3");
        QTest::newRow("byte-order mark in the middle") << QByteArray("a\tb\t\n\xEF\xBB\xBF"
                                                                     "c\td\xEF\xBB\xBF\t\n");
        QTest::newRow("first cell begins with a byte-order mark")
            << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBFx\ty\t\n");
        // A line with far more TABs than any table has columns.
        QTest::newRow("hundreds of TABs in a line")
            << QByteArray("a" + QByteArray(600, '\t') + "z\nb\tc\n");
        QTest::newRow("lines of TABs only") << QByteArray("\t\n\t\t\t\t\t\t\t\t\n");
    }

private slots:
    // Each test row gets a new data folder and a new scripted platform, and the quit state left by
    // an earlier row is cleared.
    void init() {
        m_data = std::make_unique<TestDataFolder>();
        m_user = std::make_unique<ScriptedPlatform>();
        App::resetQuitState();
    }

    void cleanup() {
        // A save that still fails holds the program once; the second quit leaves.
        App::quitProgram(0);
        if (!App::isQuitting())
            App::quitProgram(0);
        // Windows closed during the test are deleted later by Qt; sending those events now deletes
        // them before the next row opens its own.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        App::resetQuitState();
#ifdef Q_OS_LINUX
        // MNT_DETACH unmounts even while something still uses the mount, so a leftover open file
        // cannot leave the small disk in place.
        if (!m_mountPoint.isEmpty()) {
            if (::umount2(QFile::encodeName(m_mountPoint).constData(), MNT_DETACH) != 0)
                qWarning("could not unmount %s: %s", qPrintable(m_mountPoint),
                         std::strerror(errno));
            m_mountPoint.clear();
        }
#endif
        // The platform goes first, then the data folder, which the next `init` replaces.
        m_user.reset();
        m_data.reset();
    }

    // TextRows::writeTo reports a device that stops taking bytes, and what reached the device
    // is the start of the file, never anything else.
    void writeToReportsAFailingDevice_data() {
        // Six columns stand for the Topics table and five for the rows of a topic.
        QTest::addColumn<int>("columns");
        QTest::addColumn<qint64>("room"); // -1: the whole file, -2: one byte less
        for (const int columns : {6, 5}) {
            const char* table = columns == 6 ? "topics" : "rows";
            QTest::addRow("%s, no room", table) << columns << qint64(0);
            QTest::addRow("%s, one byte", table) << columns << qint64(1);
            QTest::addRow("%s, inside a row", table) << columns << qint64(1000);
            QTest::addRow("%s, one block", table) << columns << qint64(1 << 20);
            QTest::addRow("%s, one byte short", table) << columns << qint64(-2);
            QTest::addRow("%s, room for all", table) << columns << qint64(-1);
        }
    }

    // Writes more than 2 MB through a device that refuses after `room` bytes, at the very start,
    // inside a row, after one block, one byte short and with room for all.
    void writeToReportsAFailingDevice() {
        QFETCH(int, columns);
        QFETCH(qint64, room);
        // More than one block of a megabyte, and a cell longer than a block, which the writer
        // hands over in one piece.
        TextRows rows(columns);
        // 60000 short rows push the file beyond two 1 MB blocks; rows with six cells are also
        // written to the five-column table.
        for (int i = 0; i < 60000; ++i)
            rows.appendRow({QStringLiteral("Name %1").arg(i), QStringLiteral("555 %1").arg(i),
                            QStringLiteral("Street %1"), QStringLiteral("Town"),
                            QStringLiteral("Note"), QStringLiteral("Sixth")});
        // A single cell of 1.5 million characters, larger than one block.
        rows.appendRow({QString(1500000, QLatin1Char('L')), QStringLiteral("after")});
        rows.appendRow({QStringLiteral("last")});
        const QByteArray whole = rows.toFileBytes();
        QVERIFY(whole.size() > 2 * (1 << 20));
        // Turns the markers into sizes. Example: for a 3,000,000-byte file, -1 becomes 3,000,000
        // and -2 becomes 2,999,999.
        if (room < 0)
            room = whole.size() + room + 1;

        FailingDevice device(room);
        const bool ok = rows.writeTo(device);
        // Success is expected exactly when the device had room for the whole file.
        QCOMPARE(ok, room >= whole.size());
        // Whatever the device took must be the start of the file, with nothing skipped or
        // reordered.
        QVERIFY(whole.startsWith(device.accepted));
        if (ok)
            QCOMPARE(device.accepted.size(), whole.size());
    }

    // A save whose writing fails half-way leaves the old file as it was and no temporary file.
    void saveAtomicallyKeepsTheOldFileWhenWritingFails_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<qint64>("room");
        for (const QString& file : {kTopicsFile, kRowsFile, kPrefsFile}) {
            QTest::addRow("%s, no room", qPrintable(file)) << file << qint64(0);
            QTest::addRow("%s, half", qPrintable(file)) << file << qint64(-50);
            QTest::addRow("%s, one byte short", qPrintable(file)) << file << qint64(-1);
        }
    }

    // Runs FileIO::saveAtomically with a writer that fails part way through and checks that the
    // target keeps its old bytes and no temporary file remains.
    void saveAtomicallyKeepsTheOldFileWhenWritingFails() {
        QFETCH(QString, file);
        QFETCH(qint64, room);
        QVERIFY(start(QString()));
        // Asks the program for each file's path, and the next line checks it is the test folder's
        // path for that file.
        const QString path = file == kTopicsFile ? DataFolder::topicsFilePath()
                             : file == kPrefsFile
                                 ? DataFolder::prefsFilePath()
                                 : DataFolder::rowsFilePath(QStringLiteral("Doctors"));
        QCOMPARE(path, m_data->filePath(file));
        const QByteArray old = m_data->readFile(file);
        const QStringList entriesBefore = entries();

        QByteArray replacement;
        if (file == kPrefsFile) {
            // New preferences bytes for two windows; the other files get 5000 new rows.
            replacement = formatPrefs(QRect(1, 2, 800, 300), QRect(3, 4, 1000, 500));
        } else {
            TextRows rows(file == kTopicsFile ? 6 : 5);
            for (int i = 0; i < 5000; ++i)
                rows.appendRow({QStringLiteral("New %1").arg(i), QStringLiteral("x")});
            replacement = rows.toFileBytes();
        }
        // -50 means half the replacement, another negative value that many bytes fewer than all of
        // it. Example: for 40,000 bytes, -50 gives 20,000 and -1 gives 39,999.
        room = room == -50 ? replacement.size() / 2 : room < 0 ? replacement.size() + room : room;

        QString error;
        const bool saved = FileIO::saveAtomically(
            path,
            [&](QIODevice& out) {
                // Passes up to `room` bytes on to the device saveAtomically gave, then refuses, so
                // the write breaks part way through the temporary file.
                FailingDevice device(room, &out);
                if (file == kPrefsFile)
                    return device.write(replacement) == replacement.size();
                TextRows rows(file == kTopicsFile ? 6 : 5);
                rows.loadFileBytes(replacement);
                return rows.writeTo(device);
            },
            &error);
        QVERIFY(!saved);
        QVERIFY(!error.isEmpty());
        // The old file is untouched, and the unchanged entry list shows the temporary file was
        // removed.
        QCOMPARE(m_data->readFile(file), old);
        QCOMPARE(entries(), entriesBefore);
    }

    // A save that fails at a save point that stays in the window tells the user once, naming the
    // file and why, keeps the rows in the list and the old file whole; once the user has made
    // room, the next save succeeds.
    void failedSaveKeepsTheDataAndTheOldFile_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("fault");
        for (const QString& file : {kTopicsFile, kRowsFile, kPrefsFile}) {
            for (const QString& fault : {kFolderGone, kTargetIsFolder, kDiskFull})
                QTest::addRow("%s, %s", qPrintable(file), qPrintable(fault)) << file << fault;
        }
    }

    // For each file and fault: makes a change, breaks the disk, saves, checks the message, the
    // data and the disk, then repairs and saves again.
    void failedSaveKeepsTheDataAndTheOldFile() {
        QFETCH(QString, file);
        QFETCH(QString, fault);
        QString why;
        if (!start(fault, &why))
            QSKIP(qPrintable(why));
        Window1* topics = topicsWindow();
        QVERIFY(topics);
        // The rows window is opened for the rows file and for preferences alike; the topics file
        // is saved from the Topics window alone.
        Window2* rows = file == kTopicsFile ? nullptr : openTopic(0);
        QVERIFY(file == kTopicsFile || rows);
        const QString path = m_data->filePath(file);
        const QByteArray old = m_data->readFile(file);
        inject(fault, file);
        // QVERIFY inside `inject` only leaves that helper, so the test stops here itself when the
        // injection failed.
        if (QTest::currentTestFailed())
            return;
        const QStringList entriesBefore = entries();
        m_user->clear();
        m_user->shift = true; // deletes without asking

        QByteArray kept;
        std::function<bool()> save;
        if (file == kTopicsFile) {
            // Deleting the second topic leaves one row, so the saved list must hold only the first
            // line of `kTopics`.
            clickRow(topics->LB1, 1);
            click(topics->MyDelete);
            QCOMPARE(topics->model()->rowCount(), 1);
            save = [topics] { return topics->SaveNotaraTopics(); };
            // `indexOf('\n') + 1` keeps the first line with its line end.
            kept = kTopics.left(kTopics.indexOf('\n') + 1);
        } else if (file == kRowsFile) {
            // Deleting row 1 must leave Smith and Brown, as written out in `kept` below.
            clickRow(rows->LB1, 1);
            click(rows->MyDelete);
            save = [rows] { return rows->SaveNotara(); };
            kept = "Smith\t555 1234\tHigh Street 1\tTown\tEyes\t\n"
                   "Brown\t555 0000\tMill Lane 3\tCity\tHeart\t\n";
        } else {
            save = [] { return savePrefs(Windows::state()); };
        }
        // The save point must report failure.
        QVERIFY(!save());

        const QString message = saveFailureMessage(file, path, saveFailureReason(fault));
        // A delete in the Topics window saves at once and says so; the rows' background save
        // is taken in by the save point that follows it, which says it once.
        QCOMPARE(m_user->messages(), QStringList(file == kTopicsFile ? 2 : 1, message));
        if (file == kTopicsFile)
            QCOMPARE(topics->model()->rows().toFileBytes(), kept);
        else if (file == kRowsFile)
            QCOMPARE(rows->model()->rows().toFileBytes(), kept);
        // The data stays in the window and the disk keeps its earlier state, whatever the fault.
        verifyDiskUnchanged(fault, file, old, entriesBefore);
        if (QTest::currentTestFailed())
            return;

        repair(fault, file);
        if (QTest::currentTestFailed())
            return;
        m_user->clear();
        QVERIFY(save());
        // A data file that had gone from the disk is written again, and the user is told so.
        const bool fileHadGone = fault != kDiskFull && file != kPrefsFile;
        QCOMPARE(m_user->messages(),
                 fileHadGone
                     ? QStringList{QStringLiteral("Another program has removed or renamed "
                                                  "\"%1\".  Notara 2 has saved %2 to it "
                                                  "again.")
                                       .arg(path, file == kTopicsFile
                                                      ? QStringLiteral("the list of Topics")
                                                      : QStringLiteral("the rows of Doctors"))}
                     : QStringList());
        // Nothing else was shown besides these messages.
        QCOMPARE(m_user->shown.size(), m_user->messages().size());
        if (file == kPrefsFile)
            QCOMPARE(m_data->readFile(file).count("#Window"), 2);
        else
            QCOMPARE(m_data->readFile(file), kept);
    }

    // On the way out, data that could not be saved keeps its window open once, with the data;
    // the user who has made room leaves with everything saved, and the one who has not may
    // leave at the second try.
    void failedSaveOnTheWayOutKeepsTheWindowOnce_data() {
        QTest::addColumn<QString>("road");
        QTest::addColumn<QString>("fault");
        for (const char* road : {"Quit button", "quit routine, topics shown", "close box",
                                 "quit routine, topic open"}) {
            for (const QString& fault : {kFolderGone, kTargetIsFolder, kDiskFull})
                QTest::addRow("%s, %s", road, qPrintable(fault))
                    << QString::fromLatin1(road) << fault;
        }
    }

    // Changes data, breaks the disk, leaves by one of four ways and checks the first attempt is
    // refused once while keeping the window, then that a second attempt leaves.
    void failedSaveOnTheWayOutKeepsTheWindowOnce() {
        QFETCH(QString, road);
        QFETCH(QString, fault);
        QString why;
        if (!start(fault, &why))
            QSKIP(qPrintable(why));
        Window1* topics = topicsWindow();
        QVERIFY(topics);
        const bool fromTopic = roadLeavesFromTopic(road);
        ListWindow* window = topics;
        TableModel* model = topics->model();
        QString file = kTopicsFile;
        // The Topics window by default; the branch below switches to the rows window when the road
        // leaves from a topic.
        QByteArray expected = kTopics + "Cars\t\t\t\t\t\t\n";
        if (fromTopic) {
            Window2* rows = openTopic(0);
            QVERIFY(rows);
            typeInto(rows->TextField1, "Jones");
            click(rows->AddRow);
            window = rows;
            model = rows->model();
            file = kRowsFile;
            expected = kDoctorsRows + "Jones\t\t\t\t\t\n";
        } else {
            typeInto(topics->TextField1, "Cars");
            click(topics->AddTopic);
        }
        // The change is in the model before any save is tried.
        QCOMPARE(model->rows().toFileBytes(), expected);
        const QByteArray old = m_data->readFile(file);
        inject(fault, file);
        if (QTest::currentTestFailed())
            return;
        const QStringList entriesBefore = entries();
        m_user->clear();
        const QString message =
            saveFailureMessage(file, m_data->filePath(file), saveFailureReason(fault));

        takeRoadOut(road);
        QCOMPARE(count(message), 1);
        // The first try to leave must be held back, with the same window still present and
        // visible.
        QVERIFY(!App::isQuitting());
        // Both sides are cast to the common base so QCOMPARE compares pointers of one type.
        QCOMPARE(fromTopic ? static_cast<ListWindow*>(Windows::existingWindow2())
                           : static_cast<ListWindow*>(Windows::existingWindow1()),
                 window);
        QVERIFY(window->isVisible());
        QCOMPARE(model->rows().toFileBytes(), expected);
        verifyDiskUnchanged(fault, file, old, entriesBefore);
        if (QTest::currentTestFailed())
            return;

        m_user->clear();
        // Only the full disk is repaired here: the second try then saves the rows or topics and
        // the preferences, and shows nothing.
        if (fault == kDiskFull) {
            repair(fault, file);
            if (QTest::currentTestFailed())
                return;
            takeRoadOut(road);
            QVERIFY(m_user->shown.isEmpty());
            QCOMPARE(m_data->readFile(file), expected);
            QCOMPARE(m_data->readFile(kPrefsFile).count("#Window"), 2);
        } else {
            // Without a repair, the second try shows the failure once more and then leaves anyway.
            takeRoadOut(road);
            QCOMPARE(count(message), 1);
        }
        // Either way the program is quitting and both windows are gone.
        QVERIFY(App::isQuitting());
        QVERIFY(!Windows::existingWindow1());
        QVERIFY(!Windows::existingWindow2());
    }

    // Leaving a window for the other one after its data could not be saved must not drop the
    // data: the Topics button of a topic and the Use button of the Topics window.
    void failedSaveBeforeChangingWindowsKeepsTheData_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("fault");
        for (const char* button : {"Topics", "Use"}) {
            // Only these two faults are used here.
            for (const QString& fault : {kTargetIsFolder, kDiskFull})
                QTest::addRow("%s, %s", button, qPrintable(fault))
                    << QString::fromLatin1(button) << fault;
        }
    }

    // Changes data, breaks the disk, then switches windows; the switch must be refused once with
    // the data kept, and after a repair the same button saves and switches.
    void failedSaveBeforeChangingWindowsKeepsTheData() {
        QFETCH(QString, button);
        QFETCH(QString, fault);
        QString why;
        if (!start(fault, &why))
            QSKIP(qPrintable(why));
        Window1* topics = topicsWindow();
        QVERIFY(topics);
        if (button == u"Topics") {
            Window2* rows = openTopic(0);
            QVERIFY(rows);
            typeInto(rows->TextField1, "Jones");
            click(rows->AddRow);
            const QByteArray expected = kDoctorsRows + "Jones\t\t\t\t\t\n";
            inject(fault, kRowsFile);
            if (QTest::currentTestFailed())
                return;
            m_user->clear();
            // The Topics button tries to save the rows first; with the disk broken that save
            // fails.
            click(rows->ShowTopics);
            QCOMPARE(count(saveFailureMessage(kRowsFile, m_data->filePath(kRowsFile),
                                              saveFailureReason(fault))),
                     1);
            // The topic stays open with its rows, as when the window is closed.
            QVERIFY(rows->isVisible() && Windows::state().topic.MyTopic == u"Doctors");
            QCOMPARE(rows->model()->rows().toFileBytes(), expected);
            repair(fault, kRowsFile);
            if (QTest::currentTestFailed())
                return;
            // After the repair the same button saves the rows, including the added row.
            click(rows->ShowTopics);
            QCOMPARE(m_data->readFile(kRowsFile), expected);
        } else {
            typeInto(topics->TextField1, "Cars");
            click(topics->AddTopic);
            const QByteArray expected = kTopics + "Cars\t\t\t\t\t\t\n";
            inject(fault, kTopicsFile);
            if (QTest::currentTestFailed())
                return;
            m_user->clear();
            // Selecting the first topic and pressing Use starts a save of the topics list before
            // the topic would open.
            clickRow(topics->LB1, 0);
            click(topics->UseTopic);
            QCOMPARE(count(saveFailureMessage(kTopicsFile, m_data->filePath(kTopicsFile),
                                              saveFailureReason(fault))),
                     1);
            // The Topics window stays open with the new topic.
            QCOMPARE(Windows::existingWindow1(), topics);
            QCOMPARE(topics->model()->rows().toFileBytes(), expected);
            repair(fault, kTopicsFile);
            if (QTest::currentTestFailed())
                return;
            clickRow(topics->LB1, 0);
            click(topics->UseTopic);
            QCOMPARE(m_data->readFile(kTopicsFile), expected);
        }
    }

    // A file that exists but cannot be read: the user is told when it is read, and it is never
    // replaced; the window holding what the user added stays open once on the way out, saying
    // that quitting again leaves without saving. With nothing added there is nothing to lose, and
    // the program leaves at once.
    void unreadableFileIsNeverReplaced_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("folder"); // a folder of the file's name, or a file without
                                          // read permission
        QTest::addColumn<bool>("added");  // the user added a row before quitting
        for (const QString& file : {kTopicsFile, kRowsFile, kPrefsFile}) {
            QTest::addRow("%s, a folder", qPrintable(file)) << file << true << true;
            QTest::addRow("%s, no read permission", qPrintable(file)) << file << false << true;
            if (file != kPrefsFile)
                QTest::addRow("%s, a folder, nothing added", qPrintable(file))
                    << file << true << false;
        }
    }

    void unreadableFileIsNeverReplaced() {
        QFETCH(QString, file);
        QFETCH(bool, folder);
        QFETCH(bool, added);
        // Without root no permission can be withheld, so only the folder rows run there.
        if (!folder && runningAsRoot())
            QSKIP("Running as root, which reads any file whatever its permissions; the rows with "
                  "a folder of the file's name cover an unreadable file here");
        QVERIFY(start(QString()));
        const QString path = m_data->filePath(file);
        const QByteArray old = m_data->readFile(file);
        if (folder) {
            QVERIFY(QFile::remove(path));
            QVERIFY(QDir().mkdir(path));
        } else {
            // Only the owner's write bit stays set, so reading the file is refused.
            QVERIFY(QFile::setPermissions(path, QFileDevice::WriteOwner));
        }
        const QStringList entriesBefore = entries();
        // The reader's error text differs between the two ways the file is made unreadable.
        const QString reason = folder ? QStringLiteral("file to open is a directory")
                                      : QStringLiteral("Permission denied");
        // Restores read permission before reading the old bytes back, so the check can read what
        // the test had blocked.
        const auto verifyLeftAsItWas = [&] {
            QCOMPARE(entries(), entriesBefore);
            if (folder) {
                QVERIFY(QFileInfo(path).isDir());
            } else {
                QVERIFY(
                    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
                QCOMPARE(m_data->readFile(file), old);
            }
        };

        if (file == kPrefsFile) {
            // Preferences are reset to their defaults and read again from the now unreadable file.
            Windows::state().prefs = prefModule();
            Windows::state().loadPrefs();
            QCOMPARE(Windows::state().prefs.Window1Width, 712); // the defaults
            QCOMPARE(Windows::state().prefs.Window2Width, 990);
            QVERIFY(topicsWindow());
            QVERIFY(openTopic(0));
            m_user->clear();
            QEXPECT_FAIL("notara2.txt, no read permission",
                         "loadPrefs does not remember a preferences file it could not read, and "
                         "savePrefs replaces it",
                         Abort);
            // The save must fail with one message naming the path, and leave the unreadable file
            // or folder as it was.
            QVERIFY(!savePrefs(Windows::state()));
            QCOMPARE(m_user->messages().size(), 1);
            QVERIFY(m_user->messages().first().startsWith(
                QStringLiteral("The window positions could not be saved to \"%1\": ").arg(path)));
            verifyLeftAsItWas();
            if (QTest::currentTestFailed())
                return;
            return;
        }

        Window1* topics = topicsWindow();
        QVERIFY(topics);
        ListWindow* window = topics;
        QString readMessage =
            QStringLiteral("The list of Topics could not be read from \"%1\": %2.  The file will "
                           "be left as it is.")
                .arg(path, reason);
        QString refusal = QStringLiteral("The list of Topics was not saved, so that \"%1\", which "
                                         "could not be read, is left as it is.")
                              .arg(path);
        if (file == kTopicsFile) {
            QCOMPARE(m_user->messages(), QStringList{readMessage});
            // The unreadable file loads as an empty list; the message says the file will be left
            // as it is.
            QCOMPARE(topics->model()->rowCount(), 0);
            if (added) {
                typeInto(topics->TextField1, "Cars");
                click(topics->AddTopic);
            }
        } else {
            Window2* rows = openTopic(0);
            QVERIFY(rows);
            readMessage = QStringLiteral("The rows of Doctors could not be read from \"%1\": %2.  "
                                         "The file will be left as it is.")
                              .arg(path, reason);
            refusal = QStringLiteral("The rows of Doctors were not saved, so that \"%1\", which "
                                     "could not be read, is left as it is.")
                          .arg(path);
            QCOMPARE(m_user->messages(), QStringList{readMessage});
            QCOMPARE(rows->model()->rowCount(), 0);
            if (added) {
                typeInto(rows->TextField1, "Jones");
                click(rows->AddRow);
            }
            window = rows;
        }

        // `window` is the window holding what the user added; it must stay open on each first
        // refusal.
        if (added) {
            // Leaving for the other window keeps this one once too, and says what a second try
            // does.
            m_user->clear();
            if (file == kTopicsFile) {
                clickRow(topics->LB1, 0);
                click(topics->UseTopic);
                QCOMPARE(m_user->messages(),
                         QStringList{refusal + QStringLiteral("  Press Use again to open the Topic "
                                                              "without saving the list.")});
            } else {
                // The rows window's Topics button is refused once with the rows kept, and the
                // message says pressing it again leaves without saving.
                click(static_cast<Window2*>(window)->ShowTopics);
                QCOMPARE(m_user->messages(),
                         QStringList{refusal + QStringLiteral("  Press Topics again to leave "
                                                              "without saving the rows.")});
            }
            QVERIFY(window->isVisible());
        }
        m_user->clear();
        // The first quit is held only when something was added; the second quit leaves and shows
        // the refusal alone.
        App::quitProgram(0);
        if (added) {
            QCOMPARE(
                m_user->messages(),
                QStringList{refusal + QStringLiteral("  Quit again to leave without saving.")});
            QVERIFY(!App::isQuitting());
            QVERIFY(window->isVisible());
            m_user->clear();
            App::quitProgram(0);
            QCOMPARE(m_user->messages(), QStringList{refusal});
        } else {
            // With nothing added there is nothing to lose, so quitting leaves at once and shows
            // nothing.
            QVERIFY(m_user->shown.isEmpty());
        }
        QVERIFY(App::isQuitting());
        QVERIFY(!Windows::existingWindow1() && !Windows::existingWindow2());
        // After quitting, the unreadable file or folder must still be there unchanged.
        verifyLeftAsItWas();
        if (QTest::currentTestFailed())
            return;
    }

    // Damaged and hostile bytes: every reader loads what the file holds, line by line, and a
    // save writes it back without losing any of it.
    void textRowsLoadWhatTheFileHolds_data() {
        hostileFiles();
    }

    // Both column counts must read the bytes as the reference reader does, and writing the table
    // out and reading it back must give the same rows.
    void textRowsLoadWhatTheFileHolds() {
        QFETCH(QByteArray, bytes);
        for (const int columns : {5, 6}) {
            TextRows rows(columns);
            rows.loadFileBytes(bytes);
            QVERIFY(sameRows(allRows(rows), expectedRows(bytes, columns)));
            QVERIFY(sameRows(loadedRows(rows.toFileBytes(), columns), allRows(rows)));
        }
    }

    void topicsWindowLoadsWhatTheFileHolds_data() {
        hostileFiles();
    }

    // The hostile bytes replace the topics file; the window must load them silently, and after
    // quitting the file must read back as the same rows.
    void topicsWindowLoadsWhatTheFileHolds() {
        QFETCH(QByteArray, bytes);
        QVERIFY(start(QString()));
        m_data->writeFile(kTopicsFile, bytes);
        Window1* topics = topicsWindow();
        QVERIFY(topics);
        QVERIFY(m_user->shown.isEmpty());
        const Rows expected = expectedRows(bytes, 6);
        QVERIFY(sameRows(allRows(topics->model()->rows()), expected));
        click(topics->MyQuit);
        QVERIFY(App::isQuitting());
        QVERIFY(m_user->shown.isEmpty());
        QVERIFY(sameRows(loadedRows(m_data->readFile(kTopicsFile), 6), expected));
    }

    void rowsWindowLoadsWhatTheFileHolds_data() {
        hostileFiles();
    }

    // Same as the Topics window test, for the rows file of Doctors opened from topic 0; closing
    // its window quits the program.
    void rowsWindowLoadsWhatTheFileHolds() {
        QFETCH(QByteArray, bytes);
        QVERIFY(start(QString()));
        m_data->writeFile(kRowsFile, bytes);
        Window2* rows = openTopic(0);
        QVERIFY(rows);
        QVERIFY(m_user->shown.isEmpty());
        const Rows expected = expectedRows(bytes, 5);
        QVERIFY(sameRows(allRows(rows->model()->rows()), expected));
        rows->close();
        QVERIFY(App::isQuitting());
        QVERIFY(m_user->shown.isEmpty());
        QVERIFY(sameRows(loadedRows(m_data->readFile(kRowsFile), 5), expected));
    }

    // A damaged preferences file never keeps the windows off the screen or too small.
    void preferencesReaderSurvivesTheFile_data() {
        hostileFiles();
        // Numbers too large for any integer, negative and empty fields, a value that is not text,
        // and CR, CRLF and LF line ends in one file.
        QTest::newRow("directives with huge and negative numbers")
            << QByteArray("#Window1Position 99999999999999999999,-99999999999,0,-5\r"
                          "#Window2Position ,,,,,,\r\n#Window1Position \xFF\xFE\n");
        // Directive names with no numbers, and lines holding only the directive sign.
        QTest::newRow("directive names without text")
            << QByteArray("#Window1Position\n#\n# \n#Window2Position 1\n");
    }

    void preferencesReaderSurvivesTheFile() {
        QFETCH(QByteArray, bytes);
        QVERIFY(start(QString()));
        m_data->writeFile(kPrefsFile, bytes);
        // Preferences are reset to the defaults and then read from the damaged file.
        Windows::state().prefs = prefModule();
        Windows::state().loadPrefs();
        // Each window's content area must overlap the available screen area and be at least the
        // window's minimum content size.
        const auto verifyOnScreen = [this](PlacedWindow* window) {
            QVERIFY(window);
            const QRect content = window->contentGeometry();
            QVERIFY2(m_user->available.intersects(content), qPrintable(window->objectName()));
            QVERIFY(content.width() >= window->minimumContentSize().width());
            QVERIFY(content.height() >= window->minimumContentSize().height());
        };
        verifyOnScreen(topicsWindow());
        Window2* rows = openTopic(0);
        verifyOnScreen(rows);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(m_user->shown.isEmpty());
        rows->close();
        QVERIFY(App::isQuitting());
        // After closing, the preferences file is rewritten with both window positions.
        QCOMPARE(m_data->readFile(kPrefsFile).count("#Window"), 2);
    }
};

QTEST_MAIN(TestDataSafety)
#include "tst_datasafety.moc"
