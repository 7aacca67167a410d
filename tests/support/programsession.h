#pragma once

#include "app/app.h"
#include "support/scriptedplatform.h"
#include "support/testdatafolder.h"
#include "support/windowdriver.h"
#include "topic_rows/window2.h"
#include "topics/window1.h"
#include "windows/windows.h"

#include <QCoreApplication>
#include <QTest>

// One run of the program inside a test: a fresh data folder and a scripted user; at the end the
// quit routine runs (a second time when a failed save held the program open), so that every
// window has closed and saved before the next test starts.
class ProgramSession {
public:
    ProgramSession() {
        App::resetQuitState();
        user.trashFolder = data.configPath() + QStringLiteral("/Trash");
    }
    ~ProgramSession() {
        App::quitProgram(0);
        if (!App::isQuitting())
            App::quitProgram(0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        App::resetQuitState();
    }
    ProgramSession(const ProgramSession&) = delete;
    ProgramSession& operator=(const ProgramSession&) = delete;

    TestDataFolder data;
    ScriptedPlatform user;

    // Whether every change the windows made is on the disk (changes are saved in the
    // background, a moment after they are made).
    static bool allSaved() {
        const Window1* topics = Windows::existingWindow1();
        const Window2* rows = Windows::existingWindow2();
        return (!topics || !topics->hasUnsavedTopics()) && (!rows || !rows->hasUnsavedRows());
    }
    // A file of the data folder once every change is on the disk.
    QByteArray savedFile(const QString& name) const {
        if (!QTest::qWaitFor(allSaved, 20000))
            qWarning("a change was not saved within 20 seconds");
        return data.readFile(name);
    }

    // The Topics window, made as the program makes it, once it is on screen.
    static Window1* topicsWindow() {
        Window1* window = Windows::Window1();
        return QTest::qWaitForWindowExposed(window) ? window : nullptr;
    }

    // Opens the topic in row `row` of the Topics window with a double-click.
    static Window2* openTopic(int row) {
        Window1* topics = Windows::existingWindow1() ? Windows::existingWindow1() : topicsWindow();
        if (!topics)
            return nullptr;
        WindowDriver::doubleClickRow(topics->LB1, row);
        Window2* window = Windows::existingWindow2();
        return window && QTest::qWaitForWindowExposed(window) ? window : nullptr;
    }
};
