/*
 * Clock::current() returns the installed replacement when one is set, otherwise a static
 * SystemClock built on first use.
 */
#include "platform/clock.h"

namespace {
Clock* g_replacement = nullptr;
} // namespace

Clock& Clock::current() {
    static SystemClock real;
    return g_replacement ? *g_replacement : real;
}

void Clock::setCurrent(Clock* clock) {
    g_replacement = clock;
}

QDateTime SystemClock::now() {
    return QDateTime::currentDateTime();
}
