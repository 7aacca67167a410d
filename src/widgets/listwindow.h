#pragma once

#include "document/tabledocument.h"
#include "widgets/placedwindow.h"

#include <functional>
#include <memory>
#include <QHash>
#include <QSet>

class FindBar;
class QLabel;
class ListBox;
class ListDocumentUser;
class QShortcut;
class SharedState;

// What the two main windows share beyond their placement: both work the same way on their list.
// A find bar shows below the buttons (the window grows by its height while it shows; the content
// area, as saved, stays that of the window without it); the list has its keys; Edit > Copy
// copies the selected row; Edit > Undo and Redo walk the history of the list's changes.
//
// Both keep their rows in a table document (the rows, their file and the history) and live the
// same life with it: they read the file, save at their save points with the same messages, and
// leave, close or quit by the same rules. Each window only says in its own words what the rows
// are.
class ListWindow : public PlacedWindow {
    Q_OBJECT
public:
    ListWindow(SharedState& state, int columns, const QString& rowName, QSize designSize,
               QSize minimumContent, QSize maximumContent, bool closeBox);
    ~ListWindow() override;

    TableDocument* document() const { return m_document; }
    TableModel* model() const { return m_document->model(); }
    // Whether the file does not hold the list yet: a change waits to be saved, or is being saved.
    bool hasUnsavedChange() const { return m_document->holdsUnsavedChange(); }

    // Shows the find bar and puts the keyboard focus in its field (Ctrl+F, Edit > Find...).
    void showFind();
    // Ends the find: every row shows again, a selected row stays selected and in view, the
    // find bar goes and the window is as high as before.
    void endFind();
    bool findShown() const;
    FindBar* findBar() const { return m_findBar; }

    // True when the user's typing goes to a visible text field (FocusHere does not count).
    bool textFieldHasFocus() const;

protected:
    // The list the find bar, the keys and Edit > Copy, Undo and Redo work on; set once, after the
    // controls are made.
    void setUpList(ListBox* list);

    // The window's words for its rows in messages.
    // "The list of Topics could not be read from "<path>": <error>.  The file will be left ..."
    virtual QString readFailedText(const QString& path, const QString& error) const = 0;
    // "The list of Topics was not saved, so that "<path>", which could not be read, is left ..."
    virtual QString notSavedText(const QString& path) const = 0;
    // "The list of Topics could not be saved to "<path>": <error>."
    virtual QString saveFailedText(const QString& path, const QString& error) const = 0;
    // What the next try does where a failed save keeps the window open ("  Quit again to ...");
    // empty where it does not.
    virtual QString nextTryHint() const { return {}; }

    // Reads the list from `path` (`what` names it in questions: "the rows of Doctors"); an empty
    // path shows no file. Tells the user when the file is there but cannot be read, and offers to
    // merge the conflict copies that sync tools left beside it.
    TableDocument::Read readList(const QString& path, const QString& what);
    // Waits, with the busy cursor, until the whole list is read: what works on the whole table
    // (find, sort, add, change, delete, import, export, print) calls it first. (The document's
    // edits wait by themselves as well, with the same cursor.)
    void waitForWholeList();
    // Runs `then` once the whole list is read (now, when it is); not when the reading fails or
    // another list is read first.
    void whenListRead(std::function<void()> then);
    // A save point: writes what the file does not hold yet, telling the user what went wrong.
    TableDocument::Result saveList();
    // Whether the window may go on to leave its rows after the save point's outcome `saved`: not
    // when the user chose not to save now, and once not when they could not be saved, so that
    // nothing is lost unasked.
    bool mayLeaveAfter(TableDocument::Result saved);
    // On the way out: whether the window stays open after the outcome `saved` (the quit is then
    // called off).
    bool staysOpenAfter(TableDocument::Result saved);
    // Whether the window is trying to leave its rows once more after a failed save.
    bool leavingAfterFailedSave() const { return m_leaveAfterFailedSave; }
    // Menu handlers that both windows register the same way: Edit > Undo (of the last step the
    // window can take back, when no text field has the focus), Copy (of the selected row, when
    // the list has the focus) and Find...
    QHash<QString, std::function<bool()>> listMenuHandlers();
    // Edit > Undo is enabled while a text field has the focus or a step can be undone.
    void updateUndoItem();
    // Whether Edit > Undo takes back a change to the table even while a field has the focus:
    // so it does when that change was the user's last step, until they type into a field.
    bool undoGoesToTable() const;

    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Becoming active, the window looks at its file and folder: on a network share nobody tells
    // it that another machine changed them.
    void changeEvent(QEvent* event) override;

    SharedState& m_state;

private:
    bool canUndoLastStep() const;
    void undoLastStep();
    // "Undo <step>" and "Redo <step>" at the end of the Edit menu.
    void addHistoryItems();
    void showFindCounts();
    // While the file is read and the find bar, which would say so, is hidden: "Loading… N%" at
    // the foot of the list, where the bar's counts begin.
    void showLoadingNote();
    // Watches the window's fields for typing, which makes Ctrl+Z undo the typing again.
    void followTyping();
    // Asks about each conflict copy of the file not put off since it was read: "Merge" brings
    // its rows in and moves it to "Conflicts", "Not Now" waits for the next reading.
    void offerConflictCopies();

    void loadProgressed();

    std::function<void()> m_whenRead;
    ListBox* m_list = nullptr;
    FindBar* m_findBar = nullptr;
    QLabel* m_loadingNote = nullptr;
    QShortcut* m_endFindKey = nullptr;
    bool m_tableChangedLast = false;
    TableDocument* m_document;
    std::unique_ptr<ListDocumentUser> m_user;
    bool m_leaveAfterFailedSave = false;
    QSet<QString> m_copiesPutOff;
    bool m_offeringCopies = false;
};
