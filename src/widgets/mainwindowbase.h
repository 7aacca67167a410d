#pragma once

#include <QHash>
#include <QList>
#include <QMainWindow>
#include <QRect>
#include <QSize>
#include <functional>

class FindBar;
class ListBox;
class QCloseEvent;
class QLineEdit;
class QMenuBar;
class QMoveEvent;
class QResizeEvent;
class QShowEvent;
class QShortcut;

// What the two main windows share: a content area below the window's own menu bar whose
// top, left, width and height are the window's geometry as the program saves and restores it;
// controls placed at fixed positions in that area and anchored to its top or bottom edge; and
// the hidden FocusHere field that takes the focus so no visible field shows a focus ring.
//
// Beside what the windows lay out, both work the same way on their list: a find bar that shows
// below the buttons (the window grows by its height while it shows; the content area, as saved,
// stays that of the window without it), the list's keys, Edit > Copy of the selected row and
// Edit > Undo of the last delete (or import).
class MainWindowBase : public QMainWindow {
    Q_OBJECT
public:
    MainWindowBase(QSize designSize, QSize minimumContent, QSize maximumContent, bool closeBox);
    ~MainWindowBase() override;

    // Content-area geometry in screen coordinates.
    int contentTop() const;
    int contentLeft() const;
    int contentWidth() const;
    int contentHeight() const;
    QRect contentGeometry() const;
    void setContentTop(int top);
    void setContentLeft(int left);
    void setContentWidth(int width);
    void setContentHeight(int height);

    QSize minimumContentSize() const { return m_minimumContent; }
    QSize maximumContentSize() const { return m_maximumContent; }

    QWidget* content() const { return m_content; }

    // True once the window has closed (it is then deleted as soon as the event loop runs).
    bool hasClosed() const { return m_closed; }
    // True once the window has been on screen.
    bool hasBeenShown() const { return m_shown; }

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
    enum class Anchor { TopLeft, BottomLeft, AllEdges };
    // Places a control at its position in the content area as designed; as the window grows,
    // a BottomLeft control keeps its distance to the bottom edge and an AllEdges control grows.
    template <typename W> W* addControl(W* control, const char* name, QRect designRect,
                                        Anchor anchor) {
        control->setParent(m_content);
        control->setObjectName(QString::fromLatin1(name));
        m_placed.append({control, designRect, anchor});
        layoutControl(m_placed.last());
        return control;
    }
    QLineEdit* addFocusHere(QRect designRect);

    // The list the find bar, the keys and Edit > Copy and Undo work on; set once, after the
    // controls are made.
    void setUpList(ListBox* list);
    // Menu handlers that both windows register the same way: Edit > Undo (of the last step the
    // window can take back, when no text field has the focus), Copy (of the selected row, when the list has the focus)
    // and Find...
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

    // Places the window from saved geometry: sizes are clamped to the window's limits; a top that
    // would put the bottom edge below the screen's available area moves up so the bottom lies
    // `bottomMargin` above it; a window that would lie wholly outside every screen goes to
    // `fallbackTopLeft` instead; one whose right part lies off every screen moves left until all
    // of it shows (its left part, when it is wider than the screen).
    void placeFromSaved(int top, int left, int width, int height, int bottomMargin,
                        QPoint fallbackTopLeft);

    // The window's own move and size events, once the window is on screen.
    virtual void windowMoved() {}
    virtual void windowResized() {}

    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Sets the window's menu bar, keeping the content area's size.
    void installMenuBar(QMenuBar* bar);

    // Accepts a close event and marks the window as gone for the shared-instance accessors.
    void acceptClose(QCloseEvent* event);

    int menuBarHeight() const;
    void applyContentGeometry(const QRect& content);
    QWidget* m_focusHere = nullptr;

private:
    struct Placed {
        QWidget* widget;
        QRect design;
        Anchor anchor;
    };
    void layoutControl(const Placed& placed);
    // The left edge at which no part of `wanted` lies off the right of every screen.
    int leftShowingRightEdge(const QRect& wanted) const;
    void updateLimits();
    void showFindCounts();
    // Watches the window's fields for typing, which makes Ctrl+Z undo the typing again.
    void followTyping();

    QWidget* m_content;
    QSize m_designSize;
    QSize m_minimumContent;
    QSize m_maximumContent;
    QList<Placed> m_placed;
    // Geometry set while the window is hidden reaches Qt's move event only when it is shown;
    // that first, delayed event reports the program's own placement, not a move.
    bool m_placedWhileHidden = false;
    bool m_closed = false;
    bool m_shown = false;

    ListBox* m_list = nullptr;
    FindBar* m_findBar = nullptr;
    QShortcut* m_endFindKey = nullptr;
    // The height of the find bar while it shows below the content area, else 0.
    int m_belowContent = 0;
    bool m_tableChangedLast = false;
};
