#pragma once

#include <memory>
#include <QList>
#include <QString>
#include <QStringList>
#include <Qt>
#include <QtGlobal>

class BenchPlatform;
class TextRows;
class Window2;

// Measures the program with the user's operations on generated files of several sizes, in the
// real windows (offscreen): loading a topic up to the first paint, sorting by a heading click
// up to the repaint, finding text with the find bar up to the repaint, saving, the memory the
// rows take, and start-up. Each time is the median of
// several runs after a warm-up and is compared with what the machine needs at least for the same
// bytes. Every result is checked while measuring; run() fails when one is wrong.
class Benchmark {
public:
    struct Options {
        QList<qsizetype> sizes{1000, 100000, 1000000};
        qsizetype topics = 100000;
        int warmups = 1;
        int runs = 5;
        bool smoke = false;
        // Memory is measured in a child process for sizes up to this many rows.
        qsizetype memoryProbeLimit = -1; // -1: every size
        // Start-up runs are short and vary more, so they are repeated more often.
        int startupRuns = 11;
    };

    // Reads the command line (without the program name). False, with the reason, when it
    // makes no sense.
    static bool parseOptions(const QStringList& arguments, Options* options, QString* error);
    static QString usage();

    // `configHome` is the preferences folder the benchmark works in (XDG_CONFIG_HOME).
    Benchmark(const Options& options, const QString& configHome);
    ~Benchmark();

    // Measures, prints the table and the targets; 0 when every result was right.
    int run();

private:
    struct RowsFile {
        qsizetype rows = 0;
        bool mixed = false;  // the mixed collection rather than the doctors
        QStringList columns; // the parameter names, shown as the headings
        QString topic;
        QString path;
        qint64 bytes = 0;
        quint64 checksum = 0; // of the lines, in any order
    };
    struct SizeResult {
        RowsFile file;
        double floor = -1;
        double firstRows = -1; // the open command until its first rows are painted
        double load = -1;      // the open command until the whole file is in
        double sortWorst = -1;
        double sortMedian = -1;
        QString sortWorstLabel;
        double find = -1;       // a search from scratch, up to the repaint
        double findNarrow = -1; // one more letter: a search among the rows found
        qsizetype found = -1;
        double save = -1;
        double rawSave = -1;
        double exportCsv = -1;       // Export Rows to CSV, the whole list
        double importCsv = -1;       // Import Rows of that CSV into the emptied list, saved
        double addAnswer = -1;       // Add Row until the window has painted the row
        double addOnDisk = -1;       // Add Row until the background save has written it
        double historySort = -1;     // a sort as a step of a document's history
        double historyUnsort = -1;   // undoing that step
        double historyImport = -1;   // appending all the file's rows as a step (an import)
        double historyUnimport = -1; // undoing that step
        double historyPeakMiB = -1;  // VmHWM with 100 sort steps in the history, less baseline
        qint64 historyOrders = -1;   // distinct row orders those steps keep
        double peakMiB = -1;         // VmHWM of a process that loaded the file, less its baseline
        double residentMiB = -1;     // VmRSS likewise
        double peakAfterMiB = -1;    // VmHWM after the load, a sort and a find, less the baseline
    };
    struct TopicsResult {
        qsizetype topics = 0;
        qint64 bytes = 0;
        double floor = -1;
        double load = -1;
        double open = -1;
    };

    // Start-up times, each the median of its runs: Notara 2, an empty window, a window with one
    // line of text (-1 when not measured).
    struct StartupResult {
        double notara = -1;
        double empty = -1;
        double label = -1;
        QList<double> processor; // user+sys of the three, in the same order
    };

    void generate();
    // On Qt's offscreen platform always; on the X server of DISPLAY as well when there is one.
    void measureStartup();
    StartupResult measureStartupOn(const QString& platform);
    void measureMemory(SizeResult& result);
    void measureRows(SizeResult& result);
    void measureFind(SizeResult& result);
    void measureAddRow(SizeResult& result);
    // Undo in a table document: a sort and an import against undoing them, and the memory of
    // a long history of sorts (in a fresh process).
    void measureHistory(SizeResult& result);
    void measureHistoryMemory(SizeResult& result);
    // Waits until the topic window's changes are all on the disk.
    void waitForSaves();
    void measureTopics();
    void printResults() const;

    double ioFloorOnce(const QString& path, qint64 expectedBytes);
    double rawSaveOnce(const QByteArray& bytes, const QString& path);
    // The order the next click on `column`'s heading gives: a second click on the same heading
    // reverses the order, a click on another one sorts ascending.
    Qt::SortOrder nextOrder(int column) const;
    void sortByClick(int column, const QString& context);

    bool checkSorted(const TextRows& rows, int column, Qt::SortOrder order, const QString& context);
    static QString sizeLabel(const RowsFile& file);
    bool checkRows(const TextRows& rows, const RowsFile& file, const QString& context);
    bool checkNoMessages(const QString& context);
    void fail(const QString& what);

    static double median(QList<double> values);

    Options m_options;
    QString m_configHome;
    QString m_dataFolder;
    std::unique_ptr<BenchPlatform> m_user;
    Window2* m_window2 = nullptr;
    QList<SizeResult> m_sizes;
    TopicsResult m_topics;
    StartupResult m_startup;          // offscreen: the figure the target is judged on
    StartupResult m_startupOnDisplay; // the X server of DISPLAY, when there is one
    int m_lastSortColumn = -1;        // what the list box remembers of the last heading click
    Qt::SortOrder m_lastSortOrder = Qt::AscendingOrder;
    QStringList m_errors;
};
