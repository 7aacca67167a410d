#include "prefs/saveprefs.h"

#include "platform/datafolder.h"
#include "platform/fileio.h"
#include "platform/useranswers.h"
#include "app/windows.h"
#include "prefs/directives.h"
#include "prefs/prefmodule.h"
#include "topic_rows/window2.h"

bool savePrefs() {
    using namespace prefModule;
    const QRect window1 =
        geometryFromTopLeftWidthHeight(Window1Top, Window1Left, Window1Width, Window1Height);
    const Window2* topic = Windows::Window2();
    QRect window2 = topic->contentGeometry();
    // A window that was never on screen has not been where it was placed: the place it was given
    // to fit this run's screen (moved up or left to fit a smaller one) is not the user's, and the
    // saved one stays for the next run.
    if (!topic->hasBeenShown())
        window2.moveTo(Window2Left, Window2Top);
    const QByteArray bytes = formatPrefs(window1, window2);
    QString error;
    const bool saved = FileIO::saveAtomically(
        DataFolder::prefsFilePath(),
        [&bytes](QIODevice& out) { return out.write(bytes) == bytes.size(); }, &error);
    if (!saved) {
        UserAnswers::current().message(
            nullptr, QStringLiteral("The window positions could not be saved to \"%1\": %2.")
                         .arg(DataFolder::prefsFilePath(), error));
    }
    return saved;
}
