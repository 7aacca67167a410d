/*
 * Measures the program's own code paths against fixed floors and prints a table of medians with
 * pass or fail lines for set targets. run() fixes the order: generate() writes seeded data files,
 * start-up is timed in child processes, memory is read from child probes, then the one Specific
 * Topic window in m_window2 is driven through load, find, sort, save, export and import, adding
 * rows and the undo history for each size, and last the Topics window. Every operation runs
 * m_options.warmups unmeasured times and then m_options.runs measured times, and only the median
 * of the measured runs is kept. Each check that does not hold goes through fail() into m_errors;
 * measuring goes on, and run() returns 1 at the end.
 */
#include "benchmark.h"
#include "state/sharedstate.h"

#include "benchplatform.h"
#include "benchui.h"
#include "datagenerator.h"
#include "document/tabledocument.h"
#include "files/datafolder.h"
#include "files/fileio.h"
#include "memoryprobe.h"
#include "prefs/directives.h"
#include "table/sortkeymaker.h"
#include "table/tablemodel.h"
#include "table/textrows.h"
#include "topic_rows/window2.h"
#include "topics/window1.h"
#include "widgets/findbar.h"
#include "widgets/listbox.h"
#include "windows/windows.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLineEdit>
#include <QLocale>
#include <QProcess>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QUndoStack>
#include <unicode/ucol.h>
#include <unicode/usearch.h>

#if defined(Q_OS_UNIX)
#include <cerrno>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace {

// Headings of the generated doctors files; measureRows hands columns[0] to columns[4] to setTopic,
// so each list here needs at least five entries.
const QStringList kColumnNames{QStringLiteral("Name"), QStringLiteral("Telephone"),
                               QStringLiteral("Street"), QStringLiteral("City"),
                               QStringLiteral("Speciality")};
// Headings of the mixed collection files, used in the same way as kColumnNames.
const QStringList kMixedColumnNames{QStringLiteral("Name"), QStringLiteral("Shelf"),
                                    QStringLiteral("Address"), QStringLiteral("Date"),
                                    QStringLiteral("Subject")};

// Uses the English locale's group separator so that labels read the same on any machine, e.g.
// 1000000 becomes "1,000,000".
QString grouped(qint64 n) {
    return QLocale(QLocale::English).toString(n);
}

// Binary megabytes, e.g. 3,145,728 bytes gives 3.0.
double mebibytes(qint64 bytes) {
    return double(bytes) / (1024.0 * 1024.0);
}

// Reads nanoseconds rather than elapsed(), which counts whole milliseconds, so that fast
// operations keep their fraction, e.g. 1,250,000 ns gives 1.25 ms.
double millisecondsOf(const QElapsedTimer& clock) {
    return double(clock.nsecsElapsed()) / 1e6;
}

// Progress goes to stderr and is flushed at once, so it shows while a long step runs and stays out
// of the results table printed on stdout.
void progress(const QString& text) {
    std::fprintf(stderr, "  %s\n", qPrintable(text));
    std::fflush(stderr);
}

// Processor time (user and system) of the ended child processes so far, in milliseconds; -1
// where the system does not tell.
double childrenProcessorMs() {
#if defined(Q_OS_UNIX)
    // RUSAGE_CHILDREN covers only children that have ended and been waited for, so the caller
    // reads it before and after one child and takes the difference.
    rusage usage{};
    if (::getrusage(RUSAGE_CHILDREN, &usage) != 0)
        return -1;
    // Seconds become milliseconds and microseconds are divided down, e.g. user 1 s 200,000 µs and
    // system 0 s 300,000 µs give 1000 + 500 = 1500 ms.
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
#else
    return -1;
#endif
}

const char* orderName(Qt::SortOrder order) {
    return order == Qt::AscendingOrder ? "ascending" : "descending";
}

// A sum of the lines' hashes: equal for the same lines in any order. A line is its cells, each
// followed by a TAB, as the files hold them.
quint64 lineHash(QByteArrayView line) {
    // A fixed seed makes the hash the same in every run. Adding the hashes, which wrap modulo
    // 2^64, makes the sum independent of order, and a line that appears twice adds twice.
    return quint64(qHash(line, size_t(0x9E3779B97F4A7C15ull)));
}

// Splits the file's bytes at each '\n' and hashes the bytes in between; it has to agree with
// rowsChecksum, which rebuilds the same line from the cells of a loaded table.
quint64 linesChecksum(const QByteArray& bytes) {
    quint64 sum = 0;
    const char* p = bytes.constData();
    const char* const end = p + bytes.size();
    while (p < end) {
        const void* found = std::memchr(p, '\n', size_t(end - p));
        const char* lineEnd = found ? static_cast<const char*>(found) : end;
        // Empty stretches are skipped, so a final line end or a blank line adds nothing.
        if (lineEnd > p)
            sum += lineHash(QByteArrayView(p, lineEnd - p));
        // Past the last line without a '\n' this steps one beyond end, which the loop condition
        // stops on.
        p = lineEnd + 1;
    }
    return sum;
}

// Rebuilds each row in the file's layout, each cell followed by a TAB, so that a correctly loaded
// or saved table sums to the same value as linesChecksum of its file, whatever the order of its
// rows.
quint64 rowsChecksum(const TextRows& rows) {
    quint64 sum = 0;
    QByteArray line;
    // truncate(0) below keeps this capacity, so the line buffer is not allocated again for each
    // row.
    line.reserve(512);
    for (qsizetype r = 0; r < rows.rowCount(); ++r) {
        line.truncate(0);
        for (int c = 0; c < rows.columnCount(); ++c) {
            const QByteArrayView cell = rows.cellUtf8(r, c);
            line.append(cell.data(), cell.size());
            line.append('\t');
        }
        sum += lineHash(line);
    }
    return sum;
}

// True only when the file opened, every byte was written and the flush succeeded; a short write
// counts as failure.
bool writeWholeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size() && file.flush();
}

// Counts the paint events a widget receives while it exists.
class PaintCounter : public QObject {
public:
    // The filter is installed here and removed in the destructor, so the counter's scope is the
    // window being counted; the widget has to outlive the counter.
    explicit PaintCounter(QWidget* widget) : m_widget(widget) { widget->installEventFilter(this); }
    ~PaintCounter() override { m_widget->removeEventFilter(this); }
    int count() const { return m_count; }

protected:
    // Returns false so that each event still reaches the widget; the counter only looks.
    bool eventFilter(QObject*, QEvent* event) override {
        // The comparison adds 1 for a paint event and 0 for any other event.
        m_count += event->type() == QEvent::Paint;
        return false;
    }

private:
    QWidget* m_widget;
    int m_count = 0;
};

} // namespace

// Only what the arguments name is written into options; every other field keeps what the caller
// put there. --sizes and --runs need a following argument; given as the last argument, either one
// falls through to the unknown option error.
bool Benchmark::parseOptions(const QStringList& arguments, Options* options, QString* error) {
    bool smoke = false;
    QList<qsizetype> sizes;
    int runs = -1;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QLatin1String("--smoke")) {
            smoke = true;
        } else if (argument == QLatin1String("--sizes") && i + 1 < arguments.size()) {
            for (const QString& part : arguments[++i].split(QLatin1Char(','))) {
                bool ok = false;
                // Spaces around a size and underscores inside it are allowed, e.g. " 1_000_000"
                // reads as 1000000.
                const qlonglong size = part.trimmed().remove(QLatin1Char('_')).toLongLong(&ok);
                if (!ok || size < 2 || size > 50'000'000) {
                    *error = QStringLiteral("a size must be a number of rows from 2 to "
                                            "50,000,000: \"%1\"")
                                 .arg(part);
                    return false;
                }
                sizes.append(qsizetype(size));
            }
        } else if (argument == QLatin1String("--runs") && i + 1 < arguments.size()) {
            bool ok = false;
            runs = arguments[++i].toInt(&ok);
            if (!ok || runs < 1 || runs > 1000) {
                *error = QStringLiteral("--runs takes a number from 1 to 1000");
                return false;
            }
        } else {
            *error = QStringLiteral("unknown option \"%1\"").arg(argument);
            return false;
        }
    }
    // The smoke settings are applied after the whole argument list is read, and --sizes and --runs
    // after them, so explicit values win in any order of arguments.
    if (smoke) {
        options->sizes = {1000, 10000};
        options->topics = 10000;
        options->runs = 3;
        options->startupRuns = 3;
        options->memoryProbeLimit = 100000;
        options->smoke = true;
    }
    if (!sizes.isEmpty())
        options->sizes = sizes;
    if (runs > 0) {
        options->runs = runs;
        // Start-up is timed at least 11 times in a full run because a child's start varies much
        // more than the other operations, e.g. --runs 5 gives 11 start-up runs and --smoke --runs
        // 5 gives 5.
        options->startupRuns = smoke ? runs : std::max(runs, 11);
    }
    return true;
}

