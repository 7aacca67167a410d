#pragma once

#include "prefs/directiveclass.h"

#include <QList>
#include <QtGlobal>

// The saved geometry of the two main windows (content area, in points) and the directives read
// from the preferences file. All zero and empty until loadPrefs() runs.
namespace prefModule {
extern qint32 Window1Top;
extern qint32 Window1Left;
extern qint32 Window1Width;
extern qint32 Window1Height;
extern qint32 Window2Top;
extern qint32 Window2Left;
extern qint32 Window2Width;
extern qint32 Window2Height;
extern QList<directiveClass> gDirectives;

// Back to the values at program start (for tests that start the program over).
void resetToStart();
} // namespace prefModule
