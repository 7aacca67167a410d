#pragma once

#include "prefs/directiveclass.h"

#include <QList>
#include <QtGlobal>

// The saved geometry of the two main windows (content area, in points) and the directives read
// from the preferences file. All zero and empty until loadPrefs() runs.
struct prefModule {
    qint32 Window1Top = 0;
    qint32 Window1Left = 0;
    qint32 Window1Width = 0;
    qint32 Window1Height = 0;
    qint32 Window2Top = 0;
    qint32 Window2Left = 0;
    qint32 Window2Width = 0;
    qint32 Window2Height = 0;
    QList<directiveClass> gDirectives;
};