QString Benchmark::usage() {
    return QStringLiteral(
        "Usage: notara2_bench [--smoke] [--sizes N,N,...] [--runs N]\n"
        "  --smoke          a quick check: 1,000 and 10,000 rows, 1 warm-up and 3 runs\n"
        "  --sizes N,N,...  the row counts of the generated topics (default "
        "1000,100000,1000000)\n"
        "  --runs N         measured runs of each operation after one warm-up (default 5)\n");
}

Benchmark::Benchmark(const Options& options, const QString& configHome)
    : m_options(options), m_configHome(configHome) {}

Benchmark::~Benchmark() = default;

// Failure does not stop the benchmark: the text is kept in m_errors, printed at once, and run()
// returns 1 once all measuring is done.
void Benchmark::fail(const QString& what) {
    m_errors.append(what);
    std::fprintf(stderr, "WRONG: %s\n", qPrintable(what));
    std::fflush(stderr);
}

// m_user records whatever the program would have shown the user; any text counts as a failure, and
// clearing it keeps it from failing the next context as well.
bool Benchmark::checkNoMessages(const QString& context) {
    if (m_user->shown().isEmpty())
        return true;
    fail(context +
         QStringLiteral(": the program showed \"%1\"").arg(m_user->shown().join("\", \"")));
    m_user->clearShown();
    return false;
}

// The count is checked first, for a clearer message, and then the order-free checksum, so rows
// that were only sorted still pass.
bool Benchmark::checkRows(const TextRows& rows, const RowsFile& file, const QString& context) {
    if (rows.rowCount() != file.rows) {
        fail(context + QStringLiteral(": %1 rows instead of %2")
                           .arg(grouped(rows.rowCount()), grouped(file.rows)));
        return false;
    }
    if (rowsChecksum(rows) != file.checksum) {
        fail(context + QStringLiteral(": the rows are not those of the file"));
        return false;
    }
    return true;
}

// Each cell against the next by their sort keys, which say what the order must be.
bool Benchmark::checkSorted(const TextRows& rows, int column, Qt::SortOrder order,
                            const QString& context) {
    const qsizetype count = rows.rowCount();
    SortKeyMaker maker;
    QByteArray previous;
    for (qsizetype r = 0; r < count; ++r) {
        // Compares the keys of the sort key maker rather than the cell texts, so the check follows
        // the same collation the program is meant to sort by.
        const QByteArrayView current = maker.keyOf(rows.cellUtf8(r, column));
        const int comparison = r == 0 ? 0 : QByteArrayView(previous).compare(current);
        // Equal keys pass in either order; ascending fails only when the previous key is greater,
        // descending only when it is smaller.
        if (order == Qt::AscendingOrder ? comparison > 0 : comparison < 0) {
            fail(context + QStringLiteral(": column %1 is not in %2 order at row %3 "
                                          "(\"%4\" before \"%5\")")
                               .arg(QString::number(column + 1), QLatin1String(orderName(order)),
                                    grouped(r), rows.cell(r - 1, column), rows.cell(r, column)));
            return false;
        }
        // previous keeps its own copy of the key, so it stays valid whatever the next keyOf call
        // does with the data current points to.
        previous = current.toByteArray();
    }
    return true;
}

// E.g. 1,000,000 rows of the mixed collection give "1,000,000 mixed rows"; the doctors give
// "1,000,000 rows".
QString Benchmark::sizeLabel(const RowsFile& file) {
    return QStringLiteral("%1 %2rows")
        .arg(grouped(file.rows), file.mixed ? QStringLiteral("mixed ") : QString());
}

// Takes its list by value so that sorting leaves the caller's list untouched. An empty list gives
// -1, which the results table prints as "-". E.g. {3, 1, 2} gives 2 and {4, 1, 3, 2} gives (2 + 3)
// / 2 = 2.5.
double Benchmark::median(QList<double> values) {
    if (values.isEmpty())
        return -1;
    std::sort(values.begin(), values.end());
    const qsizetype middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// What any loader pays at least: open the file and read its bytes into memory it has just
// allocated. The buffer is released after the clock has stopped, as a loader keeps it.
double Benchmark::ioFloorOnce(const QString& path, qint64 expectedBytes) {
    QElapsedTimer clock;
    clock.start();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        fail(QStringLiteral("cannot read %1: %2").arg(path, file.errorString()));
        return -1;
    }
    // Reads until the buffer is full or read() returns 0 or -1, so a file that shrinks while being
    // read stops the loop instead of spinning in it.
    const qint64 size = file.size();
    QByteArray buffer(size, Qt::Uninitialized);
    qint64 done = 0;
    while (done < size) {
        const qint64 got = file.read(buffer.data() + done, size - done);
        if (got <= 0)
            break;
        done += got;
    }
    file.close();
    // The clock stops after close but before the buffer goes out of scope, so freeing the buffer
    // is not counted.
    const double ms = millisecondsOf(clock);
    // A short read is recorded as a failure, but its time is still returned and counted in the
    // median.
    if (done != expectedBytes)
        fail(QStringLiteral("read %1 bytes of %2 instead of %3")
                 .arg(grouped(done), path, grouped(expectedBytes)));
    return ms;
}

// The least a safe save costs: the bytes, ready in memory, written to a new file that is synced
// to the disk and renamed over the old one.
double Benchmark::rawSaveOnce(const QByteArray& bytes, const QString& path) {
    // The temporary file sits beside the target, so the rename below stays on one file system.
    const QString temporary = path + QStringLiteral(".new");
    QElapsedTimer clock;
    clock.start();
#if defined(Q_OS_UNIX)
    const QByteArray target = QFile::encodeName(path);
    const QByteArray name = QFile::encodeName(temporary);
    // O_TRUNC clears any temporary file left from an earlier run; O_CLOEXEC keeps the descriptor
    // out of child processes.
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    bool ok = fd >= 0;
    qsizetype done = 0;
    while (ok && done < bytes.size()) {
        const ssize_t wrote = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        // A write interrupted by a signal is tried again; any other error or a write of zero bytes
        // ends the loop with ok false.
        if (wrote < 0 && errno == EINTR)
            continue;
        ok = wrote > 0;
        done += ok ? wrote : 0;
    }
    // The bytes are synced only when every write succeeded, and the rename only follows a
    // successful sync and close.
    ok = ok && ::fsync(fd) == 0;
    // The descriptor is closed whenever it was opened, even after a failed write, and ok keeps
    // both results.
    if (fd >= 0)
        ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(name.constData(), target.constData()) == 0;
#else
    // QFile::rename does not replace an existing file, so this branch removes the target first and
    // then renames.
    QFile file(temporary);
    bool ok = file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
              file.write(bytes) == bytes.size() && file.flush();
    file.close();
    QFile::remove(path);
    ok = ok && QFile::rename(temporary, path);
#endif
    const double ms = millisecondsOf(clock);
    if (!ok)
        fail(QStringLiteral("the raw write of %1 failed").arg(path));
    return ms;
}

Qt::SortOrder Benchmark::nextOrder(int column) const {
    // The list forgets its sort whenever its rows change (a reload included), so the next click
    // goes the way the list itself says.
    const ListBox* list = m_window2->LB1;
    // Sorting by another column starts ascending; only a second click on the same heading turns
    // the order around.
    if (column != list->sortColumn())
        return Qt::AscendingOrder;
    return list->sortOrder() == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
}

// The order is read before the click, since the click itself changes what nextOrder would say; it
// is kept in m_lastSortColumn and m_lastSortOrder for the checks that follow.
void Benchmark::sortByClick(int column, const QString& context) {
    const Qt::SortOrder order = nextOrder(column);
    BenchUi::clickHeading(m_window2->LB1, column);
    BenchUi::paintNow(m_window2->LB1);
    m_lastSortColumn = column;
    m_lastSortOrder = order;
    checkSorted(m_window2->model()->rows(), column, order, context);
}

