// What the program last saw of a data file, against what other programs do to it: every change
// of the bytes is noticed, also when size and times cannot tell, and nothing else is taken for
// one; a change that happens while the program saves is never written over.
#include "files/fileio.h"
#include "files/watchedfile.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>

#include <utime.h>

namespace {
const QByteArray kOriginal = "Smith\t555 1234\tHigh Street 1\tTown\tEyes\t\n"
                             "Brown\t555 0000\tMill Lane 3\tCity\tHeart\t\n";
const QByteArray kSameSize = "Smyth\t555 1234\tHigh Street 1\tTown\tEyes\t\n"
                             "Brown\t555 0000\tMill Lane 3\tCity\tHeart\t\n";
const QByteArray kAppended = kOriginal + "Green\t555 4321\tQuay 7\tHarbour\tSkin\t\n";
const QByteArray kOurs = kOriginal + "Jones\t\t\t\t\t\n";

bool writeInPlace(const QString& path, const QByteArray& bytes, QIODevice::OpenMode mode) {
    QFile file(path);
    return file.open(mode) && file.write(bytes) == bytes.size();
}

bool replaceAtomically(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

// What another program does to the file.
bool act(const QString& what, const QString& path) {
    if (what == u"nothing")
        return true;
    if (what == u"touch")
        return ::utime(QFile::encodeName(path).constData(), nullptr) == 0;
    if (what == u"copy the same bytes over")
        return replaceAtomically(path, QFile::exists(path) ? kOriginal : QByteArray());
    if (what == u"append")
        return writeInPlace(path, kAppended.mid(kOriginal.size()), QIODevice::Append);
    if (what == u"rewrite in place, same size")
        return writeInPlace(path, kSameSize, QIODevice::ReadWrite);
    if (what == u"replace atomically, same size")
        return replaceAtomically(path, kSameSize);
    if (what == u"remove")
        return QFile::remove(path);
    if (what == u"create")
        return replaceAtomically(path, kSameSize);
    return false;
}

std::function<bool(QIODevice&)> writing(const QByteArray& bytes) {
    return [bytes](QIODevice& out) { return out.write(bytes) == bytes.size(); };
}

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

class TestWatchedFile : public QObject {
    Q_OBJECT

private slots:
    // The file as last read, or as last saved by the program, against what another program did
    // since, a moment later (so soon that the file system's clock may not have moved).
    void noticesEveryChangeOfTheBytes_data() {
        QTest::addColumn<QString>("start"); // "read", "saved" or "missing"
        QTest::addColumn<QString>("other");
        QTest::addColumn<WatchedFile::Disk>("found");
        using D = WatchedFile::Disk;
        for (const char* start : {"read", "saved"}) {
            QTest::addRow("%s, untouched", start) << start << "nothing" << D::AsSeen;
            QTest::addRow("%s, times touched", start) << start << "touch" << D::AsSeen;
            QTest::addRow("%s, same bytes copied over", start)
                << start << "copy the same bytes over" << D::AsSeen;
            QTest::addRow("%s, appended", start) << start << "append" << D::Changed;
            QTest::addRow("%s, rewritten in place, same size", start)
                << start << "rewrite in place, same size" << D::Changed;
            QTest::addRow("%s, replaced atomically, same size", start)
                << start << "replace atomically, same size" << D::Changed;
            QTest::addRow("%s, removed", start) << start << "remove" << D::Vanished;
        }
        QTest::newRow("missing, still missing") << "missing"
                                                << "nothing" << D::AsSeen;
        QTest::newRow("missing, created") << "missing"
                                          << "create" << D::Changed;
    }

    void noticesEveryChangeOfTheBytes() {
        QFETCH(QString, start);
        QFETCH(QString, other);
        QFETCH(WatchedFile::Disk, found);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Doctors.txt"));
        WatchedFile file;
        if (start == u"saved") {
            QCOMPARE(file.save(path, writing(kOriginal), nullptr), WatchedFile::Save::Saved);
            QCOMPARE(readAll(path), kOriginal);
        } else {
            if (start == u"read")
                QVERIFY(replaceAtomically(path, kOriginal));
            file.seen(path, FileIO::readFile(path));
        }
        QVERIFY(act(other, path));
        QCOMPARE(file.disk(), found);
        // A second look tells the same.
        QCOMPARE(file.disk(), found);
    }

    // Another program writes the file while the program's save is under way: the save stops short
    // of replacing it, and the file holds the other program's bytes, whole. Keep Both then moves
    // those bytes aside and puts the program's in their place.
    void aChangeDuringTheSaveIsNeverOverwritten_data() {
        QTest::addColumn<QString>("other");
        QTest::addColumn<QByteArray>("theirs");
        QTest::newRow("append") << "append" << kAppended;
        QTest::newRow("rewrite in place, same size") << "rewrite in place, same size" << kSameSize;
        QTest::newRow("replace atomically, same size")
            << "replace atomically, same size" << kSameSize;
    }

    void aChangeDuringTheSaveIsNeverOverwritten() {
        QFETCH(QString, other);
        QFETCH(QByteArray, theirs);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Doctors.txt"));
        QVERIFY(replaceAtomically(path, kOriginal));
        WatchedFile file;
        file.seen(path, FileIO::readFile(path));

        const auto writeWhileTheOtherActs = [&](QIODevice& out) {
            return out.write(kOurs.left(10)) == 10 && act(other, path) &&
                   out.write(kOurs.mid(10)) == kOurs.size() - 10;
        };
        QString error;
        QCOMPARE(file.save(path, writeWhileTheOtherActs, &error), WatchedFile::Save::Changed);
        QCOMPARE(readAll(path), theirs);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("Doctors.txt")});

        const QString aside = dir.filePath(QStringLiteral("Doctors aside.txt"));
        QVERIFY(file.saveKeepingOther(writing(kOurs), aside, &error));
        QCOMPARE(readAll(path), kOurs);
        QCOMPARE(readAll(aside), theirs);
        QCOMPARE(file.disk(), WatchedFile::Disk::AsSeen);
    }

