// Where a topic's rows live, and the whole-file reads and atomic writes of the data files.
#include "platform/datafolder.h"
#include "platform/fileio.h"
#include "support/testdatafolder.h"

#include <QDir>
#include <QFileInfo>
#include <QObject>
#include <QTest>

class TestDataFolderRules : public QObject {
    Q_OBJECT

private slots:
    void rowsFilePath_data();
    void rowsFilePath();
    void existingFileFoundInAnyCase();
    void saveAtomicallyKeepsOldFileOnFailedWrite();
    void saveAtomicallyReplacesFile();
    void saveAtomicallyRefusesBadTarget_data();
    void saveAtomicallyRefusesBadTarget();
    void readFile_data();
    void readFile();
};

// Every accepted name makes a rows file of exactly that name and ".txt" that the file system
// keeps as it is; every other name is refused with the reason that applies to it.
void TestDataFolderRules::rowsFilePath_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("problem"); // empty: accepted

    const QString fine;
    const QString slash = QStringLiteral("Sorry, a Topic's name cannot contain \"/\" or \"\\\"!");
    const QString control = QStringLiteral("Sorry, a Topic's name cannot contain control "
                                           "characters (invisible codes such as NUL or DEL)!");
    const QString own = QStringLiteral("Sorry, that name belongs to a file of Notara 2 itself!  "
                                       "Try another name.");
    const QString tooLong = QStringLiteral("Sorry, that Topic's name is too long for a file name!");

    QTest::newRow("ordinary") << QStringLiteral("Doctors") << fine;
    // The name is never the end of the file name (".txt" follows it), where some file systems
    // drop trailing spaces and dots, so these make files of their own like any other name.
    QTest::newRow("spaces only") << QStringLiteral("   ") << fine;
    QTest::newRow("one space") << QStringLiteral(" ") << fine;
    QTest::newRow("trailing space") << QStringLiteral("Doctors ") << fine;
    QTest::newRow("trailing dot") << QStringLiteral("Dr.") << fine;
    QTest::newRow("trailing dots and spaces") << QStringLiteral("Etc. . ") << fine;
    QTest::newRow("unicode") << QStringLiteral(u"Ärzte ✓ 日本") << fine;
    QTest::newRow("outside the BMP") << QStringLiteral(u"😀😀😀😀😀😀😀") << fine;
    QTest::newRow("leading dot") << QStringLiteral(".hidden") << fine;
    QTest::newRow("dot") << QStringLiteral(".") << fine;
    QTest::newRow("dot dot") << QStringLiteral("..") << fine;
    QTest::newRow("15 characters") << QStringLiteral("Fifteen chars!!") << fine;
    QTest::newRow("program file name with .txt") << QStringLiteral("notaratopics.txt") << fine;
    QTest::newRow("program file name with a space") << QStringLiteral("notara2 ") << fine;
    QTest::newRow("longest name (251 bytes)") << QString(251, QLatin1Char('a')) << fine;

    QTest::newRow("slash") << QStringLiteral("a/b") << slash;
    QTest::newRow("parent folder") << QStringLiteral("../escape") << slash;
    QTest::newRow("absolute path") << QStringLiteral("/etc/passwd") << slash;
    QTest::newRow("backslash") << QStringLiteral("a\\b") << slash;
    QTest::newRow("NUL") << QString(QStringLiteral("Nul") + QChar(0) + QStringLiteral("Name"))
                         << control;
    QTest::newRow("NUL and a slash") << QString(QStringLiteral("a/") + QChar(0)) << control;
    QTest::newRow("control character") << QStringLiteral("Bell\u0007") << control;
    QTest::newRow("escape") << QStringLiteral("\u001B[31mred") << control;
    QTest::newRow("unit separator") << QStringLiteral("a\u001Fb") << control;
    QTest::newRow("DEL") << QStringLiteral("a\u007F") << control;
    QTest::newRow("C1 control") << QStringLiteral("a\u0085b") << control;
    QTest::newRow("topics file") << QStringLiteral("notaratopics") << own;
    QTest::newRow("topics file, other case") << QStringLiteral("NotaraTopics") << own;
    QTest::newRow("preferences file") << QStringLiteral("NOTARA2") << own;
    QTest::newRow("preferences file, lower case") << QStringLiteral("notara2") << own;
    QTest::newRow("empty") << QString() << QStringLiteral("The Topic must have a name!");
    QTest::newRow("252 bytes") << QString(252, QLatin1Char('a')) << tooLong;
    QTest::newRow("300 bytes") << QString(300, QLatin1Char('a')) << tooLong;
    // 100 characters, but 300 bytes in UTF-8.
    QTest::newRow("300 bytes of CJK") << QString(100, QChar(0x65E5)) << tooLong;
}

void TestDataFolderRules::rowsFilePath() {
    QFETCH(QString, name);
    QFETCH(QString, problem);

    TestDataFolder folder;
    folder.makeDataFolder();
    const QString path = DataFolder::rowsFilePath(name);
    QCOMPARE(DataFolder::topicNameProblem(name), problem);
    if (!problem.isEmpty()) {
        QVERIFY(path.isEmpty());
        return;
    }
    const QString fileName = name + QStringLiteral(".txt");
    QCOMPARE(path, folder.dataPath() + QLatin1Char('/') + fileName);
    QCOMPARE(QFileInfo(path).absolutePath(), folder.dataPath());
    QCOMPARE(QFileInfo(path).fileName(), fileName);
    // The file system takes the name as it is and gives the file back under it.
    QVERIFY(FileIO::saveAtomically(path, [](QIODevice& out) { return out.write("x\t\n") == 3; }));
    QCOMPARE(QDir(folder.dataPath()).entryList(QDir::Files | QDir::Hidden), QStringList{fileName});
    QCOMPARE(FileIO::readFile(DataFolder::rowsFilePath(name)).bytes, QByteArray("x\t\n"));
}