void Benchmark::generate() {
    // Every generated file goes into the program's own data folder, where the window loads topics
    // from.
    m_dataFolder = DataFolder::path();
    if (!QDir().mkpath(m_dataFolder)) {
        fail(QStringLiteral("cannot make the data folder %1").arg(m_dataFolder));
        return;
    }
    // Today's doctors, then the mixed collection, at every size.
    for (const bool mixed : {false, true}) {
        for (qsizetype rows : std::as_const(m_options.sizes)) {
            SizeResult result;
            RowsFile& file = result.file;
            file.rows = rows;
            file.mixed = mixed;
            file.columns = mixed ? kMixedColumnNames : kColumnNames;
            progress(QStringLiteral("generating %1").arg(sizeLabel(file)));
            file.topic =
                (mixed ? QStringLiteral("Collection %1") : QStringLiteral("Doctors %1")).arg(rows);
            file.path = m_dataFolder + QLatin1Char('/') + file.topic + QStringLiteral(".txt");
            // The seed depends only on the row count, so each size yields the same file in every
            // run; the doctors and the mixed file of one size share a seed but come from different
            // generator calls.
            DataGenerator generator(0x4E6F74617261ull ^ quint64(rows));
            const QByteArray bytes =
                mixed ? generator.mixedRowsFile(rows) : generator.rowsFile(rows);
            file.bytes = bytes.size();
            // Only the checksum and size are kept, not the bytes, so later loads, saves and
            // imports are checked without holding every file in memory.
            file.checksum = linesChecksum(bytes);
            // A write that fails is recorded and the remaining files are still generated; run()
            // stops after generate() if anything failed.
            if (!writeWholeFile(file.path, bytes))
                fail(QStringLiteral("cannot write %1").arg(file.path));
            m_sizes.append(result);
        }
    }
    progress(QStringLiteral("generating %1 topics").arg(grouped(m_options.topics)));
    // The topics file has a seed of its own, independent of the row sizes.
    DataGenerator generator(0x546F70696373ull);
    const QByteArray topics = generator.topicsFile(m_options.topics);
    m_topics.topics = m_options.topics;
    m_topics.bytes = topics.size();
    if (!writeWholeFile(DataFolder::topicsFilePath(), topics))
        fail(QStringLiteral("cannot write %1").arg(DataFolder::topicsFilePath()));
}

void Benchmark::measureStartup() {
    // The offscreen platform plugin draws nothing on a screen, so this figure does not depend on a
    // display server.
    m_startup = measureStartupOn(QStringLiteral("offscreen"));
    // What a user sees: the same programs on a real X server, whose connection every one of
    // them pays. Reported beside the offscreen figure, which the target is judged on.
    if (!m_options.smoke && qEnvironmentVariableIsSet("DISPLAY"))
        m_startupOnDisplay = measureStartupOn(QStringLiteral("xcb"));
}

// Needs startup_notara and startup_empty beside the benchmark; when either is missing, the result
// is returned with whatever defaults StartupResult has, and printResults skips start-up when
// notara is negative.
Benchmark::StartupResult Benchmark::measureStartupOn(const QString& platform) {
    StartupResult result;
    const QString folder = QCoreApplication::applicationDirPath();
    const QString notara = folder + QStringLiteral("/startup_notara");
    const QString empty = folder + QStringLiteral("/startup_empty");
    if (!QFileInfo(notara).isExecutable() || !QFileInfo(empty).isExecutable()) {
        fail(QStringLiteral("startup_notara and startup_empty must be built beside the "
                            "benchmark (%1)")
                 .arg(folder));
        return result;
    }
    // A user's folder: a dozen topics, one of them with rows, and saved window positions.
    QTemporaryDir home;
    // The temporary home is removed when home goes out of scope at the end of this method, after
    // every child has run.
    const QString data = home.path() + QStringLiteral("/Notara 2");
    QDir().mkpath(data);
    DataGenerator generator(0x5374617274ull);
    const QByteArray topics = generator.topicsFile(12);
    // The first topic's name is the text up to the first TAB of the topics file, and its rows file
    // is named after it, so the program finds rows for that topic.
    const QString firstTopic = QString::fromUtf8(topics.left(topics.indexOf('\t')));
    const bool written =
        writeWholeFile(data + QStringLiteral("/notaratopics.txt"), topics) &&
        writeWholeFile(data + QLatin1Char('/') + firstTopic + QStringLiteral(".txt"),
                       generator.rowsFile(200)) &&
        writeWholeFile(data + QStringLiteral("/notara2.txt"),
                       formatPrefs(geometryFromTopLeftWidthHeight(150, 150, 712, 280),
                                   geometryFromTopLeftWidthHeight(120, 60, 990, 400)));
    if (!written) {
        fail(QStringLiteral("cannot write the start-up folder %1").arg(data));
        return result;
    }

    // QT_QPA_PLATFORM picks the platform plugin and XDG_CONFIG_HOME points each child at the
    // temporary home made above instead of the user's own settings.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path());
    const QString lockFile = data + QStringLiteral("/notara2.lock");
    const auto runOnce = [&](const QString& program, const QStringList& arguments) {
        // The runs end abruptly once the window is shown, leaving Notara 2's lock file behind;
        // a user's previous session ended normally and took it away.
        QFile::remove(lockFile);
        QProcess process;
        process.setProcessEnvironment(environment);
        process.setStandardOutputFile(QProcess::nullDevice());
        process.setStandardErrorFile(QProcess::nullDevice());
        // Taken before the child starts, so the difference after waitForFinished covers this child
        // alone.
        const double cpuBefore = childrenProcessorMs();
        QElapsedTimer clock;
        clock.start();
        process.start(program, arguments);
        // A child that shows its window is expected to end on its own with exit code 0; after 30 s
        // it is killed and the run fails, but its time is still returned.
        const bool finished = process.waitForFinished(30000);
        const double ms = millisecondsOf(clock);
        if (!finished) {
            process.kill();
            process.waitForFinished();
            fail(QStringLiteral("%1 did not show its window within 30 s").arg(program));
        } else if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
            fail(QStringLiteral("%1 ended with exit code %2").arg(program).arg(process.exitCode()));
        }
        // Returns the wall-clock time and the child's processor time, or -1 for the processor time
        // where the system does not report it.
        return std::pair{ms, cpuBefore < 0 ? -1.0 : childrenProcessorMs() - cpuBefore};
    };

    progress(QStringLiteral("start-up (%1): Notara 2's Topics window against an empty Qt window")
                 .arg(platform));
    // Notara 2, the empty window, and the window with one label, taking turns so that a slow
    // spell of the machine falls on all of them.
    const QList<std::pair<QString, QStringList>> programs{
        {notara, {}}, {empty, {}}, {empty, {QStringLiteral("--label")}}};
    QList<QList<double>> times(programs.size());
    QList<QList<double>> processorTimes(programs.size());
    // One more round than startupRuns: round 0 is a warm-up whose times are dropped.
    for (int i = 0; i < 1 + m_options.startupRuns; ++i) {
        for (qsizetype k = 0; k < programs.size(); ++k) {
            // Rotates the order each round, e.g. round 0 runs 0, 1, 2, round 1 runs 1, 2, 0 and
            // round 2 runs 2, 0, 1, so no program always runs first.
            const qsizetype which = (i + k) % programs.size();
            const auto [ms, processorMs] = runOnce(programs[which].first, programs[which].second);
            if (i >= 1) {
                times[which] << ms;
                processorTimes[which] << processorMs;
            }
        }
    }
    result.notara = median(times[0]);
    result.empty = median(times[1]);
    result.label = median(times[2]);
    for (qsizetype k = 0; k < programs.size(); ++k)
        result.processor << median(processorTimes[k]);
    return result;
}

// Starts this same executable twice through MemoryProbe, once loading the topic and once as a
// baseline that does not load it, so the difference leaves out what the process costs without the
// rows.
void Benchmark::measureMemory(SizeResult& result) {
    const RowsFile& file = result.file;
    progress(QStringLiteral("%1 rows: memory, in a fresh process").arg(grouped(file.rows)));
    const QString program = QCoreApplication::applicationFilePath();
    MemoryProbe::Reading loaded;
    MemoryProbe::Reading baseline;
    QString error;
    if (!MemoryProbe::runInChild(program, m_configHome, file.topic, false, &loaded, &error) ||
        !MemoryProbe::runInChild(program, m_configHome, file.topic, true, &baseline, &error)) {
        fail(QStringLiteral("%1 rows: %2").arg(grouped(file.rows), error));
        return;
    }
    // A probe that loaded the wrong number of rows or showed any message does not give a trusted
    // reading, so nothing is stored for this size.
    if (loaded.rows != file.rows || loaded.messages != 0 || baseline.messages != 0) {
        fail(QStringLiteral("%1 rows: the memory probe loaded %2 rows and showed %3 messages")
                 .arg(grouped(file.rows), grouped(loaded.rows))
                 .arg(loaded.messages + baseline.messages));
        return;
    }
    // With a negative peak the fields stay at their defaults, and printResults prints a reading
    // only when it is zero or more.
    if (loaded.peakKiB < 0 || baseline.peakKiB < 0)
        return; // no /proc here
    // Kibibytes to mebibytes of the difference, e.g. a peak of 500,000 KiB against a baseline of
    // 100,000 KiB gives 400,000 / 1024 = 390.6 MiB.
    result.peakMiB = double(loaded.peakKiB - baseline.peakKiB) / 1024.0;
    result.residentMiB = double(loaded.residentKiB - baseline.residentKiB) / 1024.0;
    // The peak after a sort and a find is stored only when both probes report one.
    if (loaded.peakAfterKiB > 0 && baseline.peakAfterKiB > 0)
        result.peakAfterMiB = double(loaded.peakAfterKiB - baseline.peakAfterKiB) / 1024.0;
}

