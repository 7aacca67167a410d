#pragma once

#include <QString>

// A deleted topic's rows file is kept, so that undoing the delete can bring it back: in the
// desktop's trash, or where there is none in the folder "Deleted" of the data folder.
namespace DeletedFiles {
struct Kept {
    QString path;         // where the file is now; empty when there was no file to keep
    bool inTrash = false; // in the desktop's trash rather than the "Deleted" folder
};

// Moves the file at `path` out of the data folder. When it can go neither to the trash nor to
// the "Deleted" folder it is removed, as a deleted topic's file must not stay behind.
Kept keep(const QString& path);

// Moves a kept file back to `path`, which must not exist. False, with the reason, when that
// cannot be done; the kept file is then where it was.
bool bringBack(const Kept& kept, const QString& path, QString* error);
} // namespace DeletedFiles
