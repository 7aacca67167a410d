// `cmake --install` into a temporary prefix: the program, its menu entry, AppStream file, icons
// and manual page land where the desktop looks for them, the desktop's own validators accept
// them, and the installed program runs.
#include "appversion.h"
#include "support/testdatafolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {
// The application id from the build, used as the base name of the menu entry, the AppStream file
// and every icon, and as the menu entry's Icon value.
const QString kAppId = QStringLiteral(NOTARA_APP_ID);

// exitCode stays -1 when the child did not finish within the wait or ended by a crash, so a test
// comparing it with 0 fails in both cases.
struct Result {
    int exitCode = -1;
    QByteArray output; // stdout and stderr together
};

// Starts `program`, waits up to 300000 ms (five minutes, enough for a full install), and collects
// everything it printed. The channels are merged so that one buffer keeps the order of stdout and
// stderr lines.
Result run(const QString& program, const QStringList& arguments) {
    QProcess child;
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(program, arguments);
    Result result;
    // exitCode() is only meaningful after a normal exit; a crash or a timeout leaves the -1
    // default.
    if (child.waitForFinished(300000) && child.exitStatus() == QProcess::NormalExit)
        result.exitCode = child.exitCode();
    // Read after the wait, so this holds all output, or whatever arrived before the timeout.
    result.output = child.readAll();
    return result;
}

// The value of `key` in the [Desktop Entry] group of a desktop file.
QString desktopEntry(const QByteArray& file, const QString& key) {
    // The key is escaped so that "GenericName[de]" matches its brackets literally. MultilineOption
    // anchors ^ at each line, so "Name" cannot match inside "GenericName=". The first matching
    // line in the file wins. A key that is absent gives an empty string, because captured(1) of a
    // failed match is empty.
    const QRegularExpression line(QStringLiteral("^%1=(.*)$").arg(QRegularExpression::escape(key)),
                                  QRegularExpression::MultilineOption);
    return line.match(QString::fromUtf8(file)).captured(1);
}
} // namespace

// initTestCase installs once into m_prefix, and every later slot reads the installed tree through
// installed(). QTemporaryDir removes the tree when the test object is destroyed.
class TestInstall : public QObject {
    Q_OBJECT

    QTemporaryDir m_prefix;

    // Only builds the path under the prefix. Whether the file exists is left to the caller.
    QString installed(const QString& relative) const { return m_prefix.filePath(relative); }

    // A file that cannot be opened yields an empty array, so the comparisons that follow fail
    // instead of the test stopping here.
    QByteArray installedBytes(const QString& relative) const {
        QFile file(installed(relative));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private slots:
    // Runs before every other slot. If the install fails, QtTest aborts the remaining tests, since
    // they would all read files that are not there.
    void initTestCase() {
        QVERIFY(m_prefix.isValid());
        const Result install = run(QStringLiteral(NOTARA_CMAKE),
                                   {QStringLiteral("--install"), QStringLiteral(NOTARA_BUILD_DIR),
                                    QStringLiteral("--prefix"), m_prefix.path()});
        // cmake's merged output becomes the failure message, so the install error shows in the
        // test log.
        QVERIFY2(install.exitCode == 0, install.output.constData());
    }

    void installedFiles_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("iconSize"); // 0: not a PNG icon

        QTest::newRow("program") << QStringLiteral("bin/notara2") << 0;
        QTest::newRow("menu entry")
            << QStringLiteral("share/applications/%1.desktop").arg(kAppId) << 0;
        QTest::newRow("AppStream")
            << QStringLiteral("share/metainfo/%1.metainfo.xml").arg(kAppId) << 0;
        QTest::newRow("manual page") << QStringLiteral("share/man/man1/notara2.1.gz") << 0;
        QTest::newRow("scalable icon")
            << QStringLiteral("share/icons/hicolor/scalable/apps/%1.svg").arg(kAppId) << 0;
        // Six PNG rows, for example size 48 gives "share/icons/hicolor/48x48/apps/<id>.png" and
        // the row name "48 px icon".
        for (const int size : {16, 32, 48, 64, 128, 256}) {
            QTest::addRow("%d px icon", size)
                << QStringLiteral("share/icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(kAppId)
                << size;
        }
    }

    void installedFiles() {
        QFETCH(QString, path);
        QFETCH(int, iconSize);

        const QFileInfo file(installed(path));
        // isFile() is false both for a missing path and for a directory, and the size check also
        // rejects an empty file.
        QVERIFY2(file.isFile() && file.size() > 0, qPrintable(path));
        // Only entries under bin/ must carry the execute permission.
        if (path.startsWith(QLatin1String("bin/")))
            QVERIFY(file.isExecutable());
        if (iconSize > 0) {
            // The format and pixel size reported by QImageReader must match the row, so a wrong or
            // misnamed image fails even if it exists.
            QImageReader icon(file.filePath());
            QCOMPARE(icon.format(), QByteArray("png"));
            QCOMPARE(icon.size(), QSize(iconSize, iconSize));
        }
    }

    // The tools with which the desktop and the software centres read these files.
    void validators_data() {
        QTest::addColumn<QString>("tool");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("package");

        QTest::newRow("desktop file")
            << QStringLiteral("desktop-file-validate")
            << QStringList{installed(QStringLiteral("share/applications/%1.desktop").arg(kAppId))}
            << QStringLiteral("desktop-file-utils");
        // --no-net keeps appstreamcli to offline checks, so the result does not depend on the
        // network.
        QTest::newRow("AppStream file")
            << QStringLiteral("appstreamcli")
            << QStringList{QStringLiteral("validate"), QStringLiteral("--no-net"),
                           installed(QStringLiteral("share/metainfo/%1.metainfo.xml").arg(kAppId))}
            << QStringLiteral("appstream");
        // man prints the formatter's warnings about the page on stderr.
        QTest::newRow("manual page")
            << QStringLiteral("man")
            << QStringList{QStringLiteral("--warnings"), QStringLiteral("--local-file"),
                           installed(QStringLiteral("share/man/man1/notara2.1.gz"))}
            << QStringLiteral("man-db");
    }

    // Each validator is looked up on PATH. A missing one skips its row and names the Debian
    // package to install; it does not fail the row. Each run is given 60000 ms.
    void validators() {
        QFETCH(QString, tool);
        QFETCH(QStringList, arguments);
        QFETCH(QString, package);

        const QString path = QStandardPaths::findExecutable(tool);
        if (path.isEmpty())
            QSKIP(qPrintable(tool + QStringLiteral(" is not installed (Debian: apt-get install ") +
                             package + QLatin1Char(')')));
        QProcess child;
        child.start(path, arguments);
        QVERIFY(child.waitForFinished(60000));
        const QByteArray out = child.readAllStandardOutput();
        const QByteArray err = child.readAllStandardError();
        // A non-zero exit fails the row and shows both streams, because validators put their
        // findings on either one.
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
                 (out + err).constData());
        // No warning, no error: desktop-file-validate and man are silent then, appstreamcli
        // names every finding with a letter and a colon.
        if (tool == QLatin1String("appstreamcli"))
            QVERIFY2(
                !QRegularExpression(QStringLiteral("^[EW]: "), QRegularExpression::MultilineOption)
                     .match(QString::fromUtf8(out))
                     .hasMatch(),
                out.constData());
        else if (tool == QLatin1String("man"))
            QVERIFY2(err.isEmpty(), err.constData());
        else
            QVERIFY2(out.isEmpty() && err.isEmpty(), (out + err).constData());
    }