// Like measureMemory, one child keeps 100 sort steps in its history and a baseline child does not;
// orders receives how many sort orders the history holds, and the baseline's count is not used.
void Benchmark::measureHistoryMemory(SizeResult& result) {
    const RowsFile& file = result.file;
    progress(QStringLiteral("%1 rows: memory of 100 sort steps in the history, in a fresh process")
                 .arg(grouped(file.rows)));
    const QString program = QCoreApplication::applicationFilePath();
    MemoryProbe::Reading sorted;
    MemoryProbe::Reading baseline;
    qint64 orders = -1;
    qint64 none = -1;
    QString error;
    if (!MemoryProbe::runHistoryInChild(program, file.path, false, &sorted, &orders, &error) ||
        !MemoryProbe::runHistoryInChild(program, file.path, true, &baseline, &none, &error)) {
        fail(QStringLiteral("%1 rows: %2").arg(grouped(file.rows), error));
        return;
    }
    if (sorted.rows != file.rows) {
        fail(QStringLiteral("%1 rows: the history probe loaded %2 rows")
                 .arg(grouped(file.rows), grouped(sorted.rows)));
        return;
    }
    if (sorted.peakKiB < 0 || baseline.peakKiB < 0)
        return; // no /proc here
    result.historyPeakMiB = double(sorted.peakKiB - baseline.peakKiB) / 1024.0;
    result.historyOrders = orders;
}

// The document is measured by itself, without a window: these are the costs of the steps and
// their undo, which the window adds its repaint to.
void Benchmark::measureHistory(SizeResult& result) {
    const RowsFile& file = result.file;
    const QString size = sizeLabel(file);
    const QStringList& columns = file.columns;
    // With the defaults of one warm-up and five runs, total is 6 and runs 1 to 5 are measured.
    const int total = m_options.warmups + m_options.runs;
    const auto measured = [this](int run) { return run >= m_options.warmups; };
    progress(size + QStringLiteral(": undo of a sort and of an import"));
    // The file's exact bytes, used to check that undoing a sort restores the file's own order.
    const QByteArray pristine = FileIO::readFile(file.path).bytes;

    {
        TableDocument document(int(columns.size()), QStringLiteral("Row"));
        document.load(file.path, QStringLiteral("the rows"));
        // finishLoading is called so the document holds every row before any sort is timed.
        document.finishLoading();
        QList<double> sorts;
        QList<double> undos;
        for (int i = 0; i < total; ++i) {
            // Each run sorts a different column, e.g. with five columns run 7 sorts column 2, so
            // the median spreads over the columns.
            const int column = i % int(columns.size());
            const QString context =
                QStringLiteral("%1, history, sort by %2 and undo").arg(size, columns[column]);
            // Memory left free by the previous step is released before each timing so that its
            // return is not counted in the next step.
            BenchUi::releaseFreeMemory();
            QElapsedTimer clock;
            clock.start();
            document.sortRows(column, Qt::AscendingOrder, columns[column]);
            const double sortMs = millisecondsOf(clock);
            checkSorted(document.model()->rows(), column, Qt::AscendingOrder, context);
            BenchUi::releaseFreeMemory();
            clock.start();
            document.history()->undo();
            const double undoMs = millisecondsOf(clock);
            // checkRows could not see this, since its checksum ignores order; only the first run
            // compares the whole file's bytes.
            if (i == 0 && document.model()->rows().toFileBytes() != pristine)
                fail(context + QStringLiteral(": the rows are not back in the file's order"));
            if (measured(i)) {
                sorts << sortMs;
                undos << undoMs;
            }
        }
        result.historySort = median(sorts);
        result.historyUnsort = median(undos);
    }

    {
        // The rows of the file imported into an empty document, as Import Rows appends them.
        TextRows imported(int(columns.size()));
        // The rows to import are parsed once, outside the timing, so the import is timed as
        // appending and recording the step.
        imported.loadFileBytes(pristine);
        TableDocument document(int(columns.size()), QStringLiteral("Row"));
        document.load(m_dataFolder + QStringLiteral("/history import.txt"),
                      QStringLiteral("the rows"));
        // The undo check below demands zero rows afterwards, so this document has to start without
        // rows.
        document.finishLoading();
        QList<double> imports;
        QList<double> undos;
        for (int i = 0; i < total; ++i) {
            const QString context = size + QStringLiteral(", history, import and undo");
            BenchUi::releaseFreeMemory();
            QElapsedTimer clock;
            clock.start();
            document.importRows(imported);
            const double importMs = millisecondsOf(clock);
            checkRows(document.model()->rows(), file, context);
            BenchUi::releaseFreeMemory();
            clock.start();
            document.history()->undo();
            const double undoMs = millisecondsOf(clock);
            if (document.model()->totalRowCount() != 0)
                fail(context + QStringLiteral(": %1 rows left after the undo")
                                   .arg(document.model()->totalRowCount()));
            // Only the first run checks redo; the undo after it leaves the document empty again
            // for the next run.
            if (i == 0) {
                // Redone, the same rows come back.
                document.history()->redo();
                checkRows(document.model()->rows(), file, context + QStringLiteral(" (redo)"));
                document.history()->undo();
            }
            if (measured(i)) {
                imports << importMs;
                undos << undoMs;
            }
        }
        result.historyImport = median(imports);
        result.historyUnimport = median(undos);
    }
    BenchUi::releaseFreeMemory();
}

