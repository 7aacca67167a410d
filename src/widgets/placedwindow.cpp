/*
 * Keeps each window's geometry as a content area: the window's geometry less the menu bar above it
 * and the strip below it. Every content setter goes through applyContentGeometry, which clamps the
 * size to the content limits and refreshes the window's own minimum and maximum size first.
 * placeFromSaved brings saved values onto a reachable screen before applying them. On every
 * resize, the controls recorded by addControl are laid out again against the design size. The one
 * move event caused by placing a hidden window is kept from windowMoved.
 */
#include "widgets/placedwindow.h"

#include "platform/screens.h"

#include <algorithm>
#include <QCloseEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QMoveEvent>
#include <QResizeEvent>
#include <QShowEvent>

PlacedWindow::PlacedWindow(QSize designSize, QSize minimumContent, QSize maximumContent,
                           bool closeBox)
    : m_content(new QWidget(this)), m_designSize(designSize), m_minimumContent(minimumContent),
      m_maximumContent(maximumContent) {
    setAttribute(Qt::WA_DeleteOnClose);
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (closeBox)
        flags |= Qt::WindowCloseButtonHint;
    setWindowFlags(flags);
    setCentralWidget(m_content);
    // menuBarHeight is 0 while no bar is set; installMenuBar later grows the window by the bar so
    // the content keeps this size.
    resize(designSize.width(), designSize.height() + menuBarHeight());
    updateLimits();
}

int PlacedWindow::menuBarHeight() const {
    QMenuBar* bar = qobject_cast<QMenuBar*>(menuWidget());
    // A native bar (as on macOS) takes no room in the window.
    if (!bar || bar->isNativeMenuBar())
        return 0;
    // Before the window has a geometry, the design width stands in; heightForWidth counts menus
    // wrapping onto more rows, and the size hint serves when it gives nothing.
    const int width = geometry().width() > 0 ? geometry().width() : m_designSize.width();
    return bar->heightForWidth(width) > 0 ? bar->heightForWidth(width) : bar->sizeHint().height();
}

void PlacedWindow::updateLimits() {
    // Window limits are the content limits plus bar and strip: min content 300x200, bar 22, strip
    // 30 gives a minimum window of 300x252.
    const int bar = menuBarHeight() + m_belowContent;
    setMinimumSize(m_minimumContent.width(), m_minimumContent.height() + bar);
    setMaximumSize(m_maximumContent.width(), m_maximumContent.height() + bar);
}

int PlacedWindow::contentTop() const {
    return geometry().y() + menuBarHeight();
}

int PlacedWindow::contentLeft() const {
    return geometry().x();
}

int PlacedWindow::contentWidth() const {
    return geometry().width();
}

int PlacedWindow::contentHeight() const {
    return geometry().height() - menuBarHeight() - m_belowContent;
}

QRect PlacedWindow::contentGeometry() const {
    return QRect(contentLeft(), contentTop(), contentWidth(), contentHeight());
}

void PlacedWindow::applyContentGeometry(const QRect& content) {
    // Limits go first so setGeometry is not held to limits worked out for an older bar or strip
    // height.
    updateLimits();
    const int bar = menuBarHeight();
    const int width =
        std::clamp(content.width(), m_minimumContent.width(), m_maximumContent.width());
    const int height =
        std::clamp(content.height(), m_minimumContent.height(), m_maximumContent.height());
    if (!isVisible())
        m_placedWhileHidden = true;
    // Content (100,200) 400x300, bar 22, no strip: setGeometry(100,178,400,322).
    setGeometry(content.x(), content.y() - bar, width, height + bar + m_belowContent);
}

void PlacedWindow::setContentTop(int top) {
    QRect r = contentGeometry();
    // moveTop keeps the height; setWidth and setHeight keep the top-left corner.
    r.moveTop(top);
    applyContentGeometry(r);
}

void PlacedWindow::setContentLeft(int left) {
    QRect r = contentGeometry();
    r.moveLeft(left);
    applyContentGeometry(r);
}

void PlacedWindow::setContentWidth(int width) {
    QRect r = contentGeometry();
    r.setWidth(width);
    applyContentGeometry(r);
}

void PlacedWindow::setContentHeight(int height) {
    QRect r = contentGeometry();
    r.setHeight(height);
    applyContentGeometry(r);
}

