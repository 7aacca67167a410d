/*
 * Keeps at most one live instance of each window in a QPointer slot. Each getter returns the live
 * instance or creates, opens and shows a new one; "existing" getters never create, and "hidden"
 * getters create without showing. bringForward brings the program's visible main window, and any
 * modal dialog over it, to the front.
 */
#include "app/windows.h"

#include "app/app.h"
#include "help/aboutbox.h"
#include "help/help.h"
#include "help/selftest.h"
#include "topic_rows/window2.h"
#include "topics/window1.h"
#include "update/updatewindow.h"

#include <QApplication>
#include <QPointer>

namespace Windows {
namespace {
QPointer<::Window1> g_window1;
QPointer<::Window2> g_window2;
QPointer<::Help> g_help;
QPointer<::AboutBox> g_aboutBox;
QPointer<::selfTest> g_selfTest;

// Creates a window, runs its Open handler and shows it. While the program quits, a window that
// is only created to be read (the preferences take the Specific Topic window's geometry) stays
// hidden rather than flashing up on the way out.
template <typename W> W* create(QPointer<W>& slot, bool show = true) {
    W* window = new W();
    // The slot is filled before Open runs, so a getter called during Open finds this window rather
    // than making a second.
    slot = window;
    window->Open();
    if (show && !App::isQuitting())
        window->show();
    return window;
}

// The one living instance in `slot`, or nullptr.
template <typename W> W* existing(const QPointer<W>& slot) {
    // The QPointer goes null once the window is deleted; hasClosed also rejects a closed window
    // still awaiting deletion, so a getter then creates a fresh one.
    return slot && !slot->hasClosed() ? slot.data() : nullptr;
}

template <typename W> W* existingOrNew(QPointer<W>& slot, bool show = true) {
    W* window = existing(slot);
    return window ? window : create(slot, show);
}
} // namespace

::Window1* existingWindow1() {
    return g_window1 && !g_window1->hasClosed() ? g_window1.data() : nullptr;
}

::Window1* Window1() {
    ::Window1* window = existingWindow1();
    return window ? window : create(g_window1);
}

::Window2* existingWindow2() {
    return g_window2 && !g_window2->hasClosed() ? g_window2.data() : nullptr;
}

::Window2* Window2() {
    ::Window2* window = existingWindow2();
    return window ? window : create(g_window2);
}

::Window2* hiddenWindow2() {
    ::Window2* window = existingWindow2();
    // A window that already exists is returned as it is, shown or hidden.
    return window ? window : create(g_window2, false);
}

::Help* existingHelp() {
    return existing(g_help);
}

::Help* Help() {
    return existingOrNew(g_help);
}

::Help* hiddenHelp() {
    return existingOrNew(g_help, false);
}

::AboutBox* existingAboutBox() {
    return existing(g_aboutBox);
}

::AboutBox* AboutBox() {
    return existingOrNew(g_aboutBox);
}

::AboutBox* hiddenAboutBox() {
    return existingOrNew(g_aboutBox, false);
}

::selfTest* existingSelfTest() {
    return existing(g_selfTest);
}

::selfTest* selfTest() {
    return existingOrNew(g_selfTest);
}

void bringForward() {
    QWidget* window = nullptr;
    // Window2 is preferred when both are visible; hidden windows are never raised, and with
    // neither visible nothing happens.
    if (::Window2* topic = existingWindow2(); topic && topic->isVisible())
        window = topic;
    else if (::Window1* topics = existingWindow1(); topics && topics->isVisible())
        window = topics;
    if (!window)
        return;
    // Clears only the minimized bit, keeping a maximized or full-screen state.
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->raise();
    window->activateWindow();
    // Raised after the window, so an open modal dialog ends up in front of it rather than behind.
    if (QWidget* dialog = QApplication::activeModalWidget()) {
        dialog->raise();
        dialog->activateWindow();
    }
}
} // namespace Windows

namespace Windows {
namespace {
QPointer<::updateWindow> g_updateWindow;
} // namespace

::updateWindow* existingUpdateWindow() {
    return existing(g_updateWindow);
}

::updateWindow* updateWindow() {
    return existingOrNew(g_updateWindow);
}
} // namespace Windows