// The order matters: the load loop leaves the whole file in the list for measureFind, the sorts
// reload the file each time, the save leaves it sorted by the first column, and the import leaves
// the file's rows in the list for measureAddRow.
void Benchmark::measureRows(SizeResult& result) {
    const RowsFile& file = result.file;
    const QString size = sizeLabel(file);
    const QStringList& columns = file.columns;
    TableModel* model = m_window2->model();
    ListBox* list = m_window2->LB1;
    const int total = m_options.warmups + m_options.runs;
    const auto measured = [this](int run) { return run >= m_options.warmups; };

    progress(size + QStringLiteral(": I/O floor"));
    QList<double> times;
    for (int i = 0; i < total; ++i) {
        BenchUi::releaseFreeMemory();
        const double ms = ioFloorOnce(file.path, file.bytes);
        if (measured(i))
            times << ms;
    }
    result.floor = median(times);

    // Loading: the window starts empty each time, as when the topic is opened, and reads the
    // file again. Its first rows are painted at once; the rest comes in behind them.
    progress(size + QStringLiteral(": load, first rows painted and whole file in"));
    // Sets the topic's five headings, so LoadNotara below reads file.topic's rows.
    Windows::state().topic.setTopic(file.topic, columns[0], columns[1], columns[2], columns[3],
                                    columns[4]);
    m_window2->showTopicHeadings();
    times.clear();
    QList<double> firstTimes;
    for (int i = 0; i < total; ++i) {
        const QString context = size + QStringLiteral(", load");
        // The list is emptied and painted before each load, so each run starts from the empty
        // window a freshly opened topic has.
        model->clear();
        BenchUi::paintNow(m_window2);
        // Only the first measured run makes the costly checks, the checksum of all rows and the
        // ink drawn in the list.
        const bool firstMeasured = i == m_options.warmups;
        // The ink is read from the empty list, so a load that draws rows has to raise it.
        const int inkBefore = firstMeasured ? BenchUi::inkInList(list) : 0;
        // The rows of the last load are let go on a thread of the pool; at ten million rows
        // that goes on for a while. A user's open command comes some time after the last one
        // closed, so that tail is not counted here.
        QThreadPool::globalInstance()->waitForDone();
        BenchUi::releaseFreeMemory();
        // Paints are counted from here, so the empty paint above does not count.
        PaintCounter paints(list->viewport());

        QElapsedTimer clock;
        clock.start();
        const bool loaded = m_window2->LoadNotara();
        // One turn of the event loop, as after the open command, then the paint it asked for:
        // a piece read since may come in first, and is counted.
        QCoreApplication::processEvents();
        m_window2->repaint();
        const double firstMs = millisecondsOf(clock);
        const int firstPaints = paints.count();
        // The row count at the first paint tells whether any rows were in when the window
        // answered.
        const int firstRows = model->rowCount();
        // WaitForMoreEvents blocks until the loader posts its next piece, so the wait uses no
        // processor time of its own.
        while (m_window2->document()->isLoading())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        const double ms = millisecondsOf(clock);

        if (firstPaints == 0 || firstRows == 0)
            fail(context + QStringLiteral(": no rows were painted at once"));
        if (!loaded || model->rowCount() != file.rows)
            fail(context + QStringLiteral(": %1 rows instead of %2")
                               .arg(grouped(model->rowCount()), grouped(file.rows)));
        if (paints.count() == 0)
            fail(context + QStringLiteral(": the list was not painted"));
        // Over 100 rows the list has to scroll; a scroll bar maximum of 0 means it shows fewer
        // rows than it holds.
        if (list->verticalScrollBar()->maximum() <= 0 && file.rows > 100)
            fail(context + QStringLiteral(": the list does not scroll through its rows"));
        if (firstMeasured) {
            checkRows(model->rows(), file, context);
            const int inkAfter = BenchUi::inkInList(list);
            // A negative ink count means it could not be read, and then the ink is not judged.
            if (inkBefore >= 0 && inkAfter >= 0 && inkAfter <= inkBefore)
                fail(context + QStringLiteral(": no rows were drawn on the window"));
        }
        checkNoMessages(context);
        if (measured(i)) {
            times << ms;
            firstTimes << firstMs;
        }
    }
    result.load = median(times);
    result.firstRows = median(firstTimes);

    measureFind(result);

    // Sorting: the file is loaded again before each measured click, and the list then forgets
    // its sort. An ascending sort is that first click, from the file's order; a descending sort
    // is a second click on the same heading, after an ascending one that is not measured.
    const FileIO::ReadResult original = FileIO::readFile(file.path);
    // Read once and outside any timing, so each sort below starts from the same bytes without
    // reading the disk.
    const QByteArray& pristine = original.bytes;
    QList<double> sortMedians;
    for (int column = 0; column < columns.size(); ++column) {
        progress(size + QStringLiteral(": sort by %1 up to the repaint").arg(columns[column]));
        QList<double> ascending;
        QList<double> descending;
        // Runs go in pairs: an even i measures the first click, ascending, and an odd i first
        // makes an unmeasured ascending click and then measures the descending one. E.g. with one
        // warm-up and five runs, i = 0 and 1 are the warm-up pair, and i = 2 to 11 give five
        // ascending and five descending times.
        for (int i = 0; i < 2 * total; ++i) {
            model->loadFileBytes(pristine);
            BenchUi::paintNow(m_window2);
            if (i % 2 == 1) {
                BenchUi::clickHeading(list, column);
                BenchUi::paintNow(list);
            }
            // Read after the unmeasured click, so it says descending on odd runs and ascending on
            // even ones.
            const Qt::SortOrder order = nextOrder(column);
            const QString context =
                QStringLiteral("%1, sort by %2 %3")
                    .arg(size, columns[column], QLatin1String(orderName(order)));
            BenchUi::releaseFreeMemory();
            PaintCounter paints(list->viewport());

            QElapsedTimer clock;
            clock.start();
            BenchUi::clickHeading(list, column);
            BenchUi::paintNow(list);
            const double ms = millisecondsOf(clock);

            m_lastSortColumn = column;
            m_lastSortOrder = order;
            if (paints.count() == 0)
                fail(context + QStringLiteral(": the list was not painted"));
            checkSorted(model->rows(), column, order, context);
            // checkSorted alone would not notice rows lost or duplicated by the sort, so the
            // checksum is checked as well.
            checkRows(model->rows(), file, context);
            checkNoMessages(context);
            if (measured(i / 2))
                (order == Qt::AscendingOrder ? ascending : descending) << ms;
        }
        progress(QStringLiteral("    ascending %1 ms, descending %2 ms (medians)")
                     .arg(median(ascending), 0, 'f', 1)
                     .arg(median(descending), 0, 'f', 1));
        // Each column adds an ascending and a descending median, so five columns give the ten
        // medians the results table names, and the worst of them with its label.
        for (const auto& [sortTimes, order] : {std::pair{ascending, Qt::AscendingOrder},
                                               std::pair{descending, Qt::DescendingOrder}}) {
            const double ms = median(sortTimes);
            sortMedians << ms;
            if (ms > result.sortWorst) {
                result.sortWorst = ms;
                result.sortWorstLabel =
                    columns[column] + (order == Qt::AscendingOrder ? QStringLiteral(" asc")
                                                                   : QStringLiteral(" desc"));
            }
        }
    }
    result.sortMedian = median(sortMedians);

    // Saving: the rows as the user last sorted them, through the program's atomic save, against
    // the raw write of as many bytes. Each save is read back.
    progress(size + QStringLiteral(": save against a raw write+fsync+rename"));
    // Reloaded and sorted by the first column, so the saved file differs in order from the file on
    // disk and the read-back check proves the save wrote the list's rows.
    model->loadFileBytes(pristine);
    BenchUi::paintNow(m_window2);
    sortByClick(0, size + QStringLiteral(", sort before saving"));
    // The sort order of the rows being saved, for checking each read-back file.
    const Qt::SortOrder savedOrder = m_lastSortOrder;
    const QString rawPath = m_dataFolder + QStringLiteral("/baseline.raw");
    QList<double> saves;
    QList<double> raws;
    // A sync to the disk waits for whatever else the machine writes at that moment, so the
    // saves are repeated more often than the other operations.
    const int saveRuns = m_options.warmups + 2 * m_options.runs + 1;
    for (int i = 0; i < saveRuns; ++i) {
        const QString context = size + QStringLiteral(", save");
        BenchUi::releaseFreeMemory();
        const auto timedSave = [&] {
            QElapsedTimer clock;
            clock.start();
            const bool saved = m_window2->SaveNotara();
            const double ms = millisecondsOf(clock);
            if (!saved)
                fail(context + QStringLiteral(": SaveNotara failed"));
            return ms;
        };
        double save;
        double raw;
        // The raw write and the save take turns going first, so neither always follows the other's
        // disk sync.
        if (i % 2 == 0) {
            // The raw write takes the pristine bytes, which are as many as the sorted save writes.
            raw = rawSaveOnce(pristine, rawPath);
            save = timedSave();
        } else {
            save = timedSave();
            raw = rawSaveOnce(pristine, rawPath);
        }
        const FileIO::ReadResult read = FileIO::readFile(file.path);
        TextRows saved(int(columns.size()));
        saved.loadFileBytes(read.bytes);
        // Sorting only reorders lines, so the saved file has to keep the size of the generated
        // one.
        if (read.status != FileIO::ReadStatus::Ok || read.bytes.size() != file.bytes)
            fail(context + QStringLiteral(": the saved file has %1 bytes instead of %2")
                               .arg(grouped(read.bytes.size()), grouped(file.bytes)));
        checkRows(saved, file, context + QStringLiteral(" (read back)"));
        checkSorted(saved, 0, savedOrder, context + QStringLiteral(" (read back)"));
        checkNoMessages(context);
        if (measured(i)) {
            saves << save;
            raws << raw;
        }
    }
    QFile::remove(rawPath);
    result.save = median(saves);
    result.rawSave = median(raws);

    // Export of the whole list to CSV, then the import of that file into the emptied list (read,
    // parsed, appended and saved). The imported rows must be the rows of the file.
    progress(size + QStringLiteral(": export to CSV and import it again"));
    const QString csvPath = m_dataFolder + QStringLiteral("/export.csv");
    QList<double> exports;
    QList<double> imports;
    for (int i = 0; i < total; ++i) {
        const QString context = size + QStringLiteral(", export and import");
        BenchUi::releaseFreeMemory();
        // csvPath is given as the file the next file dialog answers with, so the export writes
        // there and the import that follows reads that file.
        m_user->nextFile = csvPath;
        QElapsedTimer clock;
        clock.start();
        m_window2->_FileExportRows_Action();
        const double exportMs = millisecondsOf(clock);
        if (!QFile::exists(csvPath))
            fail(context + QStringLiteral(": no file was exported"));
        // The list is emptied first, so the imported rows alone have to equal the file's rows.
        model->clear();
        BenchUi::paintNow(m_window2);
        BenchUi::releaseFreeMemory();
        clock.start();
        m_window2->_FileImportRows_Action();
        BenchUi::paintNow(m_window2);
        // Saved in the background: the import is done once the rows are on the disk.
        waitForSaves();
        const double importMs = millisecondsOf(clock);
        checkRows(model->rows(), file, context);
        checkNoMessages(context);
        if (measured(i)) {
            exports << exportMs;
            imports << importMs;
        }
    }
    QFile::remove(csvPath);
    result.exportCsv = median(exports);
    result.importCsv = median(imports);

    // Runs on the rows the import left in the list and saved.
    measureAddRow(result);
    measureHistory(result);

    // Leaves the window empty, so the next size starts from an empty list and memory is freed
    // before it.
    model->clear();
    BenchUi::paintNow(m_window2);
    BenchUi::releaseFreeMemory();
}

