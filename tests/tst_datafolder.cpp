// Where a topic's rows live, the whole-file reads and atomic writes of the data files, and where
// a deleted topic's rows are kept.
#include "files/datafolder.h"
#include "files/fileio.h"
#include "platform/deletedfiles.h"
#include "support/testdatafolder.h"

#include <optional>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QObject>
#include <QSet>
#include <QTest>
#include <QUrl>
#include <vector>

namespace {
// Environment variables and the current folder pointed into a test's own folders, and put back
// as they were at the end.
class ScopedEnvironment {
public:
    ScopedEnvironment() : m_currentFolder(QDir::currentPath()) {}
    ~ScopedEnvironment() {
        QDir::setCurrent(m_currentFolder);
        for (const auto& [name, value] : m_saved) {
            if (value)
                qputenv(name, *value);
            else
                qunsetenv(name);
        }
    }
    void set(const char* name, const QString& value) {
        save(name);
        qputenv(name, QFile::encodeName(value));
    }
    void unset(const char* name) {
        save(name);
        qunsetenv(name);
    }

private:
    void save(const char* name) {
        for (const auto& saved : m_saved)
            if (qstrcmp(saved.first, name) == 0)
                return;
        m_saved.emplace_back(name, qEnvironmentVariableIsSet(name)
                                       ? std::optional<QByteArray>(qgetenv(name))
                                       : std::nullopt);
    }

    QString m_currentFolder;
    std::vector<std::pair<const char*, std::optional<QByteArray>>> m_saved;
};

// Every folder under `root`, as paths relative to it.
QSet<QString> foldersUnder(const QString& root) {
    QSet<QString> folders;
    QDirIterator it(root, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        folders.insert(QDir(root).relativeFilePath(it.next()));
    return folders;
}

// The relative paths with every folder on the way to them.
QSet<QString> withParents(const QStringList& paths) {
    QSet<QString> folders;
    for (QString path : paths) {
        for (; !path.isEmpty() && path != u"."; path = QFileInfo(path).path())
            folders.insert(path);
    }
    return folders;
}
} // namespace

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
    void deletedRowsGoToTheTrashOnlyWhereThereIsOne_data();
    void deletedRowsGoToTheTrashOnlyWhereThereIsOne();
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

// A deleted topic's rows go to the desktop's trash only where it has one: the folder "Trash" of
// the user's data folder (XDG_DATA_HOME, else ~/.local/share) is there or can be made in it.
// Otherwise they go to "Deleted", and no trash's "files" and "info" are made anywhere else (Qt,
// finding no trash, takes the current folder for one). The real QFile::moveToTrash does the move.
void TestDataFolderRules::deletedRowsGoToTheTrashOnlyWhereThereIsOne_data() {
    QTest::addColumn<QString>("dataHome");    // XDG_DATA_HOME in the home folder; empty: not set
    QTest::addColumn<QStringList>("folders"); // made in the home folder beforehand
    QTest::addColumn<QString>("trash");       // where the file goes; empty: the "Deleted" folder

    const QStringList localTrash = {QStringLiteral(".local/share/Trash/files"),
                                    QStringLiteral(".local/share/Trash/info")};
    QTest::newRow("XDG_DATA_HOME names a missing folder")
        << QStringLiteral("data") << QStringList() << QString();
    QTest::newRow("no ~/.local/share")
        << QString() << QStringList{QStringLiteral(".local")} << QString();
    QTest::newRow("a trash in ~/.local/share, but XDG_DATA_HOME is elsewhere and missing")
        << QStringLiteral("data") << localTrash << QString();
    QTest::newRow("a trash in ~/.local/share")
        << QString() << localTrash << QStringLiteral(".local/share/Trash");
    QTest::newRow("an empty trash folder in XDG_DATA_HOME")
        << QStringLiteral("data") << QStringList{QStringLiteral("data/Trash")}
        << QStringLiteral("data/Trash");
    QTest::newRow("XDG_DATA_HOME without a trash yet")
        << QStringLiteral("data") << QStringList{QStringLiteral("data")}
        << QStringLiteral("data/Trash");
}

void TestDataFolderRules::deletedRowsGoToTheTrashOnlyWhereThereIsOne() {
    QFETCH(QString, dataHome);
    QFETCH(QStringList, folders);
    QFETCH(QString, trash);

    QTemporaryDir homeFolder;
    QVERIFY(homeFolder.isValid());
    const QDir home(homeFolder.path());
    ScopedEnvironment environment;
    environment.set("HOME", home.path());
    environment.set("XDG_CONFIG_HOME", home.filePath(QStringLiteral(".config")));
    if (dataHome.isEmpty())
        environment.unset("XDG_DATA_HOME");
    else
        environment.set("XDG_DATA_HOME", home.filePath(dataHome));
    QVERIFY(QDir::setCurrent(home.path()));
    for (const QString& folder : folders)
        QVERIFY(home.mkpath(folder));
    const QString dataFolder = QStringLiteral(".config/Notara 2");
    QVERIFY(home.mkpath(dataFolder));
    const QString rowsFile = home.filePath(dataFolder + QStringLiteral("/Doctors.txt"));
    QCOMPARE(DataFolder::rowsFilePath(QStringLiteral("Doctors")), rowsFile);
    const QByteArray rows = "Dr. Who\t0123\tBaker Street\tLondon\tTime\t\n";
    QVERIFY(FileIO::saveAtomically(
        rowsFile, [&rows](QIODevice& out) { return out.write(rows) == rows.size(); }, nullptr));

    const DeletedFiles::Kept kept = DeletedFiles::keep(rowsFile);
    const QString keptIn = trash.isEmpty() ? dataFolder + QStringLiteral("/Deleted")
                                           : trash + QStringLiteral("/files");
    QSet<QString> expected = withParents(folders + QStringList{dataFolder, keptIn});
    if (!trash.isEmpty())
        expected.insert(trash + QStringLiteral("/info"));
    QCOMPARE(foldersUnder(home.path()), expected);
    QVERIFY(!QFileInfo::exists(rowsFile));
    QCOMPARE(kept.inTrash, !trash.isEmpty());
    QCOMPARE(kept.path, home.filePath(keptIn + QStringLiteral("/Doctors.txt")));
    QCOMPARE(FileIO::readFile(kept.path).bytes, rows);
    if (!trash.isEmpty()) {
        QFile info(home.filePath(trash + QStringLiteral("/info/Doctors.txt.trashinfo")));
        QVERIFY(info.open(QIODevice::ReadOnly));
        // Where the file came from (Qt writes it percent-encoded from 6.5 on, plain before).
        const QList<QByteArray> note = info.readAll().split('\n');
        QCOMPARE(note.value(0), QByteArray("[Trash Info]"));
        QCOMPARE(QUrl::fromPercentEncoding(note.value(1)), QStringLiteral("Path=") + rowsFile);
    }

    // Undoing the delete brings the same bytes back and leaves no note in the trash.
    QString error;
    QVERIFY2(DeletedFiles::bringBack(kept, rowsFile, &error), qPrintable(error));
    QCOMPARE(FileIO::readFile(rowsFile).bytes, rows);
    if (!trash.isEmpty())
        QCOMPARE(QDir(home.filePath(trash + QStringLiteral("/info"))).entryList(QDir::Files),
                 QStringList());
}

QTEST_MAIN(TestDataFolderRules)
#include "tst_datafolder.moc"