void TestDataFolderRules::existingFileFoundInAnyCase() {
    TestDataFolder folder;
    folder.writeFile(QStringLiteral("Doctors.txt"), "x\t\n");
    QCOMPARE(DataFolder::rowsFilePath(QStringLiteral("doctors")),
             folder.filePath(QStringLiteral("Doctors.txt")));
    QCOMPARE(DataFolder::rowsFilePath(QStringLiteral("DOCTORS")),
             folder.filePath(QStringLiteral("Doctors.txt")));

    // A file of exactly the name wins over one in another case, whichever the folder lists first.
    folder.writeFile(QStringLiteral("doctors.txt"), "y\t\n");
    QCOMPARE(DataFolder::rowsFilePath(QStringLiteral("doctors")),
             folder.filePath(QStringLiteral("doctors.txt")));
    QCOMPARE(DataFolder::rowsFilePath(QStringLiteral("Doctors")),
             folder.filePath(QStringLiteral("Doctors.txt")));

    // A folder of that name is not a rows file.
    QVERIFY(QDir().mkpath(folder.filePath(QStringLiteral("NURSES.TXT"))));
    QCOMPARE(DataFolder::rowsFilePath(QStringLiteral("nurses")),
             folder.filePath(QStringLiteral("nurses.txt")));
}

void TestDataFolderRules::saveAtomicallyKeepsOldFileOnFailedWrite() {
    TestDataFolder folder;
    const QByteArray old = "old line 1\t\nold line 2\t\n";
    folder.writeFile(QStringLiteral("Topic.txt"), old);

    QString error;
    const bool saved = FileIO::saveAtomically(
        folder.filePath(QStringLiteral("Topic.txt")),
        [](QIODevice& out) {
            out.write("half a new fi");
            return false;
        },
        &error);
    QVERIFY(!saved);
    QCOMPARE(folder.readFile(QStringLiteral("Topic.txt")), old);
    // No temporary file is left behind.
    QCOMPARE(QDir(folder.dataPath()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("Topic.txt")});
}

void TestDataFolderRules::saveAtomicallyReplacesFile() {
    TestDataFolder folder;
    folder.writeFile(QStringLiteral("Topic.txt"), "a much longer old content\t\n");

    QString error;
    QVERIFY(FileIO::saveAtomically(
        folder.filePath(QStringLiteral("Topic.txt")),
        [](QIODevice& out) { return out.write("new\t\n") == 5; }, &error));
    QCOMPARE(folder.readFile(QStringLiteral("Topic.txt")), QByteArray("new\t\n"));
    QCOMPARE(QDir(folder.dataPath()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("Topic.txt")});
}

void TestDataFolderRules::saveAtomicallyRefusesBadTarget_data() {
    QTest::addColumn<QString>("target");

    QTest::newRow("directory") << QStringLiteral("Folder.txt");
    QTest::newRow("missing parent folder") << QStringLiteral("missing/Topic.txt");
}

void TestDataFolderRules::saveAtomicallyRefusesBadTarget() {
    QFETCH(QString, target);

    TestDataFolder folder;
    folder.makeDataFolder();
    QVERIFY(QDir().mkpath(folder.filePath(QStringLiteral("Folder.txt"))));

    QString error;
    const bool saved = FileIO::saveAtomically(
        folder.filePath(target), [](QIODevice& out) { return out.write("x") == 1; }, &error);
    QVERIFY(!saved);
    QVERIFY(!error.isEmpty());
    QVERIFY(QFileInfo(folder.filePath(QStringLiteral("Folder.txt"))).isDir());
    QCOMPARE(QDir(folder.dataPath()).entryList(QDir::Files | QDir::Hidden), QStringList{});
}

void TestDataFolderRules::readFile_data() {
    QTest::addColumn<bool>("create");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<FileIO::ReadStatus>("status");

    QTest::newRow("missing") << false << QByteArray() << FileIO::ReadStatus::Missing;
    QTest::newRow("empty") << true << QByteArray() << FileIO::ReadStatus::Ok;
    // A byte-order mark, every line end, a Latin-1 byte and a NUL: readFile does not interpret.
    const QByteArray raw("\xEF\xBB\xBF"
                         "a\tb\r\nc\rd\n\xE9\0z",
                         16);
    QTest::newRow("bytes kept as they are") << true << raw << FileIO::ReadStatus::Ok;
    QTest::newRow("large") << true << QByteArray(3 * 1024 * 1024 + 7, 'q')
                           << FileIO::ReadStatus::Ok;
}

void TestDataFolderRules::readFile() {
    QFETCH(bool, create);
    QFETCH(QByteArray, bytes);
    QFETCH(FileIO::ReadStatus, status);

    TestDataFolder folder;
    folder.makeDataFolder();
    if (create)
        folder.writeFile(QStringLiteral("Topic.txt"), bytes);
    const FileIO::ReadResult result =
        FileIO::readFile(folder.filePath(QStringLiteral("Topic.txt")));
    QCOMPARE(result.status, status);
    QCOMPARE(result.bytes, bytes);
    QVERIFY(result.error.isEmpty());
}

QTEST_MAIN(TestDataFolderRules)
#include "tst_datafolder.moc"
