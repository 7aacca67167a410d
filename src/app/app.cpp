#include "app/app.h"

#include "app/appstyle.h"
#include "app/programicon.h"
#include "app/raisechannel.h"
#include "app/translations.h"
#include "appversion.h"
#include "files/datafolder.h"
#include "platform/fontwarmup.h"
#include "platform/useranswers.h"
#include "state/sharedstate.h"
#include "windows/windows.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSessionManager>
#include <QSocketNotifier>
#include <QWidget>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#include <QLockFile>
#endif

namespace {
#ifdef Q_OS_UNIX
int g_signalPipe[2] = {-1, -1};

// Runs inside a signal handler: only async-signal-safe calls. The event loop picks the byte up.
void onTerminationSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(g_signalPipe[0], &byte, 1);
}
#endif

} // namespace

namespace {
// Runs before the QApplication constructor, so that the font configuration loads beside it.
int& startingFontWarmUp(int& argc) {
    FontWarmUp::start();
    return argc;
}
} // namespace

App::App(int& argc, char** argv) : QApplication(startingFontWarmUp(argc), argv) {
    setApplicationName(QStringLiteral("Notara 2"));
    setApplicationVersion(QLatin1String(AppVersion::LongVersion));
    // The language of the system (LANGUAGE, LC_ALL, LC_MESSAGES, LANG), before any text shows.
    Translations::install(QLocale::system());
    // The desktop ties the windows to the menu entry by this name, and finds the icon by it.
    setDesktopFileName(QLatin1String(AppIdentity::DesktopFileName));
    // Every window, the message boxes too, wears it unless it sets one of its own.
    setWindowIcon(ProgramIcon::icon());
    setStyle(new AppStyle);
    // The program decides when it ends: closing the last visible window must not end it while
    // a hidden Specific Topic window still holds rows.
    setQuitOnLastWindowClosed(false);
    connect(this, &QGuiApplication::commitDataRequest, this,
            [](QSessionManager&) { quitUnattended(0); });
    watchTerminationSignals();
}

App::~App() {
    FontWarmUp::finish();
    unlockDataFolder();
}

void App::watchTerminationSignals() {
#ifdef Q_OS_UNIX
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_signalPipe) != 0)
        return;
    m_signalNotifier = new QSocketNotifier(g_signalPipe[1], QSocketNotifier::Read, this);
    connect(m_signalNotifier, &QSocketNotifier::activated, this, [] {
        char byte = 0;
        [[maybe_unused]] const ssize_t got = ::read(g_signalPipe[1], &byte, 1);
        // A second signal while a failed save holds the program open lets the user leave.
        quitUnattended(0);
    });
    struct sigaction action = {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);
#endif
}

namespace {
QString lockFilePath() {
    return DataFolder::path() + QStringLiteral("/notara2.lock");
}

QString alreadyRunning() {
    return QCoreApplication::translate(
        "App", "Notara 2 is already running.  This copy will close, so that the two "
               "cannot overwrite each other's files.");
}

QString folderUnusable(const QString& reason) {
    return QCoreApplication::translate("App",
                                       "Notara 2 cannot keep its data in the folder \"%1\": %2.  "
                                       "This copy will close.")
        .arg(QDir::toNativeSeparators(DataFolder::path()), reason);
}

// Why the data folder cannot be used, before a lock is tried; empty when nothing is known wrong.
QString folderProblem() {
    const QFileInfo folder(DataFolder::path());
    if (folder.exists() && !folder.isDir())
        return folderUnusable(
            QCoreApplication::translate("App", "that name belongs to a file, not a folder"));
    if (!DataFolder::ensureExists()) {
        // Name the nearest folder on the way that exists and why nothing could be made in it.
        QFileInfo ancestor(DataFolder::preferencesFolder());
        while (!ancestor.exists() && !ancestor.isRoot() && ancestor.filePath() != ancestor.path())
            ancestor.setFile(ancestor.path());
        const QString where = QDir::toNativeSeparators(ancestor.filePath());
        if (ancestor.exists() && !ancestor.isDir())
            return folderUnusable(
                QCoreApplication::translate(
                    "App", "it cannot be made, because \"%1\" is a file, not a folder")
                    .arg(where));
        return folderUnusable(
            QCoreApplication::translate(
                "App", "it cannot be made, because there is no permission to write in \"%1\"")
                .arg(where));
    }
    // The program saves by writing new files beside the old ones, so it needs to write in the
    // folder itself, not only in its files.
    if (!QFileInfo(DataFolder::path()).isWritable())
        return folderUnusable(
            QCoreApplication::translate("App", "there is no permission to write in it"));
    return {};
}
} // namespace

