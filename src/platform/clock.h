#pragma once

#include <QDateTime>

// The time of day, for the stamps on printed pages and on the copies kept of changed files. The
// program asks Clock::current(); tests install their own with setCurrent() to fix the moment.
class Clock {
public:
    virtual ~Clock() = default;

    static Clock& current();
    // Installs a replacement (not owned); nullptr goes back to the real one.
    static void setCurrent(Clock* clock);

    // The local date and time now.
    virtual QDateTime now() = 0;
};

// The system's clock.
class SystemClock : public Clock {
public:
    QDateTime now() override;
};
