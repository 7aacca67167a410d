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

void TestDataFolderRules::rowsFilePath_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("ordinary") << QStringLiteral("Doctors") << true;
    QTest::newRow("spaces only") << QStringLiteral("   ") << true;
    QTest::newRow("unicode") << QStringLiteral(u"Ärzte ✓ 日本") << true;
    QTest::newRow("leading dot") << QStringLiteral(".hidden") << true;
    QTest::newRow("dot") << QStringLiteral(".") << true;
    QTest::newRow("dot dot") << QStringLiteral("..") << true;
    QTest::newRow("15 characters") << QStringLiteral("Fifteen chars!!") << true;
    QTest::newRow("program file name with .txt") << QStringLiteral("notaratopics.txt") << true;
    QTest::newRow("program file name with a space") << QStringLiteral("notara2 ") << true;
    QTest::newRow("longest name (251 bytes)") << QString(251, QLatin1Char('a')) << true;

    QTest::newRow("slash") << QStringLiteral("a/b") << false;
    QTest::newRow("parent folder") << QStringLiteral("../escape") << false;
    QTest::newRow("absolute path") << QStringLiteral("/etc/passwd") << false;
    QTest::newRow("backslash") << QStringLiteral("a\\b") << false;
    QTest::newRow("NUL") << QString(QStringLiteral("a") + QChar(0) + QStringLiteral("b")) << false;
    QTest::newRow("topics file") << QStringLiteral("notaratopics") << false;
    QTest::newRow("topics file, other case") << QStringLiteral("NotaraTopics") << false;
    QTest::newRow("preferences file") << QStringLiteral("NOTARA2") << false;
    QTest::newRow("preferences file, lower case") << QStringLiteral("notara2") << false;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("252 bytes") << QString(252, QLatin1Char('a')) << false;
    QTest::newRow("300 bytes") << QString(300, QLatin1Char('a')) << false;
    // 100 characters, but 300 bytes in UTF-8.
    QTest::newRow("300 bytes of CJK") << QString(100, QChar(0x65E5)) << false;
}

void TestDataFolderRules::rowsFilePath() {
    QFETCH(QString, name);
    QFETCH(bool, accepted);

    TestDataFolder folder;
    folder.makeDataFolder();
    const QString path = DataFolder::rowsFilePath(name);
    const QString problem = DataFolder::topicNameProblem(name);
    if (accepted) {
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        QCOMPARE(path, folder.dataPath() + QLatin1Char('/') + name + QStringLiteral(".txt"));
        QCOMPARE(QFileInfo(path).absolutePath(), folder.dataPath());
        QCOMPARE(QFileInfo(path).fileName(), name + QStringLiteral(".txt"));
    } else {
        QVERIFY(path.isEmpty());
        QVERIFY(!problem.isEmpty());
    }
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
