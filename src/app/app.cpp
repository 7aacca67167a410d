#include "app/app.h"

#include "app/windows.h"
#include "prefs/directives.h"
#include "topic_rows/window2.h"
#include "topics/window1.h"

#include <QWidget>

namespace {
bool g_quitting = false;
} // namespace

App::App(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("Notara 2"));
    // The program decides when it ends: closing the last visible window must not end it while
    // a hidden Specific Topic window still holds rows.
    setQuitOnLastWindowClosed(false);
}

void App::Open() {
    loadPrefs();
    Windows::Window1();
}

void App::quitProgram(int exitCode) {
    if (g_quitting)
        return;
    g_quitting = true;
    if (Window1* w1 = Windows::existingWindow1())
        w1->close();
    if (Window2* w2 = Windows::existingWindow2())
        w2->close();
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isWindow() && widget->isVisible())
            widget->close();
    }
    QCoreApplication::exit(exitCode);
}

bool App::isQuitting() {
    return g_quitting;
}

void App::resetQuitState() {
    g_quitting = false;
}
