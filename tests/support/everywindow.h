#pragma once

#include "help/aboutbox.h"
#include "help/help.h"
#include "help/selftest.h"
#include "support/programsession.h"
#include "support/windowdriver.h"
#include "update/updatewindow.h"
#include "windows/windows.h"

#include <QStringList>
#include <QTest>

// Every window of the program, opened the way the user opens it, for checks that go over all of
// them. The session's topics file must hold a topic (the Specific Topic window opens its first).
namespace EveryWindow {
inline QStringList names() {
    return {QStringLiteral("Topics"), QStringLiteral("Specific Topic"), QStringLiteral("Help"),
            QStringLiteral("About"),  QStringLiteral("Self Test"),      QStringLiteral("Update")};
}

// Opens the window called `name` in names(), on screen; nullptr when it did not open. The update
// window asks the address in NOTARA_UPDATE_URL, which the caller points at a server of its own.
inline QWidget* open(const QString& name) {
    if (name == u"Specific Topic")
        return ProgramSession::openTopic(0);
    Window1* topics = ProgramSession::topicsWindow();
    if (!topics)
        return nullptr;
    QWidget* window = topics;
    if (name == u"Help") {
        WindowDriver::chooseItem(topics, "HelpShowHelp");
        window = Windows::existingHelp();
    } else if (name == u"About") {
        WindowDriver::chooseItem(topics, "HelpAboutBox");
        window = Windows::existingAboutBox();
    } else if (name == u"Self Test" || name == u"Update") {
        WindowDriver::chooseItem(topics, "CheckforUpdateCheckNow");
        window = Windows::existingSelfTest();
        if (window && name == u"Update") {
            Windows::existingSelfTest()->PushButton1->click();
            window = Windows::existingUpdateWindow();
        }
    }
    return window && QTest::qWaitForWindowExposed(window) ? window : nullptr;
}
} // namespace EveryWindow
