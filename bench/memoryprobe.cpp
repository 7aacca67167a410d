/*
 * Measures the program's memory in child processes. readSelf reads VmHWM and VmRSS from
 * /proc/self/status. runChild and runHistoryChild do the work inside a child and print one line of
 * key=value numbers each. runInChild and runHistoryInChild start the same program with the probe
 * arguments through runChildProcess, then parse those lines back into a Reading. The printf
 * formats and the regular expressions must stay in step: a field renamed on one side makes the
 * parent report no reading.
 */
#include "memoryprobe.h"
#include "state/sharedstate.h"

#include "benchplatform.h"
#include "benchui.h"
#include "document/tabledocument.h"
#include "prefs/directives.h"
#include "table/tablemodel.h"
#include "topic_rows/window2.h"
#include "widgets/findbar.h"
#include "widgets/listbox.h"
#include "windows/windows.h"

#include <cstdio>
#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QUndoStack>

namespace MemoryProbe {

Reading readSelf() {
    Reading reading;
    QFile status(QStringLiteral("/proc/self/status"));
    // Where the file cannot be opened, as off Linux, both fields keep their -1.
    if (!status.open(QIODevice::ReadOnly))
        return reading;
    // The file reports a size of 0, so it is read to its end rather than by its size.
    const QList<QByteArray> lines = status.readAll().split('\n');
    for (const QByteArray& line : lines) {
        const auto value = [&line] {
            // For a line such as "VmHWM:    12345 kB", the text after the colon is trimmed to
            // "12345 kB" and split at the space, giving 12345; a line with no number there gives
            // 0.
            return line.mid(line.indexOf(':') + 1).trimmed().split(' ').value(0).toLongLong();
        };
        if (line.startsWith("VmHWM:"))
            reading.peakKiB = value();
        else if (line.startsWith("VmRSS:"))
            reading.residentKiB = value();
    }
    return reading;
}

int runChild(const QString& topic, bool baseline) {
    BenchPlatform user;
    Windows::state().loadPrefs();
    // The topic is cleared before the window is made, so the window is exposed and painted with no
    // topic. The topic and headings are then set in both runs, so the baseline differs from the
    // measured run only in the load.
    Windows::state().topic.clearTopic();
    Window2* window = Windows::Window2();
    if (!BenchUi::waitExposed(window))
        return 1;
    BenchUi::paintNow(window);

    Windows::state().topic.setTopic(topic, QStringLiteral("Name"), QStringLiteral("Telephone"),
                                    QStringLiteral("Street"), QStringLiteral("City"),
                                    QStringLiteral("Speciality"));
    window->showTopicHeadings();
    if (!baseline) {
        window->LoadNotara();
        window->document()->finishLoading();
    }
    BenchUi::paintNow(window);

    // Taken before the sort and the find, so peakKiB shows the load and first paint alone.
    Reading reading = readSelf();
    reading.rows = window->model()->rowCount();
    reading.messages = user.shown().size();
    std::printf("memory-probe peak=%lld resident=%lld rows=%lld messages=%lld\n",
                qlonglong(reading.peakKiB), qlonglong(reading.residentKiB), qlonglong(reading.rows),
                qlonglong(reading.messages));
    std::fflush(stdout);

    // A click on the first heading, then a find, each up to the list's repaint; the sort's save
    // runs as it does for the user.
    window->model()->sort(0, Qt::AscendingOrder);
    BenchUi::paintNow(window);
    window->showFind();
    window->findBar()->field()->setText(QStringLiteral("zurich"));
    // The find runs on the event loop, so events are pumped until the model stops searching.
    while (window->model()->isSearching())
        QCoreApplication::processEvents();
    BenchUi::paintNow(window);
    // The baseline has no file of rows to save.
    while (!baseline && window->hasUnsavedRows())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    // Taken after the sort's save has finished, so the save's memory counts in peakAfterKiB.
    const Reading after = readSelf();
    std::printf("memory-probe-after peak=%lld resident=%lld\n", qlonglong(after.peakKiB),
                qlonglong(after.residentKiB));
    std::fflush(stdout);
    delete window; // without its close handler, which would save the rows and preferences
    // Success rests on the first reading alone; a child that cannot read its peak exits with 1,
    // which the parent reports as a failure.
    return reading.peakKiB > 0 ? 0 : 1;
}

namespace {
// Runs the child and returns what it printed; false, with the reason, when it failed.
bool runChildProcess(const QString& program, const QString& configHome,
                     const QStringList& arguments, QString* output, QString* error) {
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // An empty configHome leaves the child with this process's XDG_CONFIG_HOME, as the history
    // probe does.
    if (!configHome.isEmpty())
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome);
    // Set whatever this process uses, so the child never needs a screen.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(environment);
    child.start(program, arguments);
    // A hundred sorts of a million rows take minutes on a busy machine.
    if (!child.waitForFinished(900000)) {
        // The child is killed and reaped before the error is returned.
        child.kill();
        child.waitForFinished();
        *error = QStringLiteral("the memory probe did not finish: ") + child.errorString();
        return false;
    }
    *output = QString::fromLocal8Bit(child.readAllStandardOutput());
    // Standard output is already read, but a crash or a non-zero exit still fails, with the
    // child's standard error as the reason.
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
        *error = QStringLiteral("the memory probe failed (exit code %1): %2")
                     .arg(child.exitCode())
                     .arg(QString::fromLocal8Bit(child.readAllStandardError()).trimmed());
        return false;
    }
    return true;
}
} // namespace

