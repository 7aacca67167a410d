#pragma once

#include "files/filestamp.h"

#include <functional>
#include <QByteArray>
#include <QIODevice>
#include <QString>

// Whole-file reads and atomic whole-file writes for the data files.
namespace FileIO {
enum class ReadStatus { Ok, Missing, Failed };

struct ReadResult {
    ReadStatus status = ReadStatus::Missing;
    QByteArray bytes;
    QString error;   // why it failed, for the user
    FileStamp stamp; // the file that was read, as it was when the reading ended (with the hash
                     // of its bytes when they were read piece by piece and are not kept here)
};

ReadResult readFile(const QString& path);

// Writes the file through a temporary file that replaces the old one only when it is complete,
// so a crash, a kill or a full disk never leaves a half-written file. `write` returns false when
// a write of its own failed. On failure the old file is untouched and `error` says why.
// `beforeCommit`, when given, runs once the new bytes are all written, right before they take the
// file's name; when it returns false nothing is replaced.
bool saveAtomically(const QString& path, const std::function<bool(QIODevice&)>& write,
                    QString* error = nullptr,
                    const std::function<bool(QString* error)>& beforeCommit = {});
} // namespace FileIO
