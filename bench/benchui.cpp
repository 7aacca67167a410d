/*
 * Helpers that drive real widgets for the benchmark: waiting for exposure, painting synchronously,
 * clicking a header section, counting dark pixels grabbed from the screen and handing free heap
 * back to the system.
 */
#include "benchui.h"

#include "widgets/listbox.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QWindow>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace BenchUi {

bool waitExposed(QWidget* window) {
    QElapsedTimer clock;
    clock.start();
    // The native window may not exist yet, so the handle is checked before asking whether it is
    // exposed; each pass runs at most 10 ms of events.
    while (!(window->windowHandle() && window->windowHandle()->isExposed())) {
        if (clock.elapsed() > 5000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

void paintNow(QWidget* widget) {
    QCoreApplication::processEvents();
    widget->repaint();
    QCoreApplication::processEvents();
}

void clickHeading(ListBox* list, int column) {
    QHeaderView* heading = list->horizontalHeader();
    // Aims at the middle of the section in viewport coordinates, so a scrolled header still takes
    // the click on that column.
    const QPoint at(heading->sectionViewportPosition(column) + heading->sectionSize(column) / 2,
                    heading->height() / 2);
    QTest::mouseClick(heading->viewport(), Qt::LeftButton, {}, at);
}

int inkInList(ListBox* list) {
    QWidget* viewport = list->viewport();
    QWidget* window = viewport->window();
    QScreen* screen = window->screen();
    if (!screen)
        return -1;
    // The grab rectangle is the viewport's place inside its top-level window, because grabWindow()
    // takes window coordinates.
    const QPoint at = viewport->mapTo(window, QPoint(0, 0));
    const QImage image =
        screen->grabWindow(window->winId(), at.x(), at.y(), viewport->width(), viewport->height())
            .toImage();
    if (image.isNull())
        return -1;
    int ink = 0;
    // A pixel counts as ink when its grey level is below 128 of 255, so anti-aliased edges count
    // only when mostly dark.
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            ink += qGray(image.pixel(x, y)) < 128;
    }
    return ink;
}

void releaseFreeMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace BenchUi
