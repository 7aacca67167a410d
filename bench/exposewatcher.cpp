#include "exposewatcher.h"

#include <cstdio>
#include <cstdlib>
#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

ExposeWatcher::ExposeWatcher(QString windowName, QObject* parent)
    : QObject(parent), m_windowName(std::move(windowName)) {}

bool ExposeWatcher::eventFilter(QObject* watched, QEvent* event) {
    if (m_seen || event->type() != QEvent::Expose)
        return false;
    auto* window = qobject_cast<QWindow*>(watched);
    if (!window || !window->isExposed())
        return false;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->windowHandle() == window && widget->objectName() == m_windowName) {
            m_seen = true;
            // The expose event paints the window when it is delivered, right after this filter;
            // the queued call runs once that is done.
            QMetaObject::invokeMethod(
                this,
                [] {
                    std::fflush(nullptr);
                    std::_Exit(0);
                },
                Qt::QueuedConnection);
            break;
        }
    }
    return false;
}
