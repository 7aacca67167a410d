#include "platform/trash.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
Trash* g_replacement = nullptr;

// Whether the desktop keeps a trash for this user. On the free desktops Qt moves a file of the
// home file system to "Trash" in the user's data folder (GenericDataLocation: $XDG_DATA_HOME,
// else ~/.local/share), and makes that folder when it is missing; but where it cannot be made,
// Qt takes the current folder for the trash and fills it with "files" and "info". So the trash
// counts only when its folder is there or can be made, the way Qt makes it, in a data folder that
// exists. A missing data folder means a system without a desktop, and is not made for a trash.
bool hasTrash() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (dataHome.isEmpty())
        return false;
    const QDir folder(dataHome);
    const QString trash = QStringLiteral("Trash");
    if (!QFileInfo(folder.filePath(trash)).isDir())
        folder.mkdir(trash, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return QFileInfo(folder.filePath(trash)).isDir();
#else
    return true;
#endif
}
} // namespace

Trash& Trash::current() {
    static DesktopTrash real;
    return g_replacement ? *g_replacement : real;
}

void Trash::setCurrent(Trash* trash) {
    g_replacement = trash;
}

bool DesktopTrash::moveToTrash(const QString& path, QString* pathInTrash) {
    return hasTrash() && QFile::moveToTrash(path, pathInTrash);
}
