#pragma once

#include "files/fileio.h"
#include "files/filestamp.h"

#include <functional>
#include <QObject>
#include <QString>

class QFileSystemWatcher;
class QTimer;

// One data file as a window last read or saved it, so that whatever another program does to it
// meanwhile (a text editor, a script that appends rows, a sync tool) is noticed and never
// overwritten unasked. It remembers what it saw, tells whether the window's list has changed
// since, watches the file and its folder while the window shows it, and saves only over a file
// that is still as it was seen.
class WatchedFile : public QObject {
    Q_OBJECT
public:
    explicit WatchedFile(QObject* parent = nullptr);

    // A change of the window's own to its list (a row added, changed, removed, moved or sorted):
    // the file no longer holds the list until it is next read or saved.
    void edited();

    // Starts over with the file as just read (or found missing) into the list, and watches it.
    // A read that failed leaves nothing remembered.
    void seen(const QString& path, const FileIO::ReadResult& read);
    // Remembers nothing and watches nothing (no file is shown).
    void forget();
    QString path() const { return m_path; }

    bool holdsOwnChange() const { return m_ownChange; }
    // Whether a change on the disk was heard and the pause that gathers it into one touched()
    // has not ended yet.
    bool settling() const;

    enum class Disk {
        AsSeen,  // the same bytes as when last read or saved (or still missing)
        Changed, // other bytes, or a file where there was none
        Vanished // gone since it was read or saved
    };
    // Looks at the file now: a stat, and the bytes only when the stat cannot tell.
    Disk disk();

    enum class Save {
        Saved,
        WrittenAgain, // saved where the file had vanished
        Changed,      // the file changed since it was seen: nothing was written
        Failed
    };
    // Saves the list's bytes to `path` unless another program has changed the file since it was
    // seen (checked once the new bytes are written, right before they replace the file). A path
    // other than the remembered one is saved without a check and remembered from then on.
    Save save(const QString& path, const std::function<bool(QIODevice&)>& write, QString* error);
    // The same save in three steps, so that the writing can run on another thread while the
    // window goes on: prepareSave() takes what the save needs (on the window's thread),
    // SaveTask::run() writes and checks (on any thread, touching nothing of this object), and
    // finishSave() takes the outcome in (on the window's thread again). Changes the window made
    // while the save ran stay the window's own.
    struct SaveOutcome {
        Save result = Save::Failed;
        FileStamp stamp; // the file as saved, when it was
        QString error;
        quint64 editsSaved = 0;
    };
    struct SaveTask {
        QString path;
        FileStamp seen;
        bool remembered = false;
        quint64 edits = 0;
        SaveOutcome run(const std::function<bool(QIODevice&)>& write) const;
    };
    SaveTask prepareSave(const QString& path);
    Save finishSave(const SaveOutcome& outcome, QString* error);

    // Keep both: moves the file as it now is to `otherPath`, and saves the list's bytes in its
    // place; nothing is moved when the new bytes cannot be written.
    bool saveKeepingOther(const std::function<bool(QIODevice&)>& write, const QString& otherPath,
                          QString* error);

signals:
    // The file or its folder changed on the disk (a moment after, so that one save by another
    // program, in several steps, makes one signal). Nothing is checked yet: see disk().
    void touched();

private:
    bool commitSaved(const std::function<bool(QIODevice&)>& write, const QString& path,
                     QString* error, const std::function<bool(QString*)>& beforeCommit);
    static Disk diskState(const QString& path, FileStamp& seen, bool remembered);
    static bool sameBytes(const QString& path, const FileStamp& seen, const FileStamp& now);
    void watch();
    void fileSystemChanged();
    void quietAgain();

    QString m_path;
    FileStamp m_seen;
    bool m_remembered = false;
    bool m_ownChange = false;
    quint64 m_edits = 0; // counts the window's own changes
    QFileSystemWatcher* m_watcher = nullptr;
    QTimer* m_pause;
};
