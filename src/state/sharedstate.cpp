/*
 * Implements what the windows share: the open topic's setters, the Specific Topic window's
 * placement worked out from the preferences, writing those preferences, and the quit bookkeeping.
 * beginQuit marks a quit only once, a failed save may call it off once, and reset returns
 * everything to a fresh run.
 */
#include "state/sharedstate.h"

#include "files/datafolder.h"
#include "files/fileio.h"
#include "prefs/directives.h"
#include "prefs/windowsizes.h"

#include <algorithm>

void Module1::setTopic(const QString& name, const QString& ch1, const QString& ch2,
                       const QString& ch3, const QString& ch4, const QString& ch5) {
    MyTopic = name;
    CH1 = ch1;
    CH2 = ch2;
    CH3 = ch3;
    CH4 = ch4;
    CH5 = ch5;
}

void Module1::clearTopic() {
    // Leaves IamOpeningFlag as it was, since setTopic does not touch it.
    setTopic({}, {}, {}, {}, {}, {});
}

SharedState::SharedState(QObject* parent) : QObject(parent) {}

void SharedState::loadPrefs() {
    ::loadPrefs(prefs);
}

QRect SharedState::specificTopicPlacement() const {
    if (liveSpecificTopicPlacement)
        return liveSpecificTopicPlacement();
    int top = prefs.Window2Top;
    int left = prefs.Window2Left;
    // Top and left both zero count as never saved.
    if (top == 0 && left == 0)
        top = left = WindowSizes::kSpecificTopicFirstTopLeft;
    const QSize least = WindowSizes::specificTopicMinimum();
    const QSize most = WindowSizes::specificTopicMaximum();
    // A saved width below the minimum, say 0, opens at the minimum width.
    return QRect(left, top, std::clamp(int(prefs.Window2Width), least.width(), most.width()),
                 std::clamp(int(prefs.Window2Height), least.height(), most.height()));
}

bool SharedState::writePrefs(QString* error) const {
    const QRect window1 = geometryFromTopLeftWidthHeight(prefs.Window1Top, prefs.Window1Left,
                                                         prefs.Window1Width, prefs.Window1Height);
    const QByteArray bytes = formatPrefs(window1, specificTopicPlacement());
    return FileIO::saveAtomically(
        DataFolder::prefsFilePath(),
        [&bytes](QIODevice& out) { return out.write(bytes) == bytes.size(); }, error);
}

bool SharedState::beginQuit(bool unattended) {
    if (m_quitting)
        return false;
    m_quitting = true;
    m_unattended = unattended;
    return true;
}

bool SharedState::stayOpenAfterFailedSave() {
    // Only reset clears the counter: the first failed save makes it 1 and keeps the window open,
    // the second makes it 2 and lets the user leave.
    if (++m_failedSavesOnTheWayOut > 1)
        return false;
    callOffQuit();
    return true;
}

void SharedState::callOffQuit() {
    m_quitting = false;
    m_unattended = false;
}

void SharedState::reset() {
    callOffQuit();
    m_failedSavesOnTheWayOut = 0;
    topic = Module1();
    prefs = prefModule();
    liveSpecificTopicPlacement = nullptr;
}
