#include "files/watchedfile.h"

#include "files/contenthash.h"

#include <algorithm>
#include <optional>
#include <QAbstractItemModel>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QTimer>

namespace {
// A few steps of another program's save (a temporary file, a rename, a second write) make one
// signal, sent once the folder has been quiet this long.
constexpr int kQuietMs = 150;

// Hands every byte on to the save's own file, hashing it on the way.
class HashingWriter : public QIODevice {
public:
    HashingWriter(QIODevice& target, ContentHash& hash) : m_target(target), m_hash(hash) {
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override {
        const qint64 written = m_target.write(data, size);
        if (written > 0)
            m_hash.add(QByteArrayView(data, written));
        if (written != size)
            setErrorString(m_target.errorString());
        return written;
    }

private:
    QIODevice& m_target;
    ContentHash& m_hash;
};
// Saves atomically through `write`; on success, the file as it now is, with the hash of the
// bytes written. Should another program already have written over it, its bytes are not the ones
// hashed, and the next look finds that out.
std::optional<FileStamp> saveHashed(const QString& path,
                                    const std::function<bool(QIODevice&)>& write, QString* error,
                                    const std::function<bool(QString*)>& beforeCommit) {
    ContentHash hash;
    const bool saved = FileIO::saveAtomically(
        path,
        [&write, &hash](QIODevice& out) {
            HashingWriter hashing(out, hash);
            return write(hashing);
        },
        error, beforeCommit);
    if (!saved)
        return std::nullopt;
    FileStamp stamp = FileStamp::of(path);
    stamp.setHash(hash.result());
    stamp.unsettle();
    return stamp;
}
} // namespace

WatchedFile::WatchedFile(QObject* parent) : QObject(parent), m_pause(new QTimer(this)) {
    m_pause->setSingleShot(true);
    m_pause->setInterval(kQuietMs);
    connect(m_pause, &QTimer::timeout, this, &WatchedFile::quietAgain);
}

void WatchedFile::edited() {
    m_ownChange = true;
    ++m_edits;
}

void WatchedFile::seen(const QString& path, const FileIO::ReadResult& read) {
    m_path = path;
    m_remembered = read.status != FileIO::ReadStatus::Failed;
    m_seen = FileStamp();
    if (read.status == FileIO::ReadStatus::Ok) {
        m_seen = read.stamp;
        // A file read piece by piece comes with the hash of its bytes.
        if (!m_seen.hashKnown())
            m_seen.setHash(ContentHash::of(read.bytes));
    }
    m_ownChange = false;
    watch();
}

void WatchedFile::forget() {
    m_path.clear();
    m_remembered = false;
    m_seen = FileStamp();
    m_ownChange = false;
    m_pause->stop();
    watch();
}

WatchedFile::Disk WatchedFile::disk() {
    return diskState(m_path, m_seen, m_remembered);
}

WatchedFile::Disk WatchedFile::diskState(const QString& path, FileStamp& seen, bool remembered) {
    if (!remembered || path.isEmpty())
        return Disk::AsSeen;
    const FileStamp now = FileStamp::of(path);
    if (!seen.exists())
        return now.exists() ? Disk::Changed : Disk::AsSeen;
    if (!now.exists())
        return Disk::Vanished;
    if (now.sameStat(seen) && seen.settled())
        return Disk::AsSeen;
    // Times that moved with the same size (a touch, the same bytes copied over), or times that
    // cannot tell because the last change was a moment ago: the bytes decide.
    if (now.size() != seen.size() || !seen.hashKnown() || !sameBytes(path, seen, now))
        return Disk::Changed;
    const quint64 hash = seen.hash();
    seen = now;
    seen.setHash(hash);
    return Disk::AsSeen;
}

bool WatchedFile::sameBytes(const QString& path, const FileStamp& seen, const FileStamp& now) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // The file opened must be the one just looked at, not one that took its name since.
    if (!FileStamp::of(file).sameStat(now))
        return false;
    // Read in pieces into one buffer: no copy of the whole file in memory, and faster than
    // mapping a file that was written a moment ago.
    constexpr qint64 kPiece = 1 << 20;
    QByteArray piece(qsizetype(std::min(now.size(), kPiece)), Qt::Uninitialized);
    ContentHash hash;
    for (;;) {
        const qint64 got = file.read(piece.data(), piece.size());
        if (got < 0)
            return false;
        if (got == 0)
            break;
        hash.add(QByteArrayView(piece.constData(), got));
    }
    return hash.result() == seen.hash();
}