bool App::lockDataFolder(QString* problem) {
    const auto fail = [problem](const QString& why) {
        if (problem)
            *problem = why;
        return false;
    };
    const QString before = folderProblem();
    if (!before.isEmpty())
        return fail(before);
    const QString path = lockFilePath();
#ifdef Q_OS_UNIX
    // flock() on an open file: the kernel lets go of it when the process ends in any way, so the
    // lock of a copy that crashed or was killed is free for the next one, and taking it writes
    // nothing to the disk.
    unlockDataFolder();
    const QByteArray name = QFile::encodeName(path);
    for (;;) {
        int fd = -1;
        do
            fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        while (fd < 0 && errno == EINTR);
        if (fd < 0) {
            const int error = errno;
            return fail(folderUnusable(
                error == EACCES || error == EPERM
                    ? QCoreApplication::translate("App", "there is no permission to write in it")
                    : QString::fromLocal8Bit(std::strerror(error))));
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            ::close(fd);
            // Only another copy holding the lock makes it busy; anything else is the folder's.
            return fail(error == EWOULDBLOCK
                            ? alreadyRunning()
                            : folderUnusable(QString::fromLocal8Bit(std::strerror(error))));
        }
        // A copy that was ending may have removed the file between the open and the flock: the
        // lock is then on a file nobody else can find, so take it again on the one at the path.
        struct stat held = {};
        struct stat named = {};
        if (::fstat(fd, &held) == 0 && ::stat(name.constData(), &named) == 0 &&
            held.st_dev == named.st_dev && held.st_ino == named.st_ino) {
            m_lockFd = fd;
            m_lockPath = name;
            return true;
        }
        ::close(fd);
    }
#else
    m_lock = std::make_unique<QLockFile>(path);
    // A lock left by a copy that crashed is taken over: its process no longer exists.
    m_lock->setStaleLockTime(0);
    if (m_lock->tryLock(0))
        return true;
    return fail(m_lock->error() == QLockFile::LockFailedError
                    ? alreadyRunning()
                    : folderUnusable(QCoreApplication::translate(
                          "App", "there is no permission to write in it")));
#endif
}

void App::unlockDataFolder() {
    // The socket goes first: a copy that takes the lock next makes its own at the same name.
    if (m_raiseChannel)
        m_raiseChannel->close();
#ifdef Q_OS_UNIX
    if (m_lockFd < 0)
        return;
    // Removed while still held, so that a copy starting now cannot take the lock of a file
    // that is about to go.
    ::unlink(m_lockPath.constData());
    ::close(m_lockFd);
    m_lockFd = -1;
#else
    m_lock.reset();
#endif
}

void App::Open() {
    QString problem;
    if (!lockDataFolder(&problem)) {
        FontWarmUp::finish();
        UserAnswers::current().message(nullptr, problem);
        // Once the user has read why this copy closes, the one at work comes forward.
        if (problem == alreadyRunning())
            RaiseChannel::askToRaise(RaiseChannel::serverName(lockFilePath()));
        QCoreApplication::exit(1);
        return;
    }
    if (!m_raiseChannel)
        m_raiseChannel = new RaiseChannel(&Windows::bringForward, this);
    m_raiseChannel->listen(RaiseChannel::serverName(lockFilePath()));
    Windows::state().loadPrefs();
    // The window measures text from here on.
    FontWarmUp::finish();
    Windows::Window1();
}

void App::quitProgram(int exitCode) {
    Windows::quit(exitCode, false);
}

bool App::isQuitting() {
    return Windows::state().isQuitting();
}

void App::quitUnattended(int exitCode) {
    Windows::quit(exitCode, true);
}

void App::resetQuitState() {
    Windows::state().reset();
}
