/*
 * Carries out the file steps of a topic rename and clears what a rename cut short left behind.
 * addName gives the rows a second name, by hard link where the file system allows it and otherwise
 * by a copy; dropName removes a name; removeLeftovers sets each stray .txt file of the data folder
 * against the topics' rows files of the same size and deletes it when it is the same file or holds
 * the same bytes.
 */
#include "files/rowsfilerename.h"

#include "files/datafolder.h"
#include "files/fileio.h"
#include "files/filestamp.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <unistd.h>
#endif

namespace RowsFileRename {
namespace {
// A file that is missing or cannot be read counts as different, so doubt never leads to a removal.
bool sameBytes(const QString& a, const QString& b) {
    const FileIO::ReadResult first = FileIO::readFile(a);
    const FileIO::ReadResult second = FileIO::readFile(b);
    return first.status == FileIO::ReadStatus::Ok && second.status == FileIO::ReadStatus::Ok &&
           first.bytes == second.bytes;
}
} // namespace

bool addName(const QString& oldPath, const QString& newPath, QString* error) {
#ifdef Q_OS_UNIX
    if (::link(QFile::encodeName(oldPath).constData(), QFile::encodeName(newPath).constData()) == 0)
        return true;
    // EEXIST is a real answer; other refusals mean a file system without links.
    if (errno == EEXIST) {
        if (error)
            *error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
#endif
    const FileIO::ReadResult read = FileIO::readFile(oldPath);
    if (read.status != FileIO::ReadStatus::Ok) {
        if (error)
            *error = read.status == FileIO::ReadStatus::Missing
                         ? QCoreApplication::translate("RowsFileRename", "it has gone")
                         : read.error;
        return false;
    }
    // The writer succeeds only when every byte went out; an empty rows file writes zero of zero
    // bytes and succeeds.
    return FileIO::saveAtomically(
        newPath, [&read](QIODevice& out) { return out.write(read.bytes) == read.bytes.size(); },
        error);
}

bool dropName(const QString& path, QString* error) {
    QFile file(path);
    // A name already gone counts as dropped, so the step can run again after a crash without
    // failing.
    if (!file.exists() || file.remove())
        return true;
    if (error)
        *error = file.errorString();
    return false;
}

void removeLeftovers(const QStringList& topicNames) {
    // One look at the folder, however many topics: this runs each time the topics are read.
    const QFileInfoList entries =
        QDir(DataFolder::path())
            .entryInfoList({QStringLiteral("*.txt")}, QDir::Files | QDir::Hidden);
    // A leftover needs a rows file beside it, so fewer than two entries leave nothing to do.
    if (entries.size() < 2)
        return;
    // A topic's rows file is found in any letter case, as DataFolder::rowsFilePath finds it.
    const auto key = [](const QString& fileName) { return fileName.toCaseFolded(); };
    const QSet<QString> programFiles{key(QFileInfo(DataFolder::topicsFilePath()).fileName()),
                                     key(QFileInfo(DataFolder::prefsFilePath()).fileName())};
    QSet<QString> topicFiles;
    for (const QString& name : topicNames)
        topicFiles.insert(key(name + QStringLiteral(".txt")));
    QHash<qint64, QStringList> rowsFilesBySize;
    QFileInfoList strays;
    for (const QFileInfo& entry : entries) {
        const QString name = key(entry.fileName());
        // The topics and preferences files are neither rows files nor strays.
        if (programFiles.contains(name))
            continue;
        if (topicFiles.contains(name))
            rowsFilesBySize[entry.size()].append(entry.filePath());
        else
            strays.append(entry);
    }
    for (const QFileInfo& entry : std::as_const(strays)) {
        // Only rows files of the stray's exact size are compared: an 812-byte stray is read only
        // against 812-byte rows files, and one with no match is never read.
        const auto candidates = rowsFilesBySize.constFind(entry.size());
        if (candidates == rowsFilesBySize.cend())
            continue;
        const FileStamp stray = FileStamp::of(entry.filePath());
        for (const QString& rowsFile : *candidates) {
            // The link check costs a stat; the bytes are read only when it fails, as for copies
            // and for stamps without an inode.
            if (FileStamp::of(rowsFile).sameFile(stray) || sameBytes(rowsFile, entry.filePath())) {
                QFile::remove(entry.filePath());
                break;
            }
        }
    }
}
} // namespace RowsFileRename
