// The real program's command line: --help, --version and mistakes are answered with no display
// and no data folder; Qt's own options still reach Qt.
#include "appversion.h"
#include "support/testdatafolder.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <csignal>

namespace {
QString program() {
    return QStringLiteral(NOTARA_PROGRAM);
}

// The environment of the test without any display: a program that opened a window here would
// fail to start, so a clean answer shows that none was opened.
QProcessEnvironment withoutDisplay() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "QT_STYLE_OVERRIDE"})
        environment.remove(QLatin1String(name));
    return environment;
}

// The whole text must match `pattern`; `.` also matches a line end.
bool matchesWhole(const QByteArray& text, const QString& pattern) {
    // anchoredPattern wraps the pattern so only a match of the whole text counts; an empty
    // pattern, as QString() gives for err, matches only empty output, so such rows demand that
    // nothing at all was written there.
    const QRegularExpression whole(QRegularExpression::anchoredPattern(pattern),
                                   QRegularExpression::DotMatchesEverythingOption);
    return whole.match(QString::fromLocal8Bit(text)).hasMatch();
}

bool isEmptyFolder(const QString& path) {
    // Hidden and System entries are counted too, so a dot-file or any other entry the program
    // leaves in the folder makes it count as not empty.
    return QDir(path).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden |
                              QDir::System);
}

// The square brackets are escaped because each of these strings is a regular expression, not
// literal text.
const QString kUsage = QStringLiteral(R"(Usage: notara2 \[options\]\n)");
// The three options must appear in this order, with any text between and after them, and the help
// must end with a line end.
const QString kHelp = kUsage + QStringLiteral(R"(.*-h, --help .*-v, --version .*-style NAME.*\n)");
// LongVersion is escaped so that dots or other signs in it match only themselves.
const QString kVersion = QStringLiteral("Notara 2 ") +
                         QRegularExpression::escape(QLatin1String(AppVersion::LongVersion)) +
                         QStringLiteral("\n");
} // namespace

class TestCommandLine : public QObject {
    Q_OBJECT

private slots:
    void answeredWithoutWindowOrDataFolder_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("out"); // patterns for the whole of stdout and stderr
        QTest::addColumn<QString>("err");