// Waits until the window reports no unsaved rows, with at most two minutes before the wait is
// recorded as a failure.
void Benchmark::waitForSaves() {
    QElapsedTimer clock;
    clock.start();
    // The save's end, or the moment a change starts one, is an event: nothing is polled.
    while (m_window2->hasUnsavedRows() && clock.elapsed() < 120000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    if (m_window2->hasUnsavedRows())
        fail(QStringLiteral("a change was not saved within two minutes"));
}

// Adding a row: the time until the window answers again (the row added and painted), and until
// the row is on the disk, saved in the background by itself. The rows added are taken away
// again afterwards, so that the file is as before.
void Benchmark::measureAddRow(SizeResult& result) {
    const RowsFile& file = result.file;
    const QString size = sizeLabel(file);
    TableModel* model = m_window2->model();
    const int total = m_options.warmups + m_options.runs;
    progress(size + QStringLiteral(": add a row"));
    // Any save still running from the import finishes first, so bytesBefore is the size of a
    // settled file.
    waitForSaves();
    // The index the first added row gets, which the removal below starts from.
    const int before = model->totalRowCount();
    const qint64 bytesBefore = QFileInfo(file.path).size();
    QList<double> answers;
    QList<double> onDisk;
    qint64 bytesAdded = 0;
    for (int i = 0; i < total; ++i) {
        const QString context = size + QStringLiteral(", add a row");
        // A different name on each run, e.g. "Added row 0" of 11 bytes makes the file 11 + 6 = 17
        // bytes longer.
        const QString name = QStringLiteral("Added row %1").arg(i);
        m_window2->TextField1->setText(name);
        QElapsedTimer clock;
        clock.start();
        m_window2->AddRow_Action();
        BenchUi::paintNow(m_window2);
        const double answer = millisecondsOf(clock);
        waitForSaves();
        const double saved = millisecondsOf(clock);
        // The expected growth adds up over the runs, so the size check holds for all rows added so
        // far.
        bytesAdded += name.toUtf8().size() + 6; // five TABs after the cells, and the line end
        if (QFileInfo(file.path).size() != bytesBefore + bytesAdded)
            fail(context + QStringLiteral(": the row is not in the file"));
        checkNoMessages(context);
        if (i >= m_options.warmups) {
            answers << answer;
            onDisk << saved;
        }
    }
    result.addAnswer = median(answers);
    result.addOnDisk = median(onDisk);
    // The added rows sit after the rows there were before, so removing from index before takes
    // away exactly those.
    model->removeSourceRows(before, model->totalRowCount() - before);
    waitForSaves();
    // After the removal is saved, the file has to be back at the size it had before any row was
    // added.
    if (QFileInfo(file.path).size() != bytesBefore)
        fail(size + QStringLiteral(", add a row: the added rows did not go again"));
}

namespace {
// Whether a cell holds a text with letters compared at the first level of ICU's root collation,
// found by ICU's own string search (no table of the program's own): the rows the find bar must
// show are checked against it.
class IcuFind {
public:
    // An empty locale opens ICU's root collation; the primary strength makes case and accents
    // count for nothing, so "Zürich" matches "zurich".
    explicit IcuFind(const QString& text) : m_text(text) {
        UErrorCode status = U_ZERO_ERROR;
        m_collator = ucol_open("", &status);
        if (U_SUCCESS(status))
            ucol_setStrength(m_collator, UCOL_PRIMARY);
    }
    ~IcuFind() {
        if (m_search)
            usearch_close(m_search);
        if (m_collator)
            ucol_close(m_collator);
    }
    IcuFind(const IcuFind&) = delete;
    IcuFind& operator=(const IcuFind&) = delete;

    // The string search is opened on the first cell that is not empty and then only gets each next
    // cell's text, so the pattern and collator are set up once for every row.
    bool isIn(const QString& cell) {
        // Empty cells hold nothing to find, and without a collator no cell matches.
        if (cell.isEmpty() || !m_collator)
            return false;
        const auto* chars = reinterpret_cast<const UChar*>(cell.utf16());
        UErrorCode status = U_ZERO_ERROR;
        if (!m_search)
            m_search = usearch_openFromCollator(reinterpret_cast<const UChar*>(m_text.utf16()),
                                                int32_t(m_text.size()), chars, int32_t(cell.size()),
                                                m_collator, nullptr, &status);
        else
            usearch_setText(m_search, chars, int32_t(cell.size()), &status);
        // usearch_first returns USEARCH_DONE when the text holds no match.
        return U_SUCCESS(status) && usearch_first(m_search, &status) != USEARCH_DONE &&
               U_SUCCESS(status);
    }

private:
    QString m_text;
    UCollator* m_collator = nullptr;
    UStringSearch* m_search = nullptr;
};
} // namespace

// Finding: the text is put into the find bar's field at once, so each run is a search of every
// row from scratch, up to the repaint of the list with the rows found; then one more letter is
// typed after the text less its last letter, which searches only among the rows already found.
void Benchmark::measureFind(SizeResult& result) {
    const RowsFile& file = result.file;
    const QString size = QStringLiteral("%1 rows").arg(grouped(file.rows));
    // The text is plain ASCII, so ASCII cells can be checked by a case-insensitive contains and
    // only the others need ICU.
    const QString text = QStringLiteral("zurich"); // the rows hold "Zürich" and "Zurich"
    TableModel* model = m_window2->model();
    ListBox* list = m_window2->LB1;
    const int total = m_options.warmups + m_options.runs;
    const auto measured = [this](int run) { return run >= m_options.warmups; };

    progress(size + QStringLiteral(": find \"%1\" up to the repaint").arg(text));
    // The source rows that have to be shown, worked out before the find bar is used and
    // independent of the program's own matching.
    std::vector<int> expected;
    {
        IcuFind icu(text);
        const TextRows& rows = model->rows();
        for (qsizetype r = 0; r < rows.rowCount(); ++r) {
            for (int c = 0; c < rows.columnCount(); ++c) {
                const QString cell = rows.cell(r, c);
                // In plain ASCII only letter case counts for nothing (the text is plain ASCII).
                const bool ascii = std::all_of(cell.cbegin(), cell.cend(),
                                               [](QChar ch) { return ch.unicode() < 0x80; });
                // The first matching cell is enough; the break keeps each row once, so expected
                // stays in ascending row order.
                if (ascii ? cell.contains(text, Qt::CaseInsensitive) : icu.isIn(cell)) {
                    expected.push_back(int(r));
                    break;
                }
            }
        }
    }
    result.found = qsizetype(expected.size());

    m_window2->showFind();
    QLineEdit* field = m_window2->findBar()->field();
    // Typing starts the search; the events are processed until the model stops searching, then the
    // list is painted, so the time runs up to the repaint with the rows found.
    const auto findNow = [&](const QString& typed) {
        field->setText(typed);
        while (model->isSearching())
            QCoreApplication::processEvents();
        BenchUi::paintNow(list);
    };
    // The rows shown have to be exactly the expected source rows and in the same order, not only
    // as many of them.
    const auto check = [&](const QString& context) {
        bool same = model->rowCount() == int(expected.size());
        for (int row = 0; same && row < model->rowCount(); ++row)
            same = model->sourceRow(row) == expected[size_t(row)];
        if (!same)
            fail(context +
                 QStringLiteral(": %1 rows shown, %2 hold \"%3\"")
                     .arg(grouped(model->rowCount()), grouped(qsizetype(expected.size())), text));
        checkNoMessages(context);
    };
    QList<double> scratch;
    QList<double> narrowing;
    for (int i = 0; i < total; ++i) {
        // Clearing the field shows all rows again, so each measured find searches every row from
        // scratch.
        field->clear();
        BenchUi::paintNow(m_window2);
        BenchUi::releaseFreeMemory();
        PaintCounter paints(list->viewport());
        QElapsedTimer clock;
        clock.start();
        findNow(text);
        const double ms = millisecondsOf(clock);
        if (paints.count() == 0)
            fail(size + QStringLiteral(", find: the list was not painted"));
        check(size + QStringLiteral(", find"));

        // "zuric" first, untimed; then the timed "zurich" narrows the rows already found.
        findNow(text.chopped(1));
        clock.start();
        findNow(text);
        const double narrowMs = millisecondsOf(clock);
        check(size + QStringLiteral(", find one more letter"));
        if (measured(i)) {
            scratch << ms;
            narrowing << narrowMs;
        }
    }
    m_window2->endFind();
    // Ending the find has to show every row of the file again.
    if (model->rowCount() != file.rows)
        fail(size + QStringLiteral(", end of the find: %1 rows shown instead of %2")
                        .arg(grouped(model->rowCount()), grouped(file.rows)));
    result.find = median(scratch);
    result.findNarrow = median(narrowing);
}

void Benchmark::measureTopics() {
    const QString size = QStringLiteral("%1 topics").arg(grouped(m_topics.topics));
    const QString path = DataFolder::topicsFilePath();
    // total and measured follow the same rule as in measureRows.
    const int total = m_options.warmups + m_options.runs;
    const auto measured = [this](int run) { return run >= m_options.warmups; };

    progress(size + QStringLiteral(": I/O floor"));
    QList<double> times;
    for (int i = 0; i < total; ++i) {
        BenchUi::releaseFreeMemory();
        const double ms = ioFloorOnce(path, m_topics.bytes);
        if (measured(i))
            times << ms;
    }
    m_topics.floor = median(times);

    // LoadNotaraTopics into a new Topics window that is already on screen with an empty list.
    progress(size + QStringLiteral(": load up to the first paint"));
    times.clear();
    for (int i = 0; i < total; ++i) {
        const QString context = size + QStringLiteral(", load");
        // A new window on the shared state each run, already exposed and painted with an empty
        // list before the clock starts.
        auto* window = new Window1(Windows::state());
        window->show();
        if (!BenchUi::waitExposed(window))
            fail(context + QStringLiteral(": the Topics window was not shown"));
        BenchUi::paintNow(window);
        BenchUi::releaseFreeMemory();
        double ms;
        {
            PaintCounter paints(window->LB1->viewport());
            QElapsedTimer clock;
            clock.start();
            const bool loaded = window->LoadNotaraTopics();
            BenchUi::paintNow(window);
            ms = millisecondsOf(clock);
            // The rest of a large list comes in behind the first rows.
            window->document()->finishLoading();

            // The window is checked only after finishLoading, so a list that comes in behind the
            // first paint is still counted in full.
            if (!loaded || window->model()->rowCount() != m_topics.topics)
                fail(context +
                     QStringLiteral(": %1 topics instead of %2")
                         .arg(grouped(window->model()->rowCount()), grouped(m_topics.topics)));
            if (paints.count() == 0)
                fail(context + QStringLiteral(": the list was not painted"));
        }
        checkNoMessages(context);
        delete window; // without its close handler, which would save the topics
        // Lets the events left behind by the deleted window run before the next timing starts.
        QCoreApplication::processEvents();
        if (measured(i))
            times << ms;
    }
    m_topics.load = median(times);

    // The whole opening as the program does it: Windows::Window1() builds the window, runs its
    // Open handler (which loads the topics) and shows it; measured until it is painted.
    progress(size + QStringLiteral(": open the Topics window"));
    times.clear();
    for (int i = 0; i < total; ++i) {
        const QString context = size + QStringLiteral(", open");
        BenchUi::releaseFreeMemory();

        QElapsedTimer clock;
        clock.start();
        // Windows::Window1() builds the window, loads its topics and shows it, so the clock covers
        // all of that up to the first paint.
        Window1* window = Windows::Window1();
        const bool shown = BenchUi::waitExposed(window);
        BenchUi::paintNow(window);
        const double ms = millisecondsOf(clock);

        if (!shown)
            fail(context + QStringLiteral(": the Topics window was not shown"));
        window->document()->finishLoading();
        if (window->model()->rowCount() != m_topics.topics)
            fail(context +
                 QStringLiteral(": %1 topics instead of %2")
                     .arg(grouped(window->model()->rowCount()), grouped(m_topics.topics)));
        checkNoMessages(context);
        delete window;
        QCoreApplication::processEvents();
        if (measured(i))
            times << ms;
    }
    m_topics.open = median(times);
}

int Benchmark::run() {
    // Made first, since checkNoMessages and the export and import use m_user.
    m_user = std::make_unique<BenchPlatform>();
    std::fprintf(stderr, "Notara 2 benchmark: %s, %d warm-up and %d measured runs each\n",
                 m_options.smoke ? "smoke run" : "full run", m_options.warmups, m_options.runs);
    generate();
    // Without every data file there is nothing to measure, so the run ends here with 1.
    if (!m_errors.isEmpty())
        return 1;

    // Before the big tables are in this process, so that starting a child costs what it
    // always costs.
    measureStartup();
    for (SizeResult& result : m_sizes) {
        // A negative memoryProbeLimit means there is no limit on the sizes probed.
        if (m_options.memoryProbeLimit < 0 || result.file.rows <= m_options.memoryProbeLimit)
            measureMemory(result);
        // A hundred sorts of ten million rows would take most of an hour: the history's memory
        // is judged at a million.
        if (!result.file.mixed && result.file.rows <= 1000000 &&
            (m_options.memoryProbeLimit < 0 || result.file.rows <= m_options.memoryProbeLimit))
            measureHistoryMemory(result);
    }

    // The window uses the saved preferences but no topic, so it opens empty until measureRows sets
    // one.
    Windows::state().loadPrefs();
    Windows::state().topic.clearTopic();
    // The one Specific Topic window every measureRows call drives; it has to be exposed before
    // anything can be painted and timed.
    m_window2 = Windows::Window2();
    if (!BenchUi::waitExposed(m_window2)) {
        fail(QStringLiteral("the Specific Topic window was not shown"));
        return 1;
    }
    BenchUi::paintNow(m_window2);
    // The doctors sizes come before the mixed ones, in the order generate() made them.
    for (SizeResult& result : m_sizes)
        measureRows(result);
    measureTopics();
    delete m_window2; // without its close handler, which would save and end the program
    m_window2 = nullptr;

    // Results are printed even when something went wrong, followed by the count of failures and
    // the first one.
    printResults();
    if (!m_errors.isEmpty()) {
        std::printf("\n%lld wrong result(s); the first: %s\n", qlonglong(m_errors.size()),
                    qPrintable(m_errors.first()));
        return 1;
    }
    return 0;
}

void Benchmark::printResults() const {
    // One row of the printed table; -1 in any number means "not measured" and prints as "-".
    struct Line {
        QString size;
        QString operation;
        double ms = -1;
        double floor = -1;
        double peakMiB = -1;
        double fileMiB = -1;
    };
    QList<Line> lines;
    // A line without a floor or memory gets -1, so its ratio columns print "-".
    const auto add = [&lines](const QString& size, const QString& operation, double ms,
                              double floor = -1, double peakMiB = -1, double fileMiB = -1) {
        lines.append(Line{size, operation, ms, floor, peakMiB, fileMiB});
    };
    for (const SizeResult& r : m_sizes) {
        // E.g. "1,000,000 rows (55.3 MiB)"; the file size is shown with one decimal.
        const QString size = QStringLiteral("%1 (%2 MiB)")
                                 .arg(sizeLabel(r.file))
                                 .arg(mebibytes(r.file.bytes), 0, 'f', 1);
        const double fileMiB = mebibytes(r.file.bytes);
        add(size, QStringLiteral("I/O floor (read into a new buffer)"), r.floor, r.floor);
        add(size, QStringLiteral("first rows painted after the open command"), r.firstRows,
            r.floor);
        add(size, QStringLiteral("load, until the whole file is in"), r.load, r.floor, r.peakMiB,
            fileMiB);
        // Shown only when the memory probe reported a peak after the sort and find.
        if (r.peakAfterMiB >= 0)
            add(size, QStringLiteral("load, a sort and a find (peak memory)"), -1, -1,
                r.peakAfterMiB, fileMiB);
        add(size, QStringLiteral("sort to repaint, worst (%1)").arg(r.sortWorstLabel), r.sortWorst,
            r.floor);
        add(size, QStringLiteral("sort to repaint, median of 10"), r.sortMedian, r.floor);
        add(size, QStringLiteral("find to repaint (%1 rows found)").arg(grouped(r.found)), r.find,
            r.floor);
        add(size, QStringLiteral("find, one more letter typed"), r.findNarrow, r.floor);
        add(size, QStringLiteral("save (SaveNotara, atomic)"), r.save, r.floor);
        add(size, QStringLiteral("raw write+fsync+rename"), r.rawSave, r.floor);
        add(size, QStringLiteral("export to CSV (Export Rows)"), r.exportCsv, r.floor);
        add(size, QStringLiteral("import that CSV (Import Rows, saved)"), r.importCsv, r.floor);
        add(size, QStringLiteral("Add a row, until the window answers"), r.addAnswer, r.floor);
        add(size, QStringLiteral("Add a row, until it is on disk"), r.addOnDisk, r.floor);
        add(size, QStringLiteral("sort, as a step of the history"), r.historySort, r.floor);
        add(size, QStringLiteral("undo of that sort"), r.historyUnsort, r.floor);
        add(size, QStringLiteral("import, as a step (all rows appended)"), r.historyImport,
            r.floor);
        add(size, QStringLiteral("undo of that import"), r.historyUnimport, r.floor);
        if (r.historyPeakMiB >= 0)
            add(size,
                QStringLiteral("100 sort steps in the history (%1 orders kept)")
                    .arg(r.historyOrders),
                -1, -1, r.historyPeakMiB, fileMiB);
    }
    const QString topics = QStringLiteral("%1 topics (%2 MiB)")
                               .arg(grouped(m_topics.topics))
                               .arg(mebibytes(m_topics.bytes), 0, 'f', 1);
    add(topics, QStringLiteral("I/O floor (read into a new buffer)"), m_topics.floor,
        m_topics.floor);
    add(topics, QStringLiteral("load to first paint (new window)"), m_topics.load, m_topics.floor);
    add(topics, QStringLiteral("open Topics window (build, load, show)"), m_topics.open,
        m_topics.floor);
    // Skipped when start-up was not measured, e.g. without a display no line appears for the X
    // server.
    const auto addStartup = [&](const QString& size, const StartupResult& startup) {
        if (startup.notara < 0)
            return;
        add(size, QStringLiteral("to Topics window shown"), startup.notara);
        add(size, QStringLiteral("to empty Qt window shown"), startup.empty);
        add(size, QStringLiteral("to Qt window with one label shown"), startup.label);
    };
    addStartup(QStringLiteral("start-up"), m_startup);
    addStartup(QStringLiteral("start-up, X server"), m_startupOnDisplay);

    const QStringList headings{QStringLiteral("size"),     QStringLiteral("operation"),
                               QStringLiteral("ms"),       QStringLiteral("x I/O floor"),
                               QStringLiteral("peak MiB"), QStringLiteral("x file size")};
    QList<QStringList> cells;
    const auto number = [](double value, int decimals, const QString& suffix = {}) {
        return value < 0 ? QStringLiteral("-") : QString::number(value, 'f', decimals) + suffix;
    };
    for (const Line& line : lines) {
        // A ratio against the floor needs a floor above zero and a measured time, and a memory
        // ratio needs both readings; otherwise the cell shows "-".
        const bool hasFloor = line.floor > 0 && line.ms >= 0;
        const bool hasPeak = line.peakMiB >= 0 && line.fileMiB > 0;
        cells << QStringList{line.size,
                             line.operation,
                             number(line.ms, 1),
                             hasFloor ? number(line.ms / line.floor, 2) : QStringLiteral("-"),
                             number(line.peakMiB, 1),
                             hasPeak ? number(line.peakMiB / line.fileMiB, 2)
                                     : QStringLiteral("-")};
    }
    // Each column is as wide as its widest cell or heading, so all rows line up.
    QList<qsizetype> widths;
    for (qsizetype c = 0; c < headings.size(); ++c) {
        qsizetype width = headings[c].size();
        for (const QStringList& row : cells)
            width = std::max(width, row[c].size());
        widths << width;
    }
    const auto printRow = [&](const QStringList& row) {
        QString text;
        for (qsizetype c = 0; c < row.size(); ++c) {
            // Text left, numbers right.
            text += c < 2 ? row[c].leftJustified(widths[c]) : row[c].rightJustified(widths[c]);
            text += c + 1 < row.size() ? QStringLiteral(" | ") : QString();
        }
        std::printf("%s\n", qPrintable(text));
    };
    std::printf("\n");
    printRow(headings);
    QStringList rule;
    for (qsizetype width : widths)
        rule << QString(width, QLatin1Char('-'));
    // Joined with "-|-" so the rule lines up with the " | " between the cells.
    std::printf("%s\n", qPrintable(rule.join(QStringLiteral("-|-"))));
    for (const QStringList& row : cells)
        printRow(row);

    // Where the memory column comes from, and what stays resident.
    for (const SizeResult& r : m_sizes) {
        // The note explains the peak memory column and adds the resident memory left after
        // loading, for every size that has a reading.
        if (r.peakMiB >= 0)
            std::printf("peak MiB: VmHWM of a fresh process after loading %s rows, less the same "
                        "process without the load; resident afterwards (VmRSS) %.1f MiB\n",
                        qPrintable(grouped(r.file.rows)), r.residentMiB);
    }

    // The targets are set for the largest table; a shorter run checks them on its largest.
    // Loading, saving and memory are judged on the doctors, sorting on both collections.
    const auto largest = [this](bool mixed) {
        const SizeResult* big = nullptr;
        for (const SizeResult& r : m_sizes) {
            if (r.file.mixed != mixed)
                continue;
            if (!big || r.file.rows == 1000000 ||
                (big->file.rows != 1000000 && r.file.rows > big->file.rows))
                big = &r;
        }
        return big;
    };
    const SizeResult* big = largest(false);
    const SizeResult* bigMixed = largest(true);
    std::printf("\nTargets");
    if (big)
        std::printf(" (%s rows%s)", qPrintable(grouped(big->file.rows)),
                    big->file.rows == 1000000 ? "" : "; the targets are set for 1,000,000");
    std::printf(":\n");
    // Passes when value / base is at most limit, e.g. a load of 90 ms against a floor of 40 ms
    // gives 2.25 x and passes a limit of 3. A negative value or a base of zero or less prints
    // "n/a".
    const auto target = [](const char* what, double value, double base, double limit) {
        if (value < 0 || base <= 0) {
            std::printf("  n/a   %s <= %g x: not measured\n", what, limit);
            return;
        }
        const double ratio = value / base;
        std::printf("  %s  %s <= %g x: %.2f x\n", ratio <= limit ? "PASS" : "FAIL", what, limit,
                    ratio);
    };
    // Judged on both data sets.
    for (const SizeResult* r : {big, bigMixed}) {
        if (!r)
            continue;
        const QString set = r->file.mixed ? QStringLiteral(", mixed collection") : QString();
        const auto judged = [&](const QString& what, double value, double base, double limit) {
            // The data set's name is added to each line, so the mixed collection's lines can be
            // told apart from the doctors'.
            target((what + set).toUtf8().constData(), value, base, limit);
        };
        judged(QStringLiteral("loading the whole file vs I/O floor"), r->load, r->floor, 3.0);
        judged(QStringLiteral("importing a CSV of the rows, saved, vs I/O floor"), r->importCsv,
               r->floor, 4.0);
        judged(QStringLiteral("peak resident memory after loading vs file size"), r->peakMiB,
               mebibytes(r->file.bytes), 2.5);
        judged(QStringLiteral("peak resident memory after loading, a sort and a find vs file size"),
               r->peakAfterMiB, mebibytes(r->file.bytes), 2.0);
    }
    if (big)
        target("sorting by a column up to repaint (worst) vs I/O floor", big->sortWorst, big->floor,
               3.0);
    if (bigMixed)
        target("the same on the mixed collection (digits, marks, scripts)", bigMixed->sortWorst,
               bigMixed->floor, 3.0);
    if (big) {
        target("finding text from scratch up to repaint vs I/O floor", big->find, big->floor, 1.5);
        target("saving vs raw write+fsync+rename", big->save, big->rawSave, 2.0);
        target("exporting to CSV vs saving", big->exportCsv, big->save, 2.0);
        // The time until the window answers has a fixed limit of 50 ms rather than a ratio.
        if (big->addAnswer >= 0)
            std::printf("  %s  Add a row, until the window answers <= 50 ms: %.1f ms\n",
                        big->addAnswer <= 50 ? "PASS" : "FAIL", big->addAnswer);
        target("Add a row, until it is on disk vs saving", big->addOnDisk, big->save, 1.5);
        target("undoing a sort vs the sort", big->historyUnsort, big->historySort, 1.0);
        target("undoing an import vs the import", big->historyUnimport, big->historyImport, 0.2);
        target("peak memory with 100 sort steps in the history vs file size", big->historyPeakMiB,
               mebibytes(big->file.bytes), 3.0);
    }
    // The first rows of a large file show as soon as those of a small one.
    for (const SizeResult& r : m_sizes) {
        const SizeResult* small = nullptr;
        for (const SizeResult& other : m_sizes) {
            if (other.file.mixed == r.file.mixed && other.file.rows == 1000)
                small = &other;
        }
        if (r.file.rows < 1000000 || !small)
            continue;
        const QByteArray what =
            QStringLiteral("first rows painted at %1%2 rows vs at 1,000")
                .arg(grouped(r.file.rows), r.file.mixed ? QStringLiteral(" mixed") : QString())
                .toUtf8();
        target(what.constData(), r.firstRows, small->firstRows, 1.5);
    }
    // The start-up target is judged on the offscreen figures; the X server figures get a target of
    // their own below, only when they were measured.
    target("start-up vs empty Qt window", m_startup.notara, m_startup.empty, 1.5);
    const auto startupNotes = [](const StartupResult& startup) {
        if (startup.notara > 0 && startup.label > 0)
            std::printf("        (against a window with one label, which loads the fonts as "
                        "well: %.2f x)\n",
                        startup.notara / startup.label);
        // Processor time varies less than the time on the clock when other programs run.
        const QList<double>& cpu = startup.processor;
        // The processor times are printed only when all three programs report them and both empty
        // windows used some time, so neither ratio divides by zero.
        if (cpu.size() == 3 && cpu[1] > 0 && cpu[2] > 0)
            std::printf("        (processor time, user+sys: Topics window %.1f ms, empty window "
                        "%.1f ms, window with a label %.1f ms: %.2f x and %.2f x)\n",
                        cpu[0], cpu[1], cpu[2], cpu[0] / cpu[1], cpu[0] / cpu[2]);
    };
    startupNotes(m_startup);
    if (m_startupOnDisplay.notara > 0 && m_startupOnDisplay.empty > 0) {
        target("start-up on the X server of DISPLAY vs empty Qt window", m_startupOnDisplay.notara,
               m_startupOnDisplay.empty, 1.25);
        startupNotes(m_startupOnDisplay);
    }
    std::fflush(stdout);
}
