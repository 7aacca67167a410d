// The yardstick for Notara 2's start-up: a Qt application that shows an empty main window and
// ends as soon as it is on screen.
#include "exposewatcher.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ExposeWatcher watcher(QStringLiteral("EmptyWindow"));
    app.installEventFilter(&watcher);
    QMainWindow window;
    window.setObjectName(QStringLiteral("EmptyWindow"));
    window.show();
    return app.exec();
}
