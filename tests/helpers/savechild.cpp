// A child process for tst_killsafety, which kills it at random moments.
//
//   savechild save <file> <A> <B>
//                          Reads the files A and B as tables of five columns and saves them over
//                          each other into <file> for ever, as a window does: through
//                          WatchedFile::save (which checks that no other program changed the file,
//                          then saves with FileIO::saveAtomically) and TextRows::writeTo: B, A, B,
//                          ... (the test starts the file as A). Prints "ready" once the tables are
//                          read, and "saving B" before and "saved B" after each save.
//   savechild app          Starts the program as notara2 does, with messages printed as
//                          "message: <text>" instead of shown. Once the Topics window is open it
//                          adds a topic "Signalled" that is not saved yet, minimises the window
//                          and prints "ready"; "shown again" when the window is restored.
#include "app/app.h"
#include "platform/fileio.h"
#include "platform/platform.h"
#include "platform/watchedfile.h"
#include "app/windows.h"
#include "table/tablemodel.h"
#include "table/textrows.h"
#include "topics/window1.h"

#include <cstdio>
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindowStateChangeEvent>

namespace {
void say(const QByteArray& line) {
    std::fputs(line.constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// The real platform, except that nobody is there to answer a dialog.
class PrintingPlatform : public QtPlatform {
public:
    void message(QWidget*, const QString& text) override { say("message: " + text.toUtf8()); }
    bool confirm(QWidget*, const QString& text) override {
        say("question: " + text.toUtf8());
        return false;
    }
    Version chooseVersion(QWidget*, const QString& text) override {
        say("question: " + text.toUtf8());
        return Version::Cancel;
    }
};

// Says "shown again" when the window it watches leaves the minimised state.
class RestoreWatcher : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::WindowStateChange) {
            const auto* change = static_cast<QWindowStateChangeEvent*>(event);
            if (change->oldState().testFlag(Qt::WindowMinimized) &&
                !static_cast<QWidget*>(watched)->isMinimized())
                say("shown again");
        }
        return false;
    }
};

int saveForever(const QString& path, const QString& pathA, const QString& pathB) {
    const FileIO::ReadResult readA = FileIO::readFile(pathA);
    const FileIO::ReadResult readB = FileIO::readFile(pathB);
    if (readA.status != FileIO::ReadStatus::Ok || readB.status != FileIO::ReadStatus::Ok) {
        std::fputs("cannot read the tables\n", stderr);
        return 1;
    }
    TextRows a(5);
    a.loadFileBytes(readA.bytes);
    TextRows b(5);
    b.loadFileBytes(readB.bytes);
    WatchedFile file;
    file.seen(path, FileIO::readFile(path));
    say("ready");
    for (bool nextIsB = true;; nextIsB = !nextIsB) {
        const TextRows& table = nextIsB ? b : a;
        say(nextIsB ? "saving B" : "saving A");
        QString error;
        const WatchedFile::Save saved =
            file.save(path, [&table](QIODevice& out) { return table.writeTo(out); }, &error);
        if (saved != WatchedFile::Save::Saved) {
            std::fprintf(stderr, "save failed (%d): %s\n", int(saved), qPrintable(error));
            return 1;
        }
        say(nextIsB ? "saved B" : "saved A");
    }
}

int runApp(int& argc, char** argv) {
    App app(argc, argv);
    PrintingPlatform platform;
    Platform::setCurrent(&platform);
    QTimer::singleShot(0, &app, [&app] {
        app.Open();
        if (Window1* topics = Windows::existingWindow1()) {
            topics->model()->appendRow({QStringLiteral("Signalled"), QStringLiteral("One")});
            topics->showMinimized();
            topics->installEventFilter(new RestoreWatcher(topics));
            say("ready");
        }
    });
    const int code = app.exec();
    Platform::setCurrent(nullptr);
    return code;
}
} // namespace

int main(int argc, char** argv) {
    const QByteArray mode = argc > 1 ? QByteArray(argv[1]) : QByteArray();
    if (mode == "save" && argc == 5) {
        QCoreApplication app(argc, argv); // for the file watcher
        return saveForever(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]),
                           QString::fromLocal8Bit(argv[4]));
    }
    if (mode == "app")
        return runApp(argc, argv);
    std::fputs("usage: savechild save <file> <A> <B> | savechild app\n", stderr);
    return 2;
}
