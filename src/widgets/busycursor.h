#pragma once

#include <QtGlobal>

// Shows the busy cursor while a long piece of work runs (loading, sorting or saving a large
// table), so the window never looks frozen. Small work shows nothing, to avoid flicker.
class BusyCursor {
public:
    // `amount` is rows or bytes; work below the threshold is too quick to be noticed.
    explicit BusyCursor(qint64 amount, qint64 threshold);
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

    static constexpr qint64 kRows = 50'000;
    static constexpr qint64 kBytes = 4 * 1024 * 1024;

private:
    bool m_active;
};
