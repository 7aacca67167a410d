#pragma once

#include "document/filekeeper.h"
#include "table/textrows.h"

#include <functional>
#include <memory>
#include <QMultiHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <vector>

class DocumentUser;
class QUndoStack;
class TableLoader;
class TableModel;

// One table of rows and the file it is kept in, without any widget: the rows (a TableModel),
// the file read, watched and saved (a FileKeeper: atomic saves in the background a moment after
// each change, changes by other programs, conflicts), and the history of every change the user
// made, which Edit > Undo and Redo walk (history()).
//
// Every change goes through one of the edit functions below, which push a step on the history;
// undoing or redoing a step changes the rows like any other change, so the file follows. Rows
// are named by their index in all rows (TableModel::rows()), never by their place among the
// rows a find shows. The history is emptied whenever the rows are read from the file again.
//
// The document says nothing to the user itself: it returns what happened (or signals it), and
// the window says it. Questions about a conflict go through the DocumentUser.
class TableDocument : public QObject {
    Q_OBJECT
public:
    // `columns` cells a row (6 for the topics, 5 for a topic's rows); `rowName` names a row in
    // the steps' texts ("Topic": "Add Topic", "Row": "Add Row").
    TableDocument(int columns, const QString& rowName, QObject* parent = nullptr);
    ~TableDocument() override;

    TableModel* model() const { return m_model; }
    // The steps that Undo and Redo walk; each step's text() is what follows "Undo " or "Redo "
    // in the Edit menu.
    QUndoStack* history() const { return m_history; }
    // Who answers the questions about the file (not owned; may be null: nobody is asked).
    void setUser(DocumentUser* user);

    // --- The file
    enum class Read {
        Ok,        // the rows are the file's
        Missing,   // no such file yet: no rows; the first save makes it
        Unreadable // the file is there but could not be read: no rows, and it is left as it is
    };
    // Reads the rows from `path` (the history is emptied). `what` names the rows in questions
    // about the file ("the rows of Doctors"). `error` gets why an unreadable file was not read.
    //
    // A large file is read progressively: load() returns once its first rows are in the model,
    // and the rest follows from the event loop while the user can scroll and select. Every edit
    // below first waits for the rest (a change never works on a part of the table), no save
    // runs meanwhile, and the file is watched for other programs' changes only once it is read.
    // A file that cannot be read past some point leaves no rows and is reported by
    // loadFailed(); it is then kept as it is, like a file that could not be read at all.
    Read load(const QString& path, const QString& what, QString* error = nullptr);
    // Whether the rest of the file is still being read, and how far it is (0 to 100).
    bool isLoading() const;
    int loadPercent() const;
    // Waits until the whole file is read.
    void finishLoading();
    // Shows no file: no rows, no history, nothing watched (a load under way stops).
    void unload();
    QString path() const { return m_path; }
    // The file could not be read when loaded: it is never written over, and saving says so
    // (Result::Unreadable) as soon as there are rows that would be lost.
    bool keepsUnreadableFile() const { return m_unreadable; }

    using Result = FileKeeper::Result;
    // A save point (before another topic, Use, closing, quitting): waits for the background
    // save, then writes what is left, asking first when another program changed the file too.
    // Saved where no file is shown, and where an unreadable file is left as it is with no rows
    // to lose.
    Result save(QString* error);
    // Whether the file does not hold the rows yet (a change not saved, or a save in flight).
    bool holdsUnsavedChange() const;
    // Merges the rows of a sync tool's conflict copy of the file into the rows and the file,
    // then moves the copy to the folder "Conflicts" (see FileKeeper::mergeCopy). The history
    // is emptied when rows were added.
    Result mergeCopy(const QString& copyPath, QString* error);
    // Looks whether another program changed the file (a stat, the bytes only when it cannot
    // tell), and reads its rows or merges with them as when the watcher hears of it.
    void lookAtFile() { m_keeper->lookAtFile(); }
    bool savingInBackground() const { return m_keeper->savingInBackground(); }
    // Waits for the background save in flight, if any, and takes its outcome in.
    void finishBackgroundSave() { m_keeper->finishBackgroundSave(); }

