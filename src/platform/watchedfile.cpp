#include "platform/watchedfile.h"

#include "platform/contenthash.h"

#include <algorithm>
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
} // namespace

WatchedFile::WatchedFile(QObject* parent) : QObject(parent), m_pause(new QTimer(this)) {
    m_pause->setSingleShot(true);
    m_pause->setInterval(kQuietMs);
    connect(m_pause, &QTimer::timeout, this, &WatchedFile::quietAgain);
}

void WatchedFile::followEdits(const QAbstractItemModel* list) {
    const auto edited = [this] { m_ownChange = true; };
    connect(list, &QAbstractItemModel::rowsInserted, this, edited);
    connect(list, &QAbstractItemModel::rowsRemoved, this, edited);
    connect(list, &QAbstractItemModel::rowsMoved, this, edited);
    connect(list, &QAbstractItemModel::dataChanged, this, edited);
    connect(list, &QAbstractItemModel::layoutChanged, this, edited);
    connect(list, &QAbstractItemModel::modelReset, this, edited);
}

void WatchedFile::seen(const QString& path, const FileIO::ReadResult& read) {
    m_path = path;
    m_remembered = read.status != FileIO::ReadStatus::Failed;
    m_seen = FileStamp();
    if (read.status == FileIO::ReadStatus::Ok) {
        m_seen = read.stamp;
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
    if (!m_remembered || m_path.isEmpty())
        return Disk::AsSeen;
    const FileStamp now = FileStamp::of(m_path);
    if (!m_seen.exists())
        return now.exists() ? Disk::Changed : Disk::AsSeen;
    if (!now.exists())
        return Disk::Vanished;
    if (now.sameStat(m_seen) && m_seen.settled())
        return Disk::AsSeen;
    // Times that moved with the same size (a touch, the same bytes copied over), or times that
    // cannot tell because the last change was a moment ago: the bytes decide.
    if (now.size() != m_seen.size() || !m_seen.hashKnown() || !sameBytes(now))
        return Disk::Changed;
    const quint64 hash = m_seen.hash();
    m_seen = now;
    m_seen.setHash(hash);
    return Disk::AsSeen;
}

bool WatchedFile::sameBytes(const FileStamp& now) {
    QFile file(m_path);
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
    return hash.result() == m_seen.hash();
}

WatchedFile::Save WatchedFile::save(const QString& path,
                                    const std::function<bool(QIODevice&)>& write, QString* error) {
    if (path != m_path) {
        m_path = path;
        m_remembered = false;
    }
    Disk found = Disk::AsSeen;
    const bool saved = commitSaved(write, path, error, [this, &found](QString*) {
        found = disk();
        return found != Disk::Changed;
    });
    if (found == Disk::Changed)
        return Save::Changed;
    if (!saved)
        return Save::Failed;
    return found == Disk::Vanished ? Save::WrittenAgain : Save::Saved;
}

bool WatchedFile::saveKeepingOther(const std::function<bool(QIODevice&)>& write,
                                   const QString& otherPath, QString* error) {
    return commitSaved(write, m_path, error, [this, &otherPath](QString* why) {
        QFile current(m_path);
        if (!current.exists() || current.rename(otherPath))
            return true;
        if (why)
            *why = QStringLiteral("the other version could not be moved to \"%1\" (%2)")
                       .arg(otherPath, current.errorString());
        return false;
    });
}

bool WatchedFile::commitSaved(const std::function<bool(QIODevice&)>& write, const QString& path,
                              QString* error, const std::function<bool(QString*)>& beforeCommit) {
    ContentHash hash;
    const bool saved = FileIO::saveAtomically(
        path,
        [&write, &hash](QIODevice& out) {
            HashingWriter hashing(out, hash);
            return write(hashing);
        },
        error, beforeCommit);
    if (!saved)
        return false;
    // What is at the path now; should another program already have written over it, its bytes
    // are not the ones hashed, and the next look finds that out.
    m_seen = FileStamp::of(path);
    m_seen.setHash(hash.result());
    m_seen.unsettle();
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

void WatchedFile::fileSystemChanged() {
    m_pause->start();
}

void WatchedFile::quietAgain() {
    watch();
    emit touched();
}
