/*
 * Writes the window placements through the shared state; on failure, shows the user the
 * preferences file path and the error, and returns false.
 */
#include "widgets/saveprefs.h"

#include "files/datafolder.h"
#include "platform/useranswers.h"
#include "state/sharedstate.h"

#include <QCoreApplication>

bool savePrefs(const SharedState& state) {
    QString error;
    if (state.writePrefs(&error))
        return true;
    UserAnswers::current().message(
        nullptr, QCoreApplication::translate(
                     "SavePrefs", "The window positions could not be saved to \"%1\": %2.")
                     .arg(DataFolder::prefsFilePath(), error));
    return false;
}
