#pragma once

#include <QList>
#include <QMainWindow>
#include <QRect>
#include <QSize>

class QCloseEvent;
class QLineEdit;
class QMenuBar;
class QMoveEvent;
class QResizeEvent;
class QShowEvent;

// What every window of the program shares: a content area below the window's own menu bar whose
// top, left, width and height are the window's geometry as the program saves and restores it;
// placement from saved values that keeps the window on a screen; controls placed at fixed
// positions in that area and anchored to its top or bottom edge; and the hidden FocusHere field
// that takes the focus so no visible field shows a focus ring.
class PlacedWindow : public QMainWindow {
    Q_OBJECT
public:
    PlacedWindow(QSize designSize, QSize minimumContent, QSize maximumContent, bool closeBox);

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

protected:
    enum class Anchor { TopLeft, BottomLeft, AllEdges };
    // Places a control at its position in the content area as designed; as the window grows,
    // a BottomLeft control keeps its distance to the bottom edge and an AllEdges control grows.
    template <typename W>
    W* addControl(W* control, const char* name, QRect designRect, Anchor anchor) {
        control->setParent(m_content);
        control->setObjectName(QString::fromLatin1(name));
        m_placed.append({control, designRect, anchor});
        layoutControl(m_placed.last());
        return control;
    }
    QLineEdit* addFocusHere(QRect designRect);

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

    // A strip the window shows below its content area (a list's find bar): the window grows by
    // its height while the content area, as saved and laid out, stays as it was.
    int belowContentHeight() const { return m_belowContent; }
    void setBelowContentHeight(int height);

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
    int m_belowContent = 0;
};
