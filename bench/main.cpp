// notara2_bench: measures loading, sorting, saving, memory and start-up of Notara 2 on generated
// files, in the real windows on the offscreen platform, and checks every result on the way.
#include "app/app.h"
#include "benchmark.h"
#include "memoryprobe.h"
#include "table/memorypolicy.h"

#include <cstdio>
#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

int main(int argc, char** argv) {
    // As the program itself does.
    MemoryPolicy::returnLargeBlocksToTheSystem();
    // The windows are real but need no screen.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);

    // The child that measures memory; its parent set the preferences folder.
    if (arguments.value(0) == QLatin1String("--memory-probe") && arguments.size() >= 2) {
        App app(argc, argv);
        return MemoryProbe::runChild(arguments[1], arguments.contains(QLatin1String("--baseline")));
    }

    // The child that measures the memory of a document's history.
    if (arguments.value(0) == QLatin1String("--history-probe") && arguments.size() >= 2) {
        QCoreApplication app(argc, argv);
        return MemoryProbe::runHistoryChild(arguments[1],
                                            arguments.contains(QLatin1String("--baseline")));
    }

    if (arguments.contains(QLatin1String("--help")) || arguments.contains(QLatin1String("-h"))) {
        std::printf("%s", qPrintable(Benchmark::usage()));
        return 0;
    }
    Benchmark::Options options;
    QString error;
    if (!Benchmark::parseOptions(arguments, &options, &error)) {
        std::fprintf(stderr, "notara2_bench: %s\n%s", qPrintable(error),
                     qPrintable(Benchmark::usage()));
        return 2;
    }

    // All files live in a temporary preferences folder, set before anything asks for a path,
    // so the user's own data is never read or touched.
    QTemporaryDir home(QDir::tempPath() + QStringLiteral("/notara2_bench-XXXXXX"));
    if (!home.isValid()) {
        std::fprintf(stderr, "notara2_bench: cannot make a temporary folder: %s\n",
                     qPrintable(home.errorString()));
        return 2;
    }
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path()));

    App app(argc, argv);
    Benchmark benchmark(options, home.path());
    return benchmark.run();
}
