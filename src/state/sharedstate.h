#pragma once

#include "prefs/prefmodule.h"

#include <functional>
#include <QObject>
#include <QRect>
#include <QString>

// The topic that is open in the Specific Topic window, handed over from the Topics window: its
// name and the names of its five parameters, the headings of its columns.
struct Module1 {
    QString MyTopic;
    QString CH1;
    QString CH2;
    QString CH3;
    QString CH4;
    QString CH5;
    // True only while the Topics window applies its saved position and size.
    bool IamOpeningFlag = false;

    void setTopic(const QString& name, const QString& ch1, const QString& ch2, const QString& ch3,
                  const QString& ch4, const QString& ch5);
    void clearTopic();
    QStringList headings() const { return {CH1, CH2, CH3, CH4, CH5}; }
};

// What the windows of one run of the program share, owned by the application and handed to
// every window as it is made: the open topic, the windows' placements as the preferences file
// keeps them, and how far the program is on its way out.
//
// Windows never reach each other's state: they change this object, and ask the application for
// what only it does (ending the program) through its signals.
class SharedState : public QObject {
    Q_OBJECT
public:
    explicit SharedState(QObject* parent = nullptr);

    Module1 topic;
    prefModule prefs;

    // Reads the placements from the preferences file, or takes the defaults without one.
    void loadPrefs();
    // Replaces the preferences file with the Topics window's saved placement and the Specific
    // Topic window's (as it stands while it exists; see specificTopicPlacement()). False when
    // the file could not be written; `error` then says why and the previous file is left whole.
    bool writePrefs(QString* error) const;
    // While the Specific Topic window exists, where it is on screen; unset while it does not.
    std::function<QRect()> liveSpecificTopicPlacement;
    // Where the Specific Topic window is, or would be if it opened now: a window that was never
    // opened takes its saved place (the top left corner at 100, 100 when none was saved) in the
    // size it allows.
    QRect specificTopicPlacement() const;

    // The way out. A window asks to quit with requestQuit(); the application runs its quit
    // routine, which marks the state with beginQuit() before it closes the windows.
    void requestQuit(int exitCode = 0) { emit quitRequested(exitCode); }
    bool beginQuit(bool unattended);
    bool isQuitting() const { return m_quitting; }
    // Nobody is there to answer a question: a termination signal or the end of the desktop
    // session is closing the program.
    bool nobodyToAsk() const { return m_quitting && m_unattended; }
    // Called by a window whose data file could not be saved as it closes. The first time, the
    // quit is called off and the window stays open with the data, so the user can make room and
    // close again (true: stay). After that the user may leave (false).
    bool stayOpenAfterFailedSave();
    // Whether a save that fails on the way out now keeps the program open (the first time).
    bool failedSaveHoldsTheProgram() const { return m_failedSavesOnTheWayOut == 0; }
    // Called by a window whose user chose not to save now as it closes: the quit is called off.
    void callOffQuit();
    // Back to the start of a run (for tests that start the program over in one process).
    void reset();

    // The Topics window hands over to the Specific Topic window of the topic set in `topic`
    // (made, or shown and read again), and back.
    void showSpecificTopic() { emit specificTopicWanted(); }
    void showTopics() { emit topicsWanted(); }

signals:
    void quitRequested(int exitCode);
    void specificTopicWanted();
    void topicsWanted();

private:
    bool m_quitting = false;
    bool m_unattended = false;
    int m_failedSavesOnTheWayOut = 0;
};
