#include "files/fileio.h"

#include <QFile>
#include <QSaveFile>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace FileIO {

ReadResult readFile(const QString& path) {
    ReadResult result;
    QFile file(path);
    if (!file.exists()) {
        result.status = ReadStatus::Missing;
        return result;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        result.status = ReadStatus::Failed;
        result.error = file.errorString();
        return result;
    }
    // A file that changes while it is read cannot be trusted to be what was read.
    const FileStamp before = FileStamp::of(file);
    // Read in one go into a buffer of the right size; the table keeps these very bytes.
    const qint64 size = file.size();
    if (size > 0 && !file.isSequential()) {
        result.bytes.resize(size);
        qint64 done = 0;
        while (done < size) {
            const qint64 got = file.read(result.bytes.data() + done, size - done);
            if (got < 0) {
                result.status = ReadStatus::Failed;
                result.error = file.errorString();
                result.bytes.clear();
                return result;
            }
            if (got == 0)
                break;
            done += got;
        }
        result.bytes.truncate(done);
        // A file that grew while we read: take the rest as well.
        if (!file.atEnd())
            result.bytes += file.readAll();
    } else {
        result.bytes = file.readAll();
    }
    if (file.error() != QFileDevice::NoError) {
        result.status = ReadStatus::Failed;
        result.error = file.errorString();
        result.bytes.clear();
        return result;
    }
    result.status = ReadStatus::Ok;
    result.stamp = FileStamp::of(file);
    if (!result.stamp.sameStat(before))
        result.stamp.unsettle();
    return result;
}

bool saveAtomically(const QString& path, const std::function<bool(QIODevice&)>& write,
                    QString* error, const std::function<bool(QString* error)>& beforeCommit) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    // flush() hands the last buffered bytes to the disk: a full disk shows there, and
    // QSaveFile::commit() does not report it.
    if (!write(file) || !file.flush() || file.error() != QFileDevice::NoError) {
        if (error)
            *error = file.errorString();
        file.cancelWriting();
        file.commit(); // discards the temporary file
        return false;
    }
#ifdef Q_OS_UNIX
    // On the disk first, so that the check below runs right before the rename and nothing can
    // slip in between while the sync waits.
    if (beforeCommit)
        ::fsync(file.handle());
#endif
    if (beforeCommit && !beforeCommit(error)) {
        file.cancelWriting();
        file.commit();
        return false;
    }
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}
} // namespace FileIO
