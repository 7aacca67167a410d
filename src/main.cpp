#include "app/app.h"
#include "formats/commandline.h"
#include "table/memorypolicy.h"

#include <QTimer>

#include <cstdio>

int main(int argc, char** argv) {
    // --help, --version and a mistake on the command line are answered before the application
    // object exists: no display is needed and the data folder is not touched.
    const CommandLine::Outcome command = CommandLine::parse(CommandLine::fromArgv(argc, argv));
    if (!command.run) {
        std::fwrite(command.out.constData(), 1, size_t(command.out.size()), stdout);
        std::fwrite(command.err.constData(), 1, size_t(command.err.size()), stderr);
        return command.exitCode;
    }
    MemoryPolicy::returnLargeBlocksToTheSystem();
    App app(argc, argv);
    // Open runs once the event loop is up, like any other event.
    QTimer::singleShot(0, &app, &App::Open);
    return app.exec();
}
