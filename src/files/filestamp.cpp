/*
 * Turns one look at a file into a FileStamp and compares stamps. On Unix, stat() or fstat() gives
 * nanosecond times, the device and the inode; elsewhere QFileInfo gives millisecond times scaled
 * to nanoseconds and leaves device and inode at zero. Every stamp of an existing file passes
 * through found(), which marks it existing and settles it when its last change is old enough.
 */
#include "files/filestamp.h"

#include <algorithm>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {
// The coarsest clock a file system keeps times with (FAT counts in two seconds); finer clocks
// are covered by it as well.
constexpr qint64 kClockResolutionNs = 2'000'000'000;

qint64 nowNs() {
    return QDateTime::currentMSecsSinceEpoch() * 1'000'000;
}

#ifdef Q_OS_UNIX
// Example: tv_sec 5 and tv_nsec 250 give 5'000'000'250.
qint64 nanoseconds(const struct timespec& t) {
    return qint64(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}
#endif
} // namespace

FileStamp FileStamp::found(qint64 size, quint64 device, quint64 inode, qint64 modifiedNs,
                           qint64 changedNs) {
    FileStamp stamp;
    stamp.m_exists = true;
    stamp.m_size = size;
    stamp.m_device = device;
    stamp.m_inode = inode;
    stamp.m_modifiedNs = modifiedNs;
    stamp.m_changedNs = changedNs;
    stamp.settleIfOld();
    return stamp;
}

FileStamp FileStamp::of(const QString& path) {
#ifdef Q_OS_UNIX
    struct stat st = {};
    // A failed stat and a directory or other non-regular file both give a missing stamp.
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return {};
    return found(qint64(st.st_size), quint64(st.st_dev), quint64(st.st_ino),
                 nanoseconds(st.st_mtim), nanoseconds(st.st_ctim));
#else
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        return {};
    return found(info.size(), 0, 0, info.lastModified().toMSecsSinceEpoch() * 1'000'000,
                 info.metadataChangeTime().toMSecsSinceEpoch() * 1'000'000);
#endif
}

FileStamp FileStamp::of(const QFile& file) {
#ifdef Q_OS_UNIX
    struct stat st = {};
    // A file that is not open has no handle and gives a missing stamp.
    if (file.handle() < 0 || ::fstat(file.handle(), &st) != 0)
        return {};
    return found(qint64(st.st_size), quint64(st.st_dev), quint64(st.st_ino),
                 nanoseconds(st.st_mtim), nanoseconds(st.st_ctim));
#else
    return of(file.fileName());
#endif
}

bool FileStamp::sameStat(const FileStamp& other) const {
    if (m_exists != other.m_exists)
        return false;
    // Two missing stamps are equal whatever else they hold; the hash is not compared.
    return !m_exists ||
           (m_size == other.m_size && m_device == other.m_device && m_inode == other.m_inode &&
            m_modifiedNs == other.m_modifiedNs && m_changedNs == other.m_changedNs);
}

bool FileStamp::sameFile(const FileStamp& other) const {
    // A zero inode, which every non-Unix stamp has, never matches, so callers must compare bytes
    // instead.
    return m_exists && other.m_exists && m_inode != 0 && m_device == other.m_device &&
           m_inode == other.m_inode;
}

void FileStamp::setHash(quint64 hash) {
    m_hash = hash;
    m_hashKnown = true;
}

void FileStamp::settleIfOld() {
    // A clock that runs behind the file's times (a file server's, say) leaves the stamp unsettled.
    const qint64 lastChange = std::max(m_modifiedNs, m_changedNs);
    // Once settled, a stamp stays so until unsettle(). Example: a last change at 10 s seen at 11 s
    // is 1e9 ns old, under 2e9, so the stamp stays unsettled; seen at 12 s, it settles.
    m_settled = m_settled || nowNs() - lastChange >= kClockResolutionNs;
}
