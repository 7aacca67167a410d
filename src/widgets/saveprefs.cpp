#include "widgets/saveprefs.h"

#include "files/datafolder.h"
#include "platform/useranswers.h"
#include "state/sharedstate.h"

bool savePrefs(const SharedState& state) {
    QString error;
    if (state.writePrefs(&error))
        return true;
    UserAnswers::current().message(
        nullptr, QStringLiteral("The window positions could not be saved to \"%1\": %2.")
                     .arg(DataFolder::prefsFilePath(), error));
    return false;
}
