#pragma once

#include <QString>
#include <QStringList>

// A topic's rename carries its rows file to the new name so that a crash at any moment leaves
// the topics file and the rows file agreeing on one name:
//   1. addName():  the rows file gets the new name beside the old one (a hard link, or an
//                  atomically written copy where the file system has no links);
//   2. the topics file is saved with the new name (an atomic replace): this is the moment the
//      rename happens;
//   3. dropName(): the old name goes.
// Killed before 2, the topics file names the old name, whose file is whole; killed after it, it
// names the new one, which holds the same rows. The second name a kill leaves behind holds
// nothing but those same rows, and removeLeftovers() clears it when the topics are next read.
namespace RowsFileRename {
// Makes `newPath` name the rows of `oldPath`; `newPath` must not exist.
bool addName(const QString& oldPath, const QString& newPath, QString* error);
// Removes the name `path` once another name holds the same rows.
bool dropName(const QString& path, QString* error);
// Removes rows files of the data folder that belong to no topic of `topicNames` and hold exactly
// the rows of one that does: what an interrupted rename left. Nothing else is touched.
void removeLeftovers(const QStringList& topicNames);
} // namespace RowsFileRename
