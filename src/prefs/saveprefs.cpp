#include "prefs/saveprefs.h"

#include "platform/datafolder.h"
#include "platform/fileio.h"
#include "platform/platform.h"
#include "app/windows.h"
#include "prefs/directives.h"
#include "prefs/prefmodule.h"
#include "topic_rows/window2.h"

bool savePrefs() {
    using namespace prefModule;
    const QRect window1 =
        geometryFromTopLeftWidthHeight(Window1Top, Window1Left, Window1Width, Window1Height);
    const QRect window2 = Windows::Window2()->contentGeometry();
    const QByteArray bytes = formatPrefs(window1, window2);
    QString error;
    const bool saved = FileIO::saveAtomically(
        DataFolder::prefsFilePath(),
        [&bytes](QIODevice& out) { return out.write(bytes) == bytes.size(); }, &error);
    if (!saved) {
        Platform::current().message(
            nullptr, QStringLiteral("The window positions could not be saved to \"%1\": %2.")
                         .arg(DataFolder::prefsFilePath(), error));
    }
    return saved;
}