WatchedFile::Save WatchedFile::save(const QString& path,
                                    const std::function<bool(QIODevice&)>& write, QString* error) {
    return finishSave(prepareSave(path).run(write), error);
}

WatchedFile::SaveTask WatchedFile::prepareSave(const QString& path) {
    if (path != m_path) {
        m_path = path;
        m_remembered = false;
    }
    return SaveTask{m_path, m_seen, m_remembered, m_edits};
}

WatchedFile::SaveOutcome
WatchedFile::SaveTask::run(const std::function<bool(QIODevice&)>& write) const {
    SaveOutcome outcome;
    outcome.editsSaved = edits;
    FileStamp before = seen;
    Disk found = Disk::AsSeen;
    const std::optional<FileStamp> saved =
        saveHashed(path, write, &outcome.error, [this, &before, &found](QString*) {
            found = diskState(path, before, remembered);
            return found != Disk::Changed;
        });
    if (found == Disk::Changed) {
        outcome.result = Save::Changed;
        return outcome;
    }
    if (!saved)
        return outcome;
    outcome.stamp = *saved;
    outcome.result = found == Disk::Vanished ? Save::WrittenAgain : Save::Saved;
    return outcome;
}

WatchedFile::Save WatchedFile::finishSave(const SaveOutcome& outcome, QString* error) {
    if (outcome.result == Save::Saved || outcome.result == Save::WrittenAgain) {
        m_seen = outcome.stamp;
        m_remembered = true;
        // What the window changed while the bytes were written is not in the file yet.
        m_ownChange = m_edits != outcome.editsSaved;
        watch();
    } else if (error) {
        *error = outcome.error;
    }
    return outcome.result;
}

bool WatchedFile::saveKeepingOther(const std::function<bool(QIODevice&)>& write,
                                   const QString& otherPath, QString* error) {
    return commitSaved(write, m_path, error, [this, &otherPath](QString* why) {
        QFile current(m_path);
        if (!current.exists() || current.rename(otherPath))
            return true;
        if (why)
            *why = tr("the other version could not be moved to \"%1\" (%2)")
                       .arg(otherPath, current.errorString());
        return false;
    });
}

bool WatchedFile::commitSaved(const std::function<bool(QIODevice&)>& write, const QString& path,
                              QString* error, const std::function<bool(QString*)>& beforeCommit) {
    const std::optional<FileStamp> saved = saveHashed(path, write, error, beforeCommit);
    if (!saved)
        return false;
    m_seen = *saved;
    m_remembered = true;
    m_ownChange = false;
    watch();
    return true;
}

void WatchedFile::watch() {
    if (!m_watcher) {
        if (m_path.isEmpty())
            return;
        m_watcher = new QFileSystemWatcher(this);
        connect(m_watcher, &QFileSystemWatcher::fileChanged, this, &WatchedFile::fileSystemChanged);
        connect(m_watcher, &QFileSystemWatcher::directoryChanged, this,
                &WatchedFile::fileSystemChanged);
    }
    // The file is watched anew each time: after an atomic replace the name is another file.
    const QStringList files = m_watcher->files();
    if (!files.isEmpty())
        m_watcher->removePaths(files);
    const QString folder = m_path.isEmpty() ? QString() : QFileInfo(m_path).absolutePath();
    const QStringList folders = m_watcher->directories();
    for (const QString& watched : folders) {
        if (watched != folder)
            m_watcher->removePath(watched);
    }
    if (m_path.isEmpty())
        return;
    if (!folders.contains(folder) && QFileInfo(folder).isDir())
        m_watcher->addPath(folder);
    if (QFileInfo(m_path).isFile())
        m_watcher->addPath(m_path);
}

bool WatchedFile::settling() const {
    return m_pause->isActive();
}

void WatchedFile::fileSystemChanged() {
    m_pause->start();
}

void WatchedFile::quietAgain() {
    watch();
    emit touched();
}
