#pragma once

#include <QString>
#include <QtGlobal>

class QFile;

// What a file looked like at one moment: whether it existed, its size, its times and its
// identity on the disk (an atomic replace gives the name a new one), and the hash of its bytes
// when the program had them in hand. A stat alone then tells whether the file has changed since,
// except in the moment right after a change, when a second change can leave every time as it was.
class FileStamp {
public:
    // The file as the file system describes it now; a stamp that does not exist when it cannot
    // be found.
    static FileStamp of(const QString& path);
    // The open file itself, which stays the same file even when another one takes its name.
    static FileStamp of(const QFile& file);

    bool exists() const { return m_exists; }
    qint64 size() const { return m_size; }

    // Same file, same size, same times.
    bool sameStat(const FileStamp& other) const;
    // The same file on the disk, under whatever name (a hard link).
    bool sameFile(const FileStamp& other) const;

    bool hashKnown() const { return m_hashKnown; }
    quint64 hash() const { return m_hash; }
    void setHash(quint64 hash);

    // Whether a change of the file after this stamp was taken is sure to show in its times. Not
    // so when the stamp was taken within the resolution of the file system's clock after the
    // last change: the bytes must then be compared.
    bool settled() const { return m_settled; }
    void unsettle() { m_settled = false; }
    // Settles the stamp when enough time has passed since the file's last change.
    void settleIfOld();

private:
    static FileStamp found(qint64 size, quint64 device, quint64 inode, qint64 modifiedNs,
                           qint64 changedNs);

    bool m_exists = false;
    qint64 m_size = 0;
    quint64 m_device = 0;
    quint64 m_inode = 0;
    qint64 m_modifiedNs = 0; // last change of the bytes
    qint64 m_changedNs = 0;  // last change of the bytes, the name or the rights
    quint64 m_hash = 0;
    bool m_hashKnown = false;
    bool m_settled = false;
};
