/*
 * Screens::current() returns the installed replacement or a static QtScreens, which reads the
 * available areas from Qt's screens.
 */
#include "platform/screens.h"

#include <QGuiApplication>
#include <QScreen>

namespace {
Screens* g_replacement = nullptr;
} // namespace

Screens& Screens::current() {
    static QtScreens real;
    return g_replacement ? *g_replacement : real;
}

void Screens::setCurrent(Screens* screens) {
    g_replacement = screens;
}

QRect QtScreens::availableGeometry() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // With no primary screen, the answer is an empty, null QRect.
    return screen ? screen->availableGeometry() : QRect();
}

QList<QRect> QtScreens::allAvailableGeometries() {
    QList<QRect> areas;
    for (const QScreen* screen : QGuiApplication::screens())
        areas.append(screen->availableGeometry());
    return areas;
}
