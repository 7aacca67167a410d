/*
 * Keeps a deleted file by trying, in turn, the desktop's trash through Trash::current(), then a
 * free name in the data folder's deleted folder, and finally removing it. The Kept record that
 * keep() returns is what bringBack() needs later. bringBack() renames the kept file back to its
 * place and, for a copy in the trash, also drops the trash's note of where it came from.
 */
#include "platform/deletedfiles.h"

#include "files/datafolder.h"
#include "platform/trash.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace DeletedFiles {
namespace {
// A name in `folder` that no file has yet: the file's own name, or with " (2)", " (3)" ...
// before its suffix.
QString freeName(const QDir& folder, const QString& fileName) {
    // For "notes.txt" where "notes.txt" and "notes (2).txt" exist, the loop tries "notes (2).txt"
    // and returns "notes (3).txt". A name with no suffix gets no trailing dot.
    const QFileInfo info(fileName);
    const QString base = info.completeBaseName();
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    QString name = fileName;
    for (int n = 2; folder.exists(name); ++n)
        name = QStringLiteral("%1 (%2)%3").arg(base).arg(n).arg(suffix);
    return folder.filePath(name);
}
} // namespace

Kept keep(const QString& path) {
    Kept kept;
    // An empty path, or one that is not a regular file, leaves kept.path empty, so there is
    // nothing to bring back.
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return kept;
    QString inTrash;
    if (Trash::current().moveToTrash(path, &inTrash)) {
        kept.path = inTrash;
        kept.inTrash = true;
        return kept;
    }
    const QDir deleted(DataFolder::deletedFolderPath());
    // mkpath(".") makes the deleted folder and any missing parents. When that or the rename fails,
    // the file is removed below.
    if (deleted.mkpath(QStringLiteral("."))) {
        const QString target = freeName(deleted, QFileInfo(path).fileName());
        if (QFile::rename(path, target)) {
            kept.path = target;
            return kept;
        }
    }
    // After removal kept.path stays empty, the same as when there was no file at all.
    QFile::remove(path);
    return kept;
}

bool bringBack(const Kept& kept, const QString& path, QString* error) {
    // The target must be free; nothing is overwritten. `error` is written without a null check, so
    // it must point to a string.
    if (QFileInfo::exists(path)) {
        *error = QCoreApplication::translate("DeletedFiles", "a file named \"%1\" exists now")
                     .arg(QFileInfo(path).fileName());
        return false;
    }
    QFile file(kept.path);
    if (!file.rename(path)) {
        *error = file.errorString();
        return false;
    }
    // The desktop's trash keeps a note of where each file came from; the file has gone back.
    const QFileInfo was(kept.path);
    // The note sits in the trash's "info" folder, beside "files", named after the file plus
    // ".trashinfo".
    if (kept.inTrash && was.dir().dirName() == u"files") {
        QDir info = was.dir();
        if (info.cdUp() && info.cd(QStringLiteral("info")))
            QFile::remove(info.filePath(was.fileName() + QStringLiteral(".trashinfo")));
    }
    return true;
}
} // namespace DeletedFiles