        // For example, "--nosuch" gives the pattern "notara2: Unknown option 'nosuch'\.", a blank
        // line, then the whole help, all on stderr; each message passed to arg() is already
        // escaped.
        const QString mistake = QStringLiteral(R"(notara2: %1\n\n)") + kHelp;
        QTest::newRow("--help") << QStringList{"--help"} << 0 << kHelp << QString();
        QTest::newRow("-h") << QStringList{"-h"} << 0 << kHelp << QString();
        QTest::newRow("--version") << QStringList{"--version"} << 0 << kVersion << QString();
        QTest::newRow("-v") << QStringList{"-v"} << 0 << kVersion << QString();
        QTest::newRow("Qt's options before --help")
            << QStringList{"-platform", "offscreen", "-style=Fusion", "--help"} << 0 << kHelp
            << QString();
        // Qt's options may stand before, between or after the program's own; none of them counts
        // as unknown, and "-display :99" is taken as one option with its value.
        QTest::newRow("Qt's options around --version")
            << QStringList{"-display", ":99", "--version", "-reverse"} << 0 << kVersion
            << QString();
        QTest::newRow("unknown long option")
            << QStringList{"--nosuch"} << 2 << QString()
            << mistake.arg(QStringLiteral(R"(Unknown option 'nosuch'\.)"));
        QTest::newRow("unknown short option")
            << QStringList{"-x"} << 2 << QString()
            << mistake.arg(QStringLiteral(R"(Unknown option 'x'\.)"));
        // A mistake outweighs --version: the exit code is 2 and stdout stays empty.
        QTest::newRow("a mistake beside --version")
            << QStringList{"--version", "--nosuch"} << 2 << QString()
            << mistake.arg(QStringLiteral(R"(Unknown option 'nosuch'\.)"));
        QTest::newRow("an argument")
            << QStringList{"Doctors.txt"} << 2 << QString()
            << mistake.arg(QStringLiteral(R"(Unexpected argument 'Doctors\.txt'\.)"));
        QTest::newRow("Qt's option without its value")
            << QStringList{"-style"} << 2 << QString()
            << mistake.arg(QStringLiteral(R"(Missing value after '-style'\.)"));
    }

    void answeredWithoutWindowOrDataFolder() {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, out);
        QFETCH(QString, err);

        // The folder object lives until the end of the test, so its preferences path can still be
        // checked after the child has ended.
        TestDataFolder data;
        QProcess child;
        child.setProcessEnvironment(withoutDisplay());
        child.start(program(), arguments);
        // The test fails if the child has not ended within 30 seconds.
        QVERIFY(child.waitForFinished(30000));
        const QByteArray stdOut = child.readAllStandardOutput();
        const QByteArray stdErr = child.readAllStandardError();
        // A normal exit is checked first, so that a crash is not taken for an exit code; each
        // check that follows shows the captured output when it fails.
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QVERIFY2(child.exitCode() == exitCode, stdErr.constData());
        QVERIFY2(matchesWhole(stdOut, out), stdOut.constData());
        QVERIFY2(matchesWhole(stdErr, err), stdErr.constData());
        QVERIFY2(isEmptyFolder(data.configPath()), "the preferences folder is not empty");
    }

    // The options are handed on to Qt: a platform plugin that does not exist stops Qt, a style
    // that does not exist is reported by it, and the program runs on as usual.
    void qtOptionsReachQt_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("qtSays");
        QTest::addColumn<bool>("runs");

        // runs is false here because a missing platform plugin stops the program before it can
        // run.
        QTest::newRow("-platform")
            << QStringList{"-platform", "nosuchplatform"}
            << QStringLiteral(R"(Could not find the Qt platform plugin "nosuchplatform")") << false;
        QTest::newRow("-style") << QStringList{"-platform", "offscreen", "-style", "nosuchstyle"}
                                << QStringLiteral("invalid style override 'nosuchstyle'") << true;
        QTest::newRow("-style=") << QStringList{"-platform", "offscreen", "-style=nosuchstyle"}
                                 << QStringLiteral("invalid style override 'nosuchstyle'") << true;
    }

    void qtOptionsReachQt() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, qtSays);
        QFETCH(bool, runs);

        TestDataFolder data;
        QProcess child;
        child.setProcessEnvironment(withoutDisplay());
        child.start(program(), arguments);
        // Only the start is awaited here, because without a usable platform plugin the child may
        // end at once.
        QVERIFY(child.waitForStarted(30000));
        if (runs) {
            // Started in full: the data folder is locked, and SIGTERM ends it as Quit would.
            const QString lock = data.filePath(QStringLiteral("notara2.lock"));
            // Waiting ends as soon as the lock appears or the child stops, so a child that stops
            // early fails the next check at once instead of using up the whole timeout.
            QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(lock) || child.state() != QProcess::Running,
                                     30000);
            QCOMPARE(child.state(), QProcess::Running);
            ::kill(pid_t(child.processId()), SIGTERM);
        }
        // In the "-platform" row the child ends by itself; in the other rows it ends after
        // SIGTERM.
        QVERIFY(child.waitForFinished(30000));
        const QString stdErr = QString::fromLocal8Bit(child.readAllStandardError());
        QVERIFY2(stdErr.contains(qtSays), qPrintable(stdErr));
        if (runs) {
            QCOMPARE(child.exitStatus(), QProcess::NormalExit);
            QCOMPARE(child.exitCode(), 0);
        } else {
            // Qt may abort or exit with an error, so either a crash or a nonzero exit code is
            // accepted.
            QVERIFY(child.exitStatus() == QProcess::CrashExit || child.exitCode() != 0);
        }
    }
};

// The test process itself needs no display; only the child programs it starts are checked.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
