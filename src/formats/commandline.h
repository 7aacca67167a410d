#pragma once

#include <QByteArray>
#include <QStringList>

// The program's command line. It is read before the application object exists, so that --help,
// --version and a mistyped option are answered without a display and without touching the data
// folder. The options Qt takes for itself (-style, -platform, -display and the others) are
// accepted here and left in place for the application object to use.
namespace CommandLine {

struct Outcome {
    // True: start the program. False: print `out` and `err` and end with `exitCode`.
    bool run = true;
    int exitCode = 0;
    QByteArray out;
    QByteArray err;
};

// `arguments` as main() got them, the program's own path first.
Outcome parse(const QStringList& arguments);

// The arguments of main() as text, in the local 8-bit encoding of the system.
QStringList fromArgv(int argc, const char* const* argv);

} // namespace CommandLine
