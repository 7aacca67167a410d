#pragma once

#include <memory>
#include <QApplication>
#include <QByteArray>
#include <QString>

class QLockFile;
class RaiseChannel;
class QSocketNotifier;

// The application: starts the program (Open) and owns the one routine by which every road out
// of the program ends it.
class App : public QApplication {
    Q_OBJECT
public:
    App(int& argc, char** argv);
    ~App() override;

    // Start-up: make sure this is the only copy working on the data folder, read the
    // preferences, then show the Topics window. A copy that finds another at work says so, asks
    // that one to bring its window forward, and ends.
    void Open();

    // The quit routine: closes the Topics window, then the Specific Topic window, then any other
    // window, running each Close handler once, and ends the event loop with `exitCode`.
    // SIGTERM, SIGINT and the end of the desktop session take it too.
    static void quitProgram(int exitCode = 0);
    static bool isQuitting();

    // The quit routine when nobody is there to answer a question: a termination signal or the
    // end of the desktop session. A window then keeps both versions of a file that another
    // program changed too, without asking.
    static void quitUnattended(int exitCode = 0);

    // For tests that start the program over in one process: the shared state of a new run.
    static void resetQuitState();

    // Takes the data folder's lock, creating the folder when needed. False when another copy of
    // the program holds it, or when the folder cannot be used at all; `problem` then says why,
    // as a sentence for the user.
    bool lockDataFolder(QString* problem = nullptr);

private:
    void watchTerminationSignals();
    void unlockDataFolder();

#ifdef Q_OS_UNIX
    // The open lock file, held with flock() for the life of the process; -1 when not locked.
    int m_lockFd = -1;
    QByteArray m_lockPath;
#else
    std::unique_ptr<QLockFile> m_lock;
#endif
    QSocketNotifier* m_signalNotifier = nullptr;
    // Where a second copy asks this one to bring its window forward, while the lock is held.
    RaiseChannel* m_raiseChannel = nullptr;
};
