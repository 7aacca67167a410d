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
//                          adds a topic "Signalled", minimises the window and prints "ready";
//                          "shown again" when the window is restored.
//   savechild change <kind>
//                          Starts the program the same way, answering every question with OK,
//                          makes one change through the windows as a user would and prints
//                          "changed"; then it waits to be killed. The kinds: add-topic (Crash),
//                          rename (the second topic, Cars, to Autos), add-row (Jones, to the first
//                          topic), update-row (the first topic's second row's telephone to 123),
//                          drag (the second topic to the top), sort (the first topic's rows by
//                          their first column).
//   savechild renames      The same, renaming the second topic from Cars to Autos and back
//                          without a pause, printing "renamed <name>" after each rename.
#include "app/app.h"
#include "files/fileio.h"
#include "files/watchedfile.h"
#include "platform/useranswers.h"
#include "table/tablemodel.h"
#include "table/textrows.h"
#include "topic_rows/window2.h"
#include "topics/window1.h"
#include "widgets/listbox.h"
#include "windows/windows.h"

#include <cstdio>
#include <QCoreApplication>
#include <QEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QTimer>
#include <QWidget>
#include <QWindowStateChangeEvent>

namespace {
void say(const QByteArray& line) {
    std::fputs(line.constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// The real user answers, except that nobody is there to answer a dialog: each one is printed.
class PrintingUser : public QtUserAnswers {
public:
    void message(QWidget*, const QString& text) override { say("message: " + text.toUtf8()); }
    bool confirm(QWidget*, const QString& text) override {
        say("question: " + text.toUtf8());
        return answerYes;
    }
    bool answerYes = false;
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
        const WatchedFile::Save saved = file.save(
            path, [&table](QIODevice& out) { return table.writeTo(out); }, &error);
        if (saved != WatchedFile::Save::Saved) {
            std::fprintf(stderr, "save failed (%d): %s\n", int(saved), qPrintable(error));
            return 1;
        }
        say(nextIsB ? "saved B" : "saved A");
    }
}

int runApp(int& argc, char** argv) {
    App app(argc, argv);
    PrintingUser platform;
    UserAnswers::setCurrent(&platform);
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
    UserAnswers::setCurrent(nullptr);
    return code;
}
Window2* openTopic(Window1* topics, int row) {
    topics->LB1->selectRow(row);
    topics->UseTopic_Action();
    return Windows::existingWindow2();
}

// The second topic, Cars, takes the name `name` as the user would rename it.
void renameCars(Window1* topics, const QString& name) {
    topics->LB1->selectRow(1);
    topics->TextField1->setText(name);
    topics->MyUpdate_Action();
}

bool change(const QByteArray& kind, Window1* topics) {
    if (kind == "add-topic") {
        topics->TextField1->setText(QStringLiteral("Crash"));
        topics->TextField2->setText(QStringLiteral("A"));
        topics->TextField3->setText(QStringLiteral("B"));
        topics->AddTopic_Action();
    } else if (kind == "rename") {
        renameCars(topics, QStringLiteral("Autos"));
    } else if (kind == "drag") {
        topics->model()->moveRows({}, 1, 1, {}, 0);
    } else if (kind == "add-row" || kind == "update-row" || kind == "sort") {
        Window2* rows = openTopic(topics, 0);
        if (!rows)
            return false;
        if (kind == "add-row") {
            rows->TextField1->setText(QStringLiteral("Jones"));
            rows->TextField2->setText(QStringLiteral("555 1111"));
            rows->AddRow_Action();
        } else if (kind == "update-row") {
            rows->LB1->selectRow(1);
            rows->TextField2->setText(QStringLiteral("123"));
            rows->MyUpdate_Action();
        } else {
            emit rows->LB1->horizontalHeader()->sectionClicked(0);
        }
    } else {
        return false;
    }
    return true;
}

int runChange(int& argc, char** argv, const QByteArray& kind) {
    App app(argc, argv);
    PrintingUser platform;
    platform.answerYes = true;
    UserAnswers::setCurrent(&platform);
    QTimer renaming;
    bool toAutos = true;
    QTimer::singleShot(0, &app, [&] {
        app.Open();
        Window1* topics = Windows::existingWindow1();
        if (!topics)
            return;
        if (kind != "renames") {
            if (change(kind, topics))
                say("changed");
            return;
        }
        QObject::connect(&renaming, &QTimer::timeout, &app, [&toAutos, topics] {
            const QString name = toAutos ? QStringLiteral("Autos") : QStringLiteral("Cars");
            renameCars(topics, name);
            say("renamed " + name.toUtf8());
            toAutos = !toAutos;
        });
        renaming.start(0);
        say("ready");
    });
    return app.exec();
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
    if (mode == "change" && argc == 3) {
        const QByteArray kind(argv[2]);
        argc = 1; // the program's own command line takes no arguments
        return runChange(argc, argv, kind);
    }
    if (mode == "renames") {
        argc = 1;
        return runChange(argc, argv, mode);
    }
    std::fputs("usage: savechild save <file> <A> <B> | savechild app | savechild change <kind> | "
               "savechild renames\n",
               stderr);
    return 2;
}
