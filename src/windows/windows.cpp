#include "windows/windows.h"

#include "help/aboutbox.h"
#include "help/help.h"
#include "help/selftest.h"
#include "state/sharedstate.h"
#include "topic_rows/window2.h"
#include "topics/window1.h"
#include "update/updatewindow.h"

#include <QApplication>
#include <QPointer>
#include <type_traits>

namespace Windows {
namespace {
// The state of this run, made with the first window; the windows get it as they are made.
SharedState* g_state = nullptr;
QPointer<::Window1> g_window1;
QPointer<::Window2> g_window2;
QPointer<::Help> g_help;
QPointer<::AboutBox> g_aboutBox;
QPointer<::selfTest> g_selfTest;

// Creates a window with the state of this run, runs its Open handler and shows it, unless it is
// made hidden or the program is on its way out.
template <typename W> W* create(QPointer<W>& slot, bool show = true) {
    W* window = nullptr;
    if constexpr (std::is_constructible_v<W, SharedState&>)
        window = new W(state());
    else
        window = new W();
    slot = window;
    window->Open();
    if (show && !state().isQuitting())
        window->show();
    return window;
}

// The one living instance in `slot`, or nullptr.
template <typename W> W* existing(const QPointer<W>& slot) {
    return slot && !slot->hasClosed() ? slot.data() : nullptr;
}

template <typename W> W* existingOrNew(QPointer<W>& slot, bool show = true) {
    W* window = existing(slot);
    return window ? window : create(slot, show);
}

// What the windows ask of each other and of the application through the state.
void answerRequests(SharedState& shared) {
    QObject::connect(&shared, &SharedState::quitRequested, &shared,
                     [](int exitCode) { quit(exitCode, false); });
    QObject::connect(&shared, &SharedState::topicsWanted, &shared, [] { Window1(); });
    QObject::connect(&shared, &SharedState::specificTopicWanted, &shared, [] {
        // A Specific Topic window made now reads the topic's rows as it opens.
        const bool existed = existingWindow2() != nullptr;
        ::Window2* topic = Window2();
        topic->setVisible(true);
        topic->showTopicHeadings();
        if (existed)
            topic->LoadNotara();
    });
}
} // namespace

void quit(int exitCode, bool unattended) {
    SharedState& shared = state();
    if (!shared.beginQuit(unattended))
        return;
    // Each close runs that window's Close handler; a handler whose data could not be saved may
    // call the quit off, and then the program stays as it is.
    if (::Window1* w1 = existingWindow1())
        w1->close();
    if (!shared.isQuitting())
        return;
    if (::Window2* w2 = existingWindow2())
        w2->close();
    if (!shared.isQuitting())
        return;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isWindow() && widget->isVisible())
            widget->close();
    }
    QCoreApplication::exit(exitCode);
}

SharedState& state() {
    if (!g_state) {
        g_state = new SharedState(QCoreApplication::instance());
        answerRequests(*g_state);
    }
    return *g_state;
}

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
    if (::Window2* topic = existingWindow2(); topic && topic->isVisible())
        window = topic;
    else if (::Window1* topics = existingWindow1(); topics && topics->isVisible())
        window = topics;
    if (!window)
        return;
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->raise();
    window->activateWindow();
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
