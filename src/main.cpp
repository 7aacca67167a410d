#include "app/app.h"

#include <QTimer>

int main(int argc, char** argv) {
    App app(argc, argv);
    // Open runs once the event loop is up, like any other event.
    QTimer::singleShot(0, &app, &App::Open);
    return app.exec();
}
