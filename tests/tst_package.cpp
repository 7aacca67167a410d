// The Debian package: cpack builds it from the build folder, its control data names the shared
// libraries the program needs (found by dpkg-shlibdeps), it holds the installed files under
// /usr, and in CI, as root, apt-get installs it and the installed program runs.
#include "appversion.h"
#include "support/testdatafolder.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

namespace {
const QString kAppId = QStringLiteral(NOTARA_APP_ID);

// exitCode stays -1 unless the child ends normally within the wait, so a crash, a time-out or a
// program that cannot start never passes the checks that expect 0.
struct Result {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Runs a program to the end, waiting up to 600000 ms (ten minutes), and collects both output
// streams after it has finished or been given up on.
Result run(const QString& program, const QStringList& arguments,
           const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
    QProcess child;
    child.setProcessEnvironment(environment);
    child.start(program, arguments);
    Result result;
    if (child.waitForFinished(600000) && child.exitStatus() == QProcess::NormalExit)
        result.exitCode = child.exitCode();
    result.out = child.readAllStandardOutput();
    result.err = child.readAllStandardError();
    return result;
}

// Standard output followed by standard error, used as the failure message when a command did not
// exit with 0.
QByteArray both(const Result& result) {
    return result.out + result.err;
}

// dpkg-query prints only the Status field; a removed package whose configuration files remain
// reads "deinstall ok config-files" and does not match, and an unknown name makes dpkg-query fail.
bool packageInstalled(const QString& name) {
    const Result query = run(QStringLiteral("dpkg-query"),
                             {QStringLiteral("-W"), QStringLiteral("-f=${Status}"), name});
    return query.exitCode == 0 && query.out.contains("install ok installed");
}

// apt-get without questions, waiting for another apt-get that holds the lock.
QStringList aptGet(const QStringList& arguments) {
    // The options go before the command, so aptGet({"purge", "notara2"}) gives "-y -o
    // DPkg::Lock::Timeout=300 purge notara2", waiting up to 300 seconds for the lock.
    return QStringList{QStringLiteral("-y"), QStringLiteral("-o"),
                       QStringLiteral("DPkg::Lock::Timeout=300")} +
           arguments;
}
} // namespace

// initTestCase builds the one package that every other slot inspects through m_package, and
// m_installedHere tells cleanupTestCase whether it must purge.
class TestPackage : public QObject {
    Q_OBJECT

    QTemporaryDir m_output;
    QString m_package;
    // True from just before the install until a successful purge.
    bool m_installedHere = false;

private slots:
    void initTestCase() {
        // Any one missing tool skips the whole test case, not a single check.
        for (const char* tool : {"dpkg-deb", "dpkg-shlibdeps", "file"}) {
            if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
                QSKIP(qPrintable(QStringLiteral("%1 is not installed (Debian: apt-get install "
                                                "dpkg-dev file)")
                                     .arg(QLatin1String(tool))));
        }
        QVERIFY(m_output.isValid());
        const Result cpack =
            run(QStringLiteral(NOTARA_CPACK),
                {QStringLiteral("-G"), QStringLiteral("DEB"), QStringLiteral("--config"),
                 QStringLiteral(NOTARA_BUILD_DIR "/CPackConfig.cmake"), QStringLiteral("-B"),
                 m_output.path()});
        QVERIFY2(cpack.exitCode == 0, both(cpack).constData());
        // Exactly one matching file is required, so a second .deb left in the output folder fails
        // here.
        const QStringList packages =
            QDir(m_output.path()).entryList({QStringLiteral("notara2_*.deb")}, QDir::Files);
        QCOMPARE(packages.size(), 1);
        m_package = m_output.filePath(packages.constFirst());
        // Debian names a package file name_version_architecture.deb, so this checks the version
        // cpack put into the name.
        QVERIFY2(QFileInfo(m_package).fileName().startsWith(
                     QStringLiteral("notara2_%1_").arg(QLatin1String(AppVersion::ShortVersion))),
                 qPrintable(m_package));
    }

    // The result of the purge is not checked here.
    void cleanupTestCase() {
        // Leaves the machine as it was, also when a check failed half way.
        if (m_installedHere)
            run(QStringLiteral("apt-get"),
                aptGet({QStringLiteral("purge"), QStringLiteral("notara2")}));
    }

    void controlData_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("expected"); // for Depends: one of the packages named

        QTest::newRow("name") << QStringLiteral("Package") << QStringLiteral("notara2");
        QTest::newRow("version") << QStringLiteral("Version")
                                 << QString::fromLatin1(AppVersion::ShortVersion);
        QTest::newRow("section") << QStringLiteral("Section") << QStringLiteral("utils");
        // From dpkg-shlibdeps: libraries the program is linked with.
        for (const char* library :
             {"libc6", "libstdc++6", "libqt6core6", "libqt6gui6", "libqt6widgets6"})
            QTest::newRow(library) << QStringLiteral("Depends") << QString::fromLatin1(library);
        // Loaded by Qt at run time, so named by hand.
        QTest::newRow("platform plugins")
            << QStringLiteral("Depends") << QStringLiteral("qt6-qpa-plugins");
        // Qt's own translations, which its dialogs show in the user's language.
        QTest::newRow("Qt translations")
            << QStringLiteral("Depends") << QStringLiteral("qt6-translations-l10n");
    }

