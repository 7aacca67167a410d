#pragma once

#include <QString>
#include <QStringList>

// The copies that sync tools leave beside a file that was changed in two places at once:
// "Doctors.sync-conflict-20261213-101010-ABCDEFG.txt", "Doctors (conflicted copy 2026-12-13).txt",
// "Doctors (Jane's conflicted copy 2026-12-13).txt", and any "Doctors.<anything>conflict
// <anything>.txt", letter case ignored. Such a copy is never a file of its own: its rows are
// offered for a merge into the file it is a copy of.
namespace ConflictCopies {
// Whether `fileName` is named as a conflict copy of `originalFileName` (both without folders).
bool isCopyOf(const QString& fileName, const QString& originalFileName);
// Whether `fileName` is named as one of the well-known forms of a conflict copy of any file
// (" (… conflicted copy …)", ".sync-conflict-…"), which no topic's own rows file may take.
bool isCopy(const QString& fileName);
// The conflict copies of the file `path` in its folder, as paths, in the order of their names.
QStringList copiesOf(const QString& path);
} // namespace ConflictCopies
