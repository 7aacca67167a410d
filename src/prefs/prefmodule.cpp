/*
 * Keeps the two main windows' saved geometry and the preference directives as namespace-level
 * values, all starting at zero or empty.
 */
#include "prefs/prefmodule.h"

namespace prefModule {
qint32 Window1Top = 0;
qint32 Window1Left = 0;
qint32 Window1Width = 0;
qint32 Window1Height = 0;
qint32 Window2Top = 0;
qint32 Window2Left = 0;
qint32 Window2Width = 0;
qint32 Window2Height = 0;
QList<directiveClass> gDirectives;

// Returns every value to its starting state and drops all directives held.
void resetToStart() {
    Window1Top = 0;
    Window1Left = 0;
    Window1Width = 0;
    Window1Height = 0;
    Window2Top = 0;
    Window2Left = 0;
    Window2Width = 0;
    Window2Height = 0;
    gDirectives.clear();
}
} // namespace prefModule