    // dpkg-deb --field prints just that field's value; every field but Depends is compared whole
    // after trimming.
    void controlData() {
        QFETCH(QString, field);
        QFETCH(QString, expected);

        const Result info =
            run(QStringLiteral("dpkg-deb"), {QStringLiteral("--field"), m_package, field});
        QVERIFY2(info.exitCode == 0, both(info).constData());
        const QString value = QString::fromUtf8(info.out).trimmed();
        if (field != QLatin1String("Depends")) {
            QCOMPARE(value, expected);
            return;
        }
        // Each comma-separated dependency is cut to its first word, dropping any version
        // constraint: "libc6 (>= 2.34), libqt6core6 (>= 6.4)" gives "libc6" and "libqt6core6"; a
        // name after "|" is not collected.
        QStringList named;
        for (const QString& dependency : value.split(QLatin1Char(',')))
            named.append(dependency.trimmed().section(QLatin1Char(' '), 0, 0));
        QVERIFY2(named.contains(expected), qPrintable(value));
    }

    void infoDescribesThePackage() {
        // What a user sees with dpkg-deb --info before installing it.
        const Result info = run(QStringLiteral("dpkg-deb"), {QStringLiteral("--info"), m_package});
        QVERIFY2(info.exitCode == 0, both(info).constData());
        // dpkg-deb --info indents each control field by one space, hence the leading space.
        QVERIFY2(info.out.contains(" Description: organiser that keeps small tables of facts"),
                 info.out.constData());
    }

    void contents_data() {
        QTest::addColumn<QString>("path");

        QTest::newRow("program") << QStringLiteral("./usr/bin/notara2");
        QTest::newRow("menu entry")
            << QStringLiteral("./usr/share/applications/%1.desktop").arg(kAppId);
        QTest::newRow("AppStream")
            << QStringLiteral("./usr/share/metainfo/%1.metainfo.xml").arg(kAppId);
        QTest::newRow("manual page") << QStringLiteral("./usr/share/man/man1/notara2.1.gz");
        QTest::newRow("scalable icon")
            << QStringLiteral("./usr/share/icons/hicolor/scalable/apps/%1.svg").arg(kAppId);
        // Both %1 take the size, so 48 gives ./usr/share/icons/hicolor/48x48/apps/ followed by the
        // id and ".png".
        for (const int size : {16, 32, 48, 64, 128, 256}) {
            QTest::addRow("%d px icon", size)
                << QStringLiteral("./usr/share/icons/hicolor/%1x%1/apps/%2.png")
                       .arg(size)
                       .arg(kAppId);
        }
    }

    void contents() {
        QFETCH(QString, path);

        // The listing is fetched again for each data row.
        const Result contents =
            run(QStringLiteral("dpkg-deb"), {QStringLiteral("--contents"), m_package});
        QVERIFY2(contents.exitCode == 0, both(contents).constData());
        bool found = false;
        for (const QString& entry : QString::fromUtf8(contents.out).split(QLatin1Char('\n')))
            found = found || entry.endsWith(QLatin1Char(' ') + path);
        QVERIFY2(found, contents.out.constData());
    }

    // Only where it is safe to change the system: as root in CI, and not over a copy that the
    // machine's owner installed.
    void installsWithAptAndRuns() {
        // Both conditions must hold, otherwise the slot is skipped.
        if (::geteuid() != 0 || qgetenv("CI") != "true")
            QSKIP("installs the package only as root with CI=true");
        // Skipping here means the purge below can never remove a copy that was there before the
        // test.
        if (packageInstalled(QStringLiteral("notara2")))
            QSKIP("notara2 is installed on this machine already; it is left as it is");

        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Keeps debconf from asking questions while apt-get runs.
        environment.insert(QStringLiteral("DEBIAN_FRONTEND"), QStringLiteral("noninteractive"));
        // Set before the install, so a failed or half-finished install is still purged by
        // cleanupTestCase.
        m_installedHere = true;
        const Result install = run(QStringLiteral("apt-get"),
                                   aptGet({QStringLiteral("install"), m_package}), environment);
        QVERIFY2(install.exitCode == 0, both(install).constData());
        QVERIFY(packageInstalled(QStringLiteral("notara2")));

        TestDataFolder data; // should it start in full after all, it keeps away from ~/.config
        const Result version =
            run(QStringLiteral("/usr/bin/notara2"), {QStringLiteral("--version")});
        QCOMPARE(version.exitCode, 0);
        // The output must be exactly "Notara 2 ", the long version and one newline.
        QCOMPARE(version.out, QByteArray("Notara 2 ") + AppVersion::LongVersion + '\n');
        QVERIFY(
            QFileInfo::exists(QStringLiteral("/usr/share/applications/%1.desktop").arg(kAppId)));

        const Result purge =
            run(QStringLiteral("apt-get"),
                aptGet({QStringLiteral("purge"), QStringLiteral("notara2")}), environment);
        QVERIFY2(purge.exitCode == 0, both(purge).constData());
        // Cleared only after a successful purge, so cleanupTestCase does not purge a second time.
        m_installedHere = false;
        QVERIFY(!QFileInfo::exists(QStringLiteral("/usr/bin/notara2")));
    }
};

// Runs with a QCoreApplication, since no check here opens a window.
QTEST_GUILESS_MAIN(TestPackage)
#include "tst_package.moc"
