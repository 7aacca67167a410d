#pragma once

#include <QString>
#include <QtGlobal>

// Resident memory of a topic's rows in the Specific Topic window, measured in a fresh process so
// that nothing an earlier measurement allocated is counted: the benchmark runs itself again as
// "--memory-probe <topic>", once loading the topic and once (with "--baseline") doing all the
// same but the load, and subtracts.
namespace MemoryProbe {
struct Reading {
    qint64 peakKiB = -1;     // VmHWM: the most the process ever held resident
    qint64 residentKiB = -1; // VmRSS: what it holds at the end
    qint64 rows = -1;        // rows in the window after the load
    qint64 messages = 0;     // messages the program showed (there should be none)
    // The same two after a sort by the first column and a find of "zurich" that followed the
    // load: the sort's and the find's scratch memory is counted at its height.
    qint64 peakAfterKiB = -1;
    qint64 residentAfterKiB = -1;
};

// This process's VmHWM and VmRSS (Linux); -1 where unknown.
Reading readSelf();

// The child's side, run inside an application object: opens the Specific Topic window, loads
// `topic` into it unless `baseline`, paints, and prints one line with the reading; then sorts by
// the first column and finds "zurich", as a user would, and prints a second line.
int runChild(const QString& topic, bool baseline);

// The parent's side: runs `program` as a child with the preferences folder `configHome`.
// False, with the reason in `error`, when the child failed or its answer made no sense.
bool runInChild(const QString& program, const QString& configHome, const QString& topic,
                bool baseline, Reading* reading, QString* error);

// The same for the history of a table document: the child (run as "--history-probe <path>")
// loads the file into a document and makes 100 sort steps, clicking through the headings as a
// user would (each heading twice: ascending, then descending, then the next heading), unless
// `baseline`. `orders` gets how many distinct row orders the history keeps.
int runHistoryChild(const QString& path, bool baseline);
bool runHistoryInChild(const QString& program, const QString& path, bool baseline, Reading* reading,
                       qint64* orders, QString* error);
} // namespace MemoryProbe
