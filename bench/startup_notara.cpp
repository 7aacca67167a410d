// Notara 2's start-up up to the Topics window on screen: what main.cpp runs, and an end as soon
// as that window has been shown.
#include "app/app.h"
#include "exposewatcher.h"

#include <QTimer>

int main(int argc, char** argv) {
    App app(argc, argv);
    ExposeWatcher watcher(QStringLiteral("Window1"));
    app.installEventFilter(&watcher);
    QTimer::singleShot(0, &app, &App::Open);
    return app.exec();
}