    // --- Edits, each a step of the history
    void addRow(const QStringList& cells);
    void updateRow(int sourceRow, const QStringList& cells);
    void deleteRow(int sourceRow);
    // Moves a row so that it ends up at index `to` of the resulting order (a drag).
    void moveRow(int from, int to);
    // `heading` is the column's name as the window shows it ("Sort by City").
    void sortRows(int column, Qt::SortOrder order, const QString& heading);
    // Appends the rows after all others.
    void importRows(TextRows rows);
    // Names the heading of each column, for the steps of heading clicks that come through the
    // model (TableModel::sort()).
    void setHeadings(const QStringList& headings) { m_headings = headings; }

    // A change of one row that also does work on files beside this one: a topic's rows file
    // renamed with the topic, or sent to the trash and brought back. The window does the file
    // work and says the messages; the document runs it around the change of the rows:
    struct FileWork {
        // Before the rows change, forward (redo) or back (undo); false when it cannot be done
        // now: the rows stay as they are and the step leaves the history.
        std::function<bool(bool forward)> prepare;
        // Once the rows have changed and a save point has run with the outcome `saved` (`error`
        // says why it failed); false takes the rows back and drops the step (the files must then
        // be as they were before prepare).
        std::function<bool(bool forward, Result saved, const QString& error)> finish;
    };
    // The row at `sourceRow` takes `cells` (a new name): "Rename Topic". False when it did not
    // happen (prepare or finish refused).
    bool renameRow(int sourceRow, const QStringList& cells, const FileWork& work);
    // The row at `sourceRow` goes: "Delete Topic". False when it did not happen.
    bool deleteRowWithFiles(int sourceRow, const FileWork& work);

    // How many distinct row orders the sort steps of the history keep (for the benchmark and
    // the tests: steps that sorted the same way share one).
    qsizetype rowOrdersKept() const;

signals:
    // More of the file has been read (see loadPercent()), or all of it.
    void loadProgressed();
    // An edit or the owner waits for the rest of the file (true), and is done waiting (false).
    void waitingForLoad(bool waiting);
    // The file could not be read to its end after load() had returned: the rows are gone, and
    // the file is kept as it is. `error` says why.
    void loadFailed(const QString& path, const QString& error);
    // A background save has ended (saved or not).
    void backgroundSaveEnded();
    // A background save could not write `path`; `error` says why.
    void backgroundSaveFailed(const QString& path, const QString& error);
    // Rows were changed while the file they came from is kept as it is because it could not be
    // read: sent once after each load, for the window to say so.
    void unreadableFileKept(const QString& path);
    // The rows have been read again from the file, as another program changed it; the history
    // has been emptied.
    void readAgain();
    // Something changed in the folder of the file (a conflict copy may have appeared).
    void folderChanged();

private:
    bool pushFileStep(const QString& text, int sourceRow, const QStringList& cells,
                      const FileWork& work);
    void saveSoon();
    void clearHistorySoon();
    // One permutation for every step that moved the rows the same way: a user clicking through
    // the headings again and again makes the same few orders over and over.
    std::shared_ptr<const std::vector<quint32>> shared(std::vector<quint32> order);

    void loadEnded(const FileIO::ReadResult& read);

    TableModel* m_model;
    FileKeeper* m_keeper;
    TableLoader* m_loader;
    bool m_starting = false; // load() waits for the first rows
    qint64 m_bytesIn = 0;    // of the file being read, the bytes of the rows in the model
    bool m_roomMade = false; // for the whole of that file
    QString m_loadError;
    QUndoStack* m_history;
    QString m_rowName;
    QStringList m_headings;
    QString m_path;
    QString m_what;
    bool m_unreadable = false;
    bool m_toldUnreadable = false;
    int m_stepsRunning = 0; // a step is changing the rows (it may read the file again)
    QMultiHash<size_t, std::weak_ptr<const std::vector<quint32>>> m_orders;
};