void PlacedWindow::placeFromSaved(int top, int left, int width, int height, int bottomMargin,
                                  QPoint fallbackTopLeft) {
    const int clampedWidth = std::clamp(width, m_minimumContent.width(), m_maximumContent.width());
    const int clampedHeight =
        std::clamp(height, m_minimumContent.height(), m_maximumContent.height());
    Screens& screens = Screens::current();

    // A monitor that has gone since the position was saved must not leave the window where
    // nobody can reach it.
    const QRect wanted(left, top, clampedWidth, clampedHeight);
    // Only the position falls back; the clamped size is kept.
    bool onSomeScreen = false;
    for (const QRect& area : screens.allAvailableGeometries())
        onSomeScreen = onSomeScreen || area.intersects(wanted);
    if (!onSomeScreen) {
        top = fallbackTopLeft.y();
        left = fallbackTopLeft.x();
    }

    const QRect available = screens.availableGeometry();
    // qint64 so that top plus height cannot overflow int.
    const qint64 availableBottom = qint64(available.y()) + available.height();
    if (availableBottom < qint64(top) + clampedHeight)
        top = int(availableBottom - clampedHeight - bottomMargin);
    setContentTop(top);
    // Left is worked out with the top as it now stands.
    setContentLeft(leftShowingRightEdge(QRect(left, top, clampedWidth, clampedHeight)));
    setContentWidth(clampedWidth);
    setContentHeight(clampedHeight);
}

int PlacedWindow::leftShowingRightEdge(const QRect& wanted) const {
    // The screen that shows most of the window is the one it belongs on.
    const QList<QRect> areas = Screens::current().allAvailableGeometries();
    QRect home;
    qint64 shown = 0;
    for (const QRect& area : areas) {
        const QRect common = area.intersected(wanted);
        if (qint64(common.width()) * common.height() > shown) {
            shown = qint64(common.width()) * common.height();
            home = area;
        }
    }
    // No screen overlaps the window, or its right edge already shows.
    if (home.isEmpty() || wanted.right() <= home.right())
        return wanted.left();
    // What sticks out on the right may lie on a screen beside it.
    const QRect beyond(home.right() + 1, wanted.top(), wanted.right() - home.right(),
                       wanted.height());
    for (const QRect& area : areas) {
        // Another screen takes the overhang, so the window spans both monitors as saved.
        if (area != home && area.intersects(beyond))
            return wanted.left();
    }
    // Far enough left to show all of it, or its left part when it is wider than the screen.
    return std::max(home.left(), home.right() + 1 - wanted.width());
}

QLineEdit* PlacedWindow::addFocusHere(QRect designRect) {
    auto* field = addControl(new QLineEdit, "FocusHere", designRect, Anchor::TopLeft);
    m_focusHere = field;
    // Nobody types into it knowingly: the menu shortcuts (Undo, Copy) go to the window.
    field->installEventFilter(this);
    // Where a screen reader starts when the window opens.
    field->setAccessibleName(tr("Start of the window"));
    field->setAccessibleDescription(tr("Press Tab to reach the list, the fields and the buttons"));
    return field;
}

bool PlacedWindow::eventFilter(QObject* watched, QEvent* event) {
    // Ignoring ShortcutOverride keeps the field from claiming keys such as Ctrl+Z, so they reach
    // the menu actions; returning true hides the event from the field.
    if (watched == m_focusHere && event->type() == QEvent::ShortcutOverride) {
        event->ignore();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void PlacedWindow::layoutControl(const Placed& placed) {
    // dy is the content height above the design height: design 400, window 522, bar 22 gives 100.
    const int dy = height() - menuBarHeight() - m_belowContent - m_designSize.height();
    QRect r = placed.design;
    switch (placed.anchor) {
    case Anchor::TopLeft:
        break;
    case Anchor::BottomLeft:
        r.translate(0, dy);
        break;
    case Anchor::AllEdges:
        // max(0, …) keeps a window smaller than its design from giving a control a negative size.
        r.setHeight(std::max(0, r.height() + dy));
        r.setWidth(std::max(0, r.width() + width() - m_designSize.width()));
        break;
    }
    placed.widget->setGeometry(r);
}

void PlacedWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    m_shown = true;
}

void PlacedWindow::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    // Window-system moves are spontaneous; the delayed move from a placement made while hidden is
    // not.
    if (m_placedWhileHidden && !event->spontaneous()) {
        m_placedWhileHidden = false;
        return;
    }
    windowMoved();
}

void PlacedWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    for (const Placed& placed : std::as_const(m_placed))
        layoutControl(placed);
    windowResized();
}

void PlacedWindow::setBelowContentHeight(int height) {
    const QSize size = this->size();
    // grow is negative when the strip shrinks; limits are updated before resizing so the new size
    // is allowed.
    const int grow = height - m_belowContent;
    m_belowContent = height;
    updateLimits();
    resize(size.width(), size.height() + grow);
}

void PlacedWindow::installMenuBar(QMenuBar* bar) {
    // Measured with the old bar, before setMenuBar changes menuBarHeight.
    const QSize content(width(), height() - menuBarHeight() - m_belowContent);
    setMenuBar(bar);
    updateLimits();
    resize(content.width(), content.height() + menuBarHeight() + m_belowContent);
}

void PlacedWindow::acceptClose(QCloseEvent* event) {
    // Windows::existing and the other accessors treat a closed window as gone, even before its
    // deferred deletion.
    m_closed = true;
    event->accept();
}