    // Every change of the list is the window's own until the file is read or saved again; a
    // change made while a save is being written (on another thread) stays the window's own.
    void ownChangesLastUntilSavedOrRead() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Doctors.txt"));
        WatchedFile file;
        file.seen(path, FileIO::readFile(path));
        QVERIFY(!file.holdsOwnChange());
        file.edited();
        QVERIFY(file.holdsOwnChange());
        QCOMPARE(file.save(path, writing(kOurs), nullptr), WatchedFile::Save::Saved);
        QVERIFY(!file.holdsOwnChange());

        file.edited();
        const WatchedFile::SaveTask task = file.prepareSave(path);
        file.edited(); // while the bytes are being written
        QCOMPARE(file.finishSave(task.run(writing(kOurs)), nullptr), WatchedFile::Save::Saved);
        QVERIFY(file.holdsOwnChange());
        QCOMPARE(file.disk(), WatchedFile::Disk::AsSeen);

        file.seen(path, FileIO::readFile(path));
        QVERIFY(!file.holdsOwnChange());
    }

    // A save written away from the window's thread still refuses to replace a file another
    // program changed meanwhile, and the window's record of the file stays as it was.
    void detachedSaveChecksForAnotherProgram() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Doctors.txt"));
        QVERIFY(FileIO::saveAtomically(path, writing("Smith\t\t\t\t\t\n")));
        WatchedFile file;
        file.seen(path, FileIO::readFile(path));
        file.edited();
        const WatchedFile::SaveTask task = file.prepareSave(path);
        QVERIFY(FileIO::saveAtomically(path, writing("Other\t\t\t\t\t\n")));
        QCOMPARE(file.finishSave(task.run(writing(kOurs)), nullptr), WatchedFile::Save::Changed);
        QCOMPARE(readAll(path), QByteArray("Other\t\t\t\t\t\n"));
        QVERIFY(file.holdsOwnChange());
        QCOMPARE(file.disk(), WatchedFile::Disk::Changed);
    }
};

QTEST_MAIN(TestWatchedFile)
#include "tst_watchedfile.moc"
