#pragma once

#include "widgets/placedwindow.h"

#include <QHash>
#include <functional>

class FindBar;
class ListBox;
class QShortcut;

// What the two main windows share beyond their placement: both work the same way on their list.
// A find bar shows below the buttons (the window grows by its height while it shows; the content
// area, as saved, stays that of the window without it); the list has its keys; Edit > Copy
// copies the selected row and Edit > Undo takes back the last delete (or import).
class ListWindow : public PlacedWindow {
    Q_OBJECT
public:
    using PlacedWindow::PlacedWindow;
    ~ListWindow() override;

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
    // The list the find bar, the keys and Edit > Copy and Undo work on; set once, after the
    // controls are made.
    void setUpList(ListBox* list);
    // Menu handlers that both windows register the same way: Edit > Undo (of the last step the
    // window can take back, when no text field has the focus), Copy (of the selected row, when
    // the list has the focus) and Find...
    QHash<QString, std::function<bool()>> listMenuHandlers();
    // The window's last step that Edit > Undo takes back: a delete, or in the Specific Topic
    // window an import as well.
    virtual bool canUndoLastStep() const { return false; }
    virtual void undoLastStep() {}
    // Edit > Undo is enabled while a text field has the focus or a step can be undone.
    void updateUndoItem();
    // Whether Edit > Undo takes back a change to the table even while a field has the focus:
    // so it does when that change was the user's last step, until they type into a field.
    bool undoGoesToTable() const;

    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showFindCounts();
    // Watches the window's fields for typing, which makes Ctrl+Z undo the typing again.
    void followTyping();

    ListBox* m_list = nullptr;
    FindBar* m_findBar = nullptr;
    QShortcut* m_endFindKey = nullptr;
    bool m_tableChangedLast = false;
};
