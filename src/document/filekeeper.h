#pragma once

#include "files/fileio.h"
#include "files/watchedfile.h"
#include "merge/rowbase.h"

#include <functional>
#include <memory>
#include <QFuture>
#include <QFutureWatcher>
#include <QObject>
#include <QString>

class DocumentUser;
class QTimer;
class TableModel;

// What a document does about the file its rows are saved to when another program changes it
// too. While the rows hold no change of their own, a change on the disk is shown at once: the
// rows are read again (the user keeps the selection and scroll position where they still make
// sense). When both changed, the save merges the two row by row against the rows last read or
// saved (the base, kept as hashes) and saves the merge; a row changed differently on both sides
// is kept in both versions, and the other program's whole version goes to the folder
// "Conflicts" as well. Only a file that cannot be merged (unreadable, or not rows of this
// format) makes the save point ask which version to keep; nothing is ever lost, the version that
// gives way goes to "Conflicts".
//
// Every change of the rows goes to the file at once: a moment after the change the save runs in
// the background (setSaveSoon), writing a copy of the rows on another thread, so that even a
// table of a million rows never holds the window up. Changes that come quickly one after another
// make one save. A save point (save()) first waits for the save in flight, then writes what is
// left. Questions and messages go through the DocumentUser; no widget is touched here.
class FileKeeper : public QObject {
    Q_OBJECT
public:
    // `user` (may be null: nobody to ask) answers the questions; `model` holds the rows.
    FileKeeper(TableModel* model, DocumentUser* user, QObject* parent = nullptr);

    void setUser(DocumentUser* user) { m_user = user; }

    // The file as just read into the rows (or found missing).
    void seen(const QString& path, const FileIO::ReadResult& read);
    // No file is shown.
    void forget();
    QString path() const;

    enum class Result {
        Saved,      // the file holds the rows (written now, or the rows were the file already)
        UsedOther,  // the user chose the other program's version: the rows are that version now
        Cancelled,  // the user chose not to save now
        Failed,     // nothing could be saved; `error` says why
        Unreadable, // the file could not be read and is left as it is (the owner says so)
        NotRows     // a copy to merge holds no rows of this format; it is left as it is
    };
    // A save point: writes the rows to `path`, asking first when another program has changed the
    // file since it was read or saved and the rows have changed as well. `what` names the rows
    // in messages ("the rows of Doctors").
    Result save(const QString& path, const QString& what, QString* error);

    // Merges the rows of `copyPath`, a copy of the file that a sync tool left beside it, into
    // the rows and the file, and then moves the copy to the folder "Conflicts". The copy's base
    // is not known: rows found in both are kept once, every other row of the copy is added.
    // Saved when it is merged; NotRows when the copy holds no rows of this format (it is left
    // where it is); otherwise what the save point before it returned, or Failed.
    Result mergeCopy(const QString& path, const QString& what, const QString& copyPath,
                     QString* error);

    // Looks at the file now, as when the watcher hears of a change: for folders whose changes
    // are not told (a network share), each time the window becomes active.
    void lookAtFile() { touched(); }
    // Makes the merge base now when it is still being made from a copy of the rows, so that the
    // copy lets go of them: rows sorted next are then sorted where they are, not into new memory.
    void settleBase() { base(); }

    // What runs a moment after each change of the rows: the owner's save, which calls
    // saveInBackground() when the rows may be written.
    void setSaveSoon(std::function<void()> saveSoon);
    // How the owner tells the user that a background save failed.
    void setFailureReport(std::function<void(const QString& path, const QString& error)> report);
    // Writes the rows to `path` on another thread, unless they hold no change of their own.
    // A save already in flight is not interrupted: another follows it.
    void saveInBackground(const QString& path, const QString& what);
    // Whether the file does not hold the rows yet (a change not saved, or a save in flight).
    bool holdsUnsavedChange() const;
    // Whether a background save is being written.
    bool savingInBackground() const { return m_inFlight; }
    // Waits for the background save in flight, if any, and takes its outcome in.
    void finishBackgroundSave();

signals:
    // A background save has ended (saved or not).
    void backgroundSaveEnded();
    // The rows have been read again from the file, as another program left it.
    void readAgain();
    // Something changed in the file's folder (a moment after, once it is quiet again).
    void folderChanged();

private:
    void rowsEdited(bool valuesKept);
    void backgroundSaveDone();
    // Takes the outcome of the finished background save in; `report` tells the user what went
    // wrong (otherwise the save point that waited for it does).
    void takeBackgroundOutcome(bool report);
    // Another program changed the file, and the rows were changed here: asks which to keep.
    Result settleChange(const QString& path, const QString& what, QString* error);
    enum class Merge { Merged, NotRows, ChangedAgain, Failed };
    // Merges the rows with `theirs` (the file as just read), saves the merge over it and shows it.
    Merge mergeWith(const QString& path, const QString& what, const FileIO::ReadResult& theirs,
                    QString* error);
    // Saves `bytes`, the merge, over the file as it was seen, and shows them when `shown` is
    // false (the rows do not hold them yet).
    bool saveMerged(const QString& path, const QByteArray& bytes, bool shown, QString* error);
    // Remembers `rows` as what the file holds, as hashes made on another thread.
    void keepBase(const TextRows& rows);
    void keepBase(std::shared_ptr<const TextRows> rows);
    // Remembers `hashes`, made already, as what the file holds.
    void keepHashedBase(std::shared_ptr<const RowBase> hashes);
    // After a save of the rows shown: they are the base, which is kept as it is when they are
    // the same rows in another order.
    void keepSavedBase();
    // Remembers that nothing is known of what the file holds.
    void forgetBase();
    void startHashing();
    void hashingDone();
    std::shared_ptr<const RowBase> base();
    void tellWrittenAgain(const QString& path, const QString& what);
    std::function<bool(QIODevice&)> writer() const;
    void touched();
    bool reload(QString* error);
    bool busy() const;
    QString setAsidePath(const QString& path, QString* error) const;

    TableModel* m_model;
    DocumentUser* m_user;
    WatchedFile* m_file;
    QTimer* m_later; // looks again once the user is no longer busy
    QTimer* m_soon;  // gathers quick changes into one save
    std::function<void()> m_saveSoon;
    std::function<void(const QString&, const QString&)> m_reportFailure;
    QFutureWatcher<WatchedFile::SaveOutcome>* m_writing;
    QString m_writingWhat;
    // The hashes of the rows the background save writes, made on its thread once they are
    // written: no copy of the rows outlives the save, so the window's next change never has to
    // copy the table's text.
    std::shared_ptr<std::shared_ptr<const RowBase>> m_writtenBase;
    // The rows as last read or saved: their hashes, and rows still to be hashed. One set of rows
    // is hashed at a time, once the saves have paused; of the rows that wait meanwhile only the
    // newest are kept, and a merge that needs them before hashes them at once.
    std::shared_ptr<const RowBase> m_base;
    std::shared_ptr<const TextRows> m_baseRows;
    QFutureWatcher<std::shared_ptr<const RowBase>>* m_hashing;
    QTimer* m_hashLater;        // hashes once the saves have paused
    bool m_hashingTaken = true; // the result of the hashing has been taken in, or is not wanted
    bool m_inFlight = false;    // a background save runs, or has ended and is not taken in yet
    bool m_saveAgain = false;   // a change came while a background save was running
    // The rows may hold other values than the base was made of (a sort or a move changes none).
    bool m_valuesChanged = true;
};
