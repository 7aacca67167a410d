/*
 * Shows the wait cursor from construction to destruction, but only when amount reaches threshold
 * (equal counts), and restores only what it set.
 */
#include "widgets/busycursor.h"

#include <QCursor>
#include <QGuiApplication>

BusyCursor::BusyCursor(qint64 amount, qint64 threshold) : m_active(amount >= threshold) {
    if (m_active)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

BusyCursor::~BusyCursor() {
    if (m_active)
        QGuiApplication::restoreOverrideCursor();
}
