// The yardstick for Notara 2's start-up: a Qt application that shows an empty main window and
// ends as soon as it is on screen. With "--label" the window shows one line of text, so that the
// yardstick also pays for the font database, which any window with text needs.
#include "exposewatcher.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ExposeWatcher watcher(QStringLiteral("EmptyWindow"));
    app.installEventFilter(&watcher);
    QMainWindow window;
    window.setObjectName(QStringLiteral("EmptyWindow"));
    if (app.arguments().contains(QLatin1String("--label")))
        window.setCentralWidget(new QLabel(QStringLiteral("Topics")));
    window.show();
    return app.exec();
}
