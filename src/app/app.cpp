#include "app/app.h"

#include "app/datafolder.h"
#include "app/platform.h"
#include "app/windows.h"
#include "prefs/directives.h"
#include "topic_rows/window2.h"
#include "topics/window1.h"

#include <QLockFile>
#include <QSessionManager>
#include <QSocketNotifier>
#include <QWidget>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace {
bool g_quitting = false;
int g_failedSavesOnTheWayOut = 0;
#ifdef Q_OS_UNIX
int g_signalPipe[2] = {-1, -1};

// Runs inside a signal handler: only async-signal-safe calls. The event loop picks the byte up.
void onTerminationSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(g_signalPipe[0], &byte, 1);
}
#endif
} // namespace

App::App(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("Notara 2"));
    // The program decides when it ends: closing the last visible window must not end it while
    // a hidden Specific Topic window still holds rows.
    setQuitOnLastWindowClosed(false);
    connect(this, &QGuiApplication::commitDataRequest, this, [](QSessionManager&) {
        quitProgram(0);
    });
    watchTerminationSignals();
}

App::~App() = default;

void App::watchTerminationSignals() {
#ifdef Q_OS_UNIX
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_signalPipe) != 0)
        return;
    m_signalNotifier = new QSocketNotifier(g_signalPipe[1], QSocketNotifier::Read, this);
    connect(m_signalNotifier, &QSocketNotifier::activated, this, [] {
        char byte = 0;
        [[maybe_unused]] const ssize_t got = ::read(g_signalPipe[1], &byte, 1);
        // A second signal while a failed save holds the program open lets the user leave.
        quitProgram(0);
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

bool App::lockDataFolder() {
    DataFolder::ensureExists();
    m_lock = std::make_unique<QLockFile>(DataFolder::path() + QStringLiteral("/notara2.lock"));
    // A lock left by a copy that crashed is taken over: its process no longer exists.
    m_lock->setStaleLockTime(0);
    return m_lock->tryLock(0);
}

void App::Open() {
    if (!lockDataFolder()) {
        Platform::current().message(
            nullptr, QStringLiteral("Notara 2 is already running.  This copy will close, so "
                                    "that the two cannot overwrite each other's files."));
        QCoreApplication::exit(1);
        return;
    }
    loadPrefs();
    Windows::Window1();
}

void App::quitProgram(int exitCode) {
    if (g_quitting)
        return;
    g_quitting = true;
    // Each close runs that window's Close handler; a handler whose data could not be saved may
    // call the quit off, and then the program stays as it is.
    if (Window1* w1 = Windows::existingWindow1())
        w1->close();
    if (!g_quitting)
        return;
    if (Window2* w2 = Windows::existingWindow2())
        w2->close();
    if (!g_quitting)
        return;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isWindow() && widget->isVisible())
            widget->close();
    }
    QCoreApplication::exit(exitCode);
}

bool App::isQuitting() {
    return g_quitting;
}

bool App::stayOpenAfterFailedSave() {
    if (++g_failedSavesOnTheWayOut > 1)
        return false;
    g_quitting = false;
    return true;
}

void App::resetQuitState() {
    g_quitting = false;
    g_failedSavesOnTheWayOut = 0;
}