    // The menu entry starts the installed program with the installed icon, and the AppStream
    // file speaks of that entry and of this version.
    void filesNameEachOther() {
        const QByteArray desktop =
            installedBytes(QStringLiteral("share/applications/%1.desktop").arg(kAppId));
        QCOMPARE(desktopEntry(desktop, QStringLiteral("Name")),
                 QLatin1String(AppIdentity::ProductName));
        // Exec is taken as a bare file name under bin/. An Exec value with a path or arguments
        // would name no file there and fail this check.
        QVERIFY(QFileInfo(installed(QStringLiteral("bin/") +
                                    desktopEntry(desktop, QStringLiteral("Exec"))))
                    .isExecutable());
        // The Icon value must equal the id so that the desktop finds the hicolor files checked in
        // installedFiles.
        QCOMPARE(desktopEntry(desktop, QStringLiteral("Icon")), kAppId);
        // StartupWMClass must equal the program name, so window matching uses the same name that
        // Exec starts.
        QCOMPARE(desktopEntry(desktop, QStringLiteral("StartupWMClass")),
                 desktopEntry(desktop, QStringLiteral("Exec")));

        // These are plain substring checks on the text, so each element must appear exactly as
        // written, including quoting and spacing.
        const QString metainfo = QString::fromUtf8(
            installedBytes(QStringLiteral("share/metainfo/%1.metainfo.xml").arg(kAppId)));
        QVERIFY(metainfo.contains(QStringLiteral("<id>%1</id>").arg(kAppId)));
        QVERIFY(metainfo.contains(
            QStringLiteral(R"(<launchable type="desktop-id">%1.desktop</launchable>)")
                .arg(kAppId)));
        // Only the opening of the release tag is matched, so further attributes may follow the
        // version.
        QVERIFY(metainfo.contains(QStringLiteral(R"(<release version="%1")")
                                      .arg(QLatin1String(AppVersion::ShortVersion))));
    }

    // The menu entry speaks German and French too.
    void menuEntryIsTranslated_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        // The locale suffix is part of the key that desktopEntry looks up.
        QTest::newRow("German name") << "GenericName[de]"
                                     << "Themen-Organizer";
        QTest::newRow("German comment") << "Comment[de]"
                                        << "Kleine Tabellen mit Fakten zu Themen führen";
        QTest::newRow("French name") << "GenericName[fr]"
                                     << "Organiseur de thèmes";
        QTest::newRow("French comment") << "Comment[fr]"
                                        << "Tenir de petits tableaux de faits sur des thèmes";
    }

    void menuEntryIsTranslated() {
        QFETCH(QString, key);
        QFETCH(QString, expected);
        const QByteArray desktop =
            installedBytes(QStringLiteral("share/applications/%1.desktop").arg(kAppId));
        QCOMPARE(desktopEntry(desktop, key), expected);
    }

    void installedProgramRuns() {
        TestDataFolder data; // should it start in full after all, it keeps away from ~/.config
        const Result version =
            run(installed(QStringLiteral("bin/notara2")), {QStringLiteral("--version")});
        QCOMPARE(version.exitCode, 0);
        // Because the channels are merged, anything printed on stderr would also break this exact
        // comparison of the single version line.
        QCOMPARE(version.output, QByteArray("Notara 2 ") + AppVersion::LongVersion + '\n');
    }
};

// No GUI application object is created: these tests only start processes and read files.
QTEST_GUILESS_MAIN(TestInstall)
#include "tst_install.moc"
