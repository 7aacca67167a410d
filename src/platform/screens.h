#pragma once

#include <QList>
#include <QRect>

// Where windows may go: the screens' areas less the space the system keeps for its menu bar, dock
// and panels. The program asks Screens::current(); tests install their own with setCurrent().
class Screens {
public:
    virtual ~Screens() = default;

    static Screens& current();
    // Installs a replacement (not owned); nullptr goes back to the real one.
    static void setCurrent(Screens* screens);

    // The main screen's available area, and every screen's.
    virtual QRect availableGeometry() = 0;
    virtual QList<QRect> allAvailableGeometries() = 0;
};

// The real screens, as Qt sees them.
class QtScreens : public Screens {
public:
    QRect availableGeometry() override;
    QList<QRect> allAvailableGeometries() override;
};
