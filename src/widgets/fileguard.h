#pragma once

#include "platform/fileio.h"
#include "platform/watchedfile.h"

#include <QFutureWatcher>
#include <QObject>
#include <QString>
#include <functional>

class ListBox;
class QTimer;
class QWidget;
class TableModel;

// What both main windows do about the file their list is saved to when another program changes
// it too. While the window holds no change of its own, a change on the disk is shown at once:
// the list is read again and keeps its selection and scroll position where they still make
// sense, and the entry fields keep what they hold. When both changed, a save point asks which
// version to keep; nothing is ever lost, the version that gives way goes to the folder
// "Conflicts".
//
// Every change the window makes to its list goes to the file at once: a moment after the change
// the window's own save runs in the background (setSaveSoon), writing a copy of the rows on
// another thread, so that even a table of a million rows never holds the window up. Changes that
// come quickly one after another make one save. A save point (save()) first waits for the save
// in flight, then writes what is left.
class FileGuard : public QObject {
    Q_OBJECT
public:
    // `window` asks the questions; `list` shows the file's rows.
    FileGuard(QWidget* window, ListBox* list);

    // The file as the window has just read it into the list (or found it missing).
    void seen(const QString& path, const FileIO::ReadResult& read);
    // The window shows no file.
    void forget();
    QString path() const;

    enum class Result {
        Saved,     // the file holds the list (written now, or the list was the file already)
        UsedOther, // the user chose the other program's version: the list shows it now
        Cancelled, // the user chose not to save now
        Failed     // nothing could be saved; `error` says why
    };
    // A save point: writes the list to `path`, asking first when another program has changed the
    // file since the window read or saved it and the window has changed its list as well. `what`
    // names the list in messages ("the rows of Doctors").
    Result save(const QString& path, const QString& what, QString* error);

    // What runs a moment after each change of the window's own: the window's save, which calls
    // saveInBackground() when the list may be written.
    void setSaveSoon(std::function<void()> saveSoon);
    // How the window tells the user that a background save failed.
    void setFailureReport(std::function<void(const QString& path, const QString& error)> report);
    // Whether nobody is there to answer (the program is closing unattended): both versions of a
    // file changed on both sides are then kept without a question.
    void setNobodyToAsk(std::function<bool()> nobodyToAsk) { m_nobodyToAsk = std::move(nobodyToAsk); }
    // Writes the list to `path` on another thread, unless it holds no change of the window's own.
    // A save already in flight is not interrupted: another follows it.
    void saveInBackground(const QString& path, const QString& what);
    // Whether the file does not hold the list yet (a change not saved, or a save in flight).
    bool holdsUnsavedChange() const;
    // Whether a background save is being written.
    bool savingInBackground() const { return m_inFlight; }
    // Waits for the background save in flight, if any, and takes its outcome in.
    void finishBackgroundSave();

signals:
    // A background save has ended (saved or not).
    void backgroundSaveEnded();

private:
    void listEdited();
    void backgroundSaveDone();
    // Takes the outcome of the finished background save in; `report` tells the user what went
    // wrong (otherwise the save point that waited for it does).
    void takeBackgroundOutcome(bool report);
    // Another program changed the file, and the window its list: asks which version to keep.
    Result settleChange(const QString& path, const QString& what, QString* error);
    void tellWrittenAgain(const QString& path, const QString& what);
    std::function<bool(QIODevice&)> writer() const;
    void touched();
    bool reload(QString* error);
    bool busy() const;
    QString setAsidePath(const QString& path, QString* error) const;

    QWidget* m_window;
    ListBox* m_list;
    TableModel* m_model;
    WatchedFile* m_file;
    QTimer* m_later; // looks again once the window is no longer busy
    QTimer* m_soon;  // gathers quick changes into one save
    std::function<void()> m_saveSoon;
    std::function<void(const QString&, const QString&)> m_reportFailure;
    std::function<bool()> m_nobodyToAsk;
    QFutureWatcher<WatchedFile::SaveOutcome>* m_writing;
    QString m_writingWhat;
    bool m_inFlight = false;  // a background save runs, or has ended and is not taken in yet
    bool m_saveAgain = false; // a change came while a background save was running
};