bool runInChild(const QString& program, const QString& configHome, const QString& topic,
                bool baseline, Reading* reading, QString* error) {
    QStringList arguments{QStringLiteral("--memory-probe"), topic};
    if (baseline)
        arguments << QStringLiteral("--baseline");
    QString output;
    if (!runChildProcess(program, configHome, arguments, &output, error))
        return false;
    // The pattern is not anchored, so other output around the line is ignored. Only the message
    // count has no minus sign, because it starts at 0 and comes from a size; the other fields can
    // be -1.
    static const QRegularExpression answer(QStringLiteral(
        R"(memory-probe peak=(-?\d+) resident=(-?\d+) rows=(-?\d+) messages=(\d+))"));
    const QRegularExpressionMatch match = answer.match(output);
    if (!match.hasMatch()) {
        *error = QStringLiteral("the memory probe gave no reading: ") + output.trimmed();
        return false;
    }
    reading->peakKiB = match.captured(1).toLongLong();
    reading->residentKiB = match.captured(2).toLongLong();
    reading->rows = match.captured(3).toLongLong();
    reading->messages = match.captured(4).toLongLong();
    static const QRegularExpression after(
        QStringLiteral(R"(memory-probe-after peak=(-?\d+) resident=(-?\d+))"));
    const QRegularExpressionMatch afterMatch = after.match(output);
    // The second line is optional: without it the two after fields stay as the caller left them.
    if (afterMatch.hasMatch()) {
        reading->peakAfterKiB = afterMatch.captured(1).toLongLong();
        reading->residentAfterKiB = afterMatch.captured(2).toLongLong();
    }
    return true;
}

int runHistoryChild(const QString& path, bool baseline) {
    constexpr int kColumns = 5;
    TableDocument document(kColumns, QStringLiteral("Row"));
    qint64 orders = 0;
    if (!baseline) {
        document.load(path, QStringLiteral("the rows"));
        document.finishLoading();
        // No event loop runs, so no background save starts: only the rows and their history
        // are in memory.
        for (int step = 0; step < 100; ++step) {
            // Each column is used for two steps in a row, ascending then descending. For example,
            // step 0 is column 0 ascending, step 1 column 0 descending, step 2 column 1 ascending,
            // and step 10 is back at column 0. The 100 steps go round the five columns ten times.
            const int column = (step / 2) % kColumns;
            document.sortRows(column, step % 2 == 0 ? Qt::AscendingOrder : Qt::DescendingOrder,
                              QStringLiteral("Column %1").arg(column));
        }
        orders = document.rowOrdersKept();
    }
    // The baseline loads nothing, so its rows and history come from an empty document and orders
    // stays 0.
    Reading reading = readSelf();
    std::printf("history-probe peak=%lld resident=%lld rows=%lld steps=%lld orders=%lld\n",
                qlonglong(reading.peakKiB), qlonglong(reading.residentKiB),
                qlonglong(document.model()->totalRowCount()),
                qlonglong(document.history()->count()), qlonglong(orders));
    std::fflush(stdout);
    return reading.peakKiB > 0 ? 0 : 1;
}

bool runHistoryInChild(const QString& program, const QString& path, bool baseline, Reading* reading,
                       qint64* orders, QString* error) {
    QStringList arguments{QStringLiteral("--history-probe"), path};
    if (baseline)
        arguments << QStringLiteral("--baseline");
    QString output;
    // No configHome is passed, so the child keeps this process's preferences folder.
    if (!runChildProcess(program, QString(), arguments, &output, error))
        return false;
    static const QRegularExpression answer(QStringLiteral(
        R"(history-probe peak=(-?\d+) resident=(-?\d+) rows=(-?\d+) steps=(\d+) orders=(\d+))"));
    const QRegularExpressionMatch match = answer.match(output);
    // In a full run, a step count other than 100 means the sorts did not all enter the history, so
    // the reading is refused. The baseline's count is not checked. The message and after fields
    // are never filled here.
    if (!match.hasMatch() || (!baseline && match.captured(4).toInt() != 100)) {
        *error = QStringLiteral("the history probe gave no reading: ") + output.trimmed();
        return false;
    }
    reading->peakKiB = match.captured(1).toLongLong();
    reading->residentKiB = match.captured(2).toLongLong();
    reading->rows = match.captured(3).toLongLong();
    *orders = match.captured(5).toLongLong();
    return true;
}

} // namespace MemoryProbe
