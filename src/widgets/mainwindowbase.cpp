/*
 * Lays out a main window whose saved geometry is the content area between a non-native menu bar
 * above and a find bar below, when one shows. Every content getter and setter converts through
 * menuBarHeight() and m_belowContent, and applyContentGeometry clamps to the content limits before
 * it sets the window's geometry. Controls added with addControl are placed again on each resize,
 * by their anchor, relative to the design size. setUpList wires the find bar, the Escape key,
 * focus tracking and the table's edit signal, and it must run after the controls exist. Undo
 * routing rests on m_tableChangedLast, which rowsEdited sets and typing clears.
 */
#include "widgets/mainwindowbase.h"

#include "platform/screens.h"
#include "table/tablemodel.h"
#include "widgets/findbar.h"
#include "widgets/listbox.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QMoveEvent>
#include <QPlainTextEdit>
#include <QResizeEvent>
#include <QShortcut>
#include <QShowEvent>
#include <QTextDocument>
#include <algorithm>

MainWindowBase::MainWindowBase(QSize designSize, QSize minimumContent, QSize maximumContent,
                               bool closeBox)
    : m_content(new QWidget(this)), m_designSize(designSize), m_minimumContent(minimumContent),
      m_maximumContent(maximumContent) {
    setAttribute(Qt::WA_DeleteOnClose);
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (closeBox)
        flags |= Qt::WindowCloseButtonHint;
    setWindowFlags(flags);
    setCentralWidget(m_content);
    // The design size is a content size, so the window adds the menu bar's height, which is 0
    // before a bar is installed and when the bar is native.
    resize(designSize.width(), designSize.height() + menuBarHeight());
    updateLimits();
}

MainWindowBase::~MainWindowBase() {
    // The focus moves while the controls go; this window is no longer there to follow it.
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
}

int MainWindowBase::menuBarHeight() const {
    // A native menu bar lies outside the window and takes none of its height. Before the window
    // has a geometry the design width is measured, and sizeHint is used when heightForWidth gives
    // no positive answer.
    QMenuBar* bar = qobject_cast<QMenuBar*>(menuWidget());
    if (!bar || bar->isNativeMenuBar())
        return 0;
    const int width = geometry().width() > 0 ? geometry().width() : m_designSize.width();
    return bar->heightForWidth(width) > 0 ? bar->heightForWidth(width)
                                          : bar->sizeHint().height();
}

void MainWindowBase::updateLimits() {
    // Window limits are the content limits plus the bars. For example, a 400x300 minimum content
    // with a 22 px menu bar and a 30 px find bar gives a minimum window of 400x352.
    const int bar = menuBarHeight() + m_belowContent;
    setMinimumSize(m_minimumContent.width(), m_minimumContent.height() + bar);
    setMaximumSize(m_maximumContent.width(), m_maximumContent.height() + bar);
}

int MainWindowBase::contentTop() const {
    return geometry().y() + menuBarHeight();
}

int MainWindowBase::contentLeft() const {
    return geometry().x();
}

int MainWindowBase::contentWidth() const {
    return geometry().width();
}

int MainWindowBase::contentHeight() const {
    // Leaves out the find bar, so the height the program saves is that of the window without it.
    return geometry().height() - menuBarHeight() - m_belowContent;
}

QRect MainWindowBase::contentGeometry() const {
    return QRect(contentLeft(), contentTop(), contentWidth(), contentHeight());
}

void MainWindowBase::applyContentGeometry(const QRect& content) {
    // Limits are refreshed first because the menu bar's height may have changed since they were
    // set; otherwise setGeometry would clamp to stale limits.
    updateLimits();
    const int bar = menuBarHeight();
    const int width =
        std::clamp(content.width(), m_minimumContent.width(), m_maximumContent.width());
    const int height =
        std::clamp(content.height(), m_minimumContent.height(), m_maximumContent.height());
    if (!isVisible())
        m_placedWhileHidden = true;
    // Content (100, 200, 500, 400) with a 22 px bar and no find bar gives the window (100, 178,
    // 500, 422).
    setGeometry(content.x(), content.y() - bar, width, height + bar + m_belowContent);
}

void MainWindowBase::setContentTop(int top) {
    // Each setter changes one edge of the current content rect and reapplies it; moveTop keeps the
    // height, and setHeight keeps the top.
    QRect r = contentGeometry();
    r.moveTop(top);
    applyContentGeometry(r);
}

void MainWindowBase::setContentLeft(int left) {
    QRect r = contentGeometry();
    r.moveLeft(left);
    applyContentGeometry(r);
}

void MainWindowBase::setContentWidth(int width) {
    QRect r = contentGeometry();
    r.setWidth(width);
    applyContentGeometry(r);
}

void MainWindowBase::setContentHeight(int height) {
    QRect r = contentGeometry();
    r.setHeight(height);
    applyContentGeometry(r);
}

void MainWindowBase::placeFromSaved(int top, int left, int width, int height, int bottomMargin,
                                    QPoint fallbackTopLeft) {
    const int clampedWidth = std::clamp(width, m_minimumContent.width(), m_maximumContent.width());
    const int clampedHeight =
        std::clamp(height, m_minimumContent.height(), m_maximumContent.height());
    Screens& screens = Screens::current();

    // A monitor that has gone since the position was saved must not leave the window where
    // nobody can reach it.
    const QRect wanted(left, top, clampedWidth, clampedHeight);
    bool onSomeScreen = false;
    // Overlap with any screen, even by one pixel, keeps the saved position.
    for (const QRect& area : screens.allAvailableGeometries())
        onSomeScreen = onSomeScreen || area.intersects(wanted);
    if (!onSomeScreen) {
        top = fallbackTopLeft.y();
        left = fallbackTopLeft.x();
    }

    const QRect available = screens.availableGeometry();
    // The sum is done in 64 bits so a saved top near the int limit cannot overflow. For example,
    // with an area at y 0 and height 1040, top 800 and height 400 give 1200 > 1040, so top becomes
    // 640 - bottomMargin.
    const qint64 availableBottom = qint64(available.y()) + available.height();
    if (availableBottom < qint64(top) + clampedHeight)
        top = int(availableBottom - clampedHeight - bottomMargin);
    // The top is set first with the old size; each later setter clamps again through
    // applyContentGeometry.
    setContentTop(top);
    // The left edge is worked out with the top as adjusted above.
    setContentLeft(leftShowingRightEdge(QRect(left, top, clampedWidth, clampedHeight)));
    setContentWidth(clampedWidth);
    setContentHeight(clampedHeight);
}

int MainWindowBase::leftShowingRightEdge(const QRect& wanted) const {
    // The screen that shows most of the window is the one it belongs on.
    const QList<QRect> areas = Screens::current().allAvailableGeometries();
    QRect home;
    qint64 shown = 0;
    for (const QRect& area : areas) {
        const QRect common = area.intersected(wanted);
        // Overlap area picks the home screen; on a tie the first screen found wins.
        if (qint64(common.width()) * common.height() > shown) {
            shown = qint64(common.width()) * common.height();
            home = area;
        }
    }
    // An empty home means no screen overlaps the rect at all, so the left edge is kept.
    if (home.isEmpty() || wanted.right() <= home.right())
        return wanted.left();
    // What sticks out on the right may lie on a screen beside it.
    const QRect beyond(home.right() + 1, wanted.top(), wanted.right() - home.right(),
                       wanted.height());
    for (const QRect& area : areas) {
        if (area != home && area.intersects(beyond))
            return wanted.left();
    }
    // Far enough left to show all of it, or its left part when it is wider than the screen.
    return std::max(home.left(), home.right() + 1 - wanted.width());
}

QLineEdit* MainWindowBase::addFocusHere(QRect designRect) {
    auto* field = addControl(new QLineEdit, "FocusHere", designRect, Anchor::TopLeft);
    m_focusHere = field;
    // Nobody types into it knowingly: the menu shortcuts (Undo, Copy) go to the window.
    field->installEventFilter(this);
    return field;
}

bool MainWindowBase::eventFilter(QObject* watched, QEvent* event) {
    // Ignoring the override and consuming the event means the field never claims the key, so the
    // window's menu shortcuts handle it.
    if (watched == m_focusHere && event->type() == QEvent::ShortcutOverride) {
        event->ignore();
        return true;
    }
    // Right after a change to the table, Ctrl+Z in a field takes that change back rather than
    // the field's typing: the field lets the key go on to Edit > Undo.
    if (event->type() == QEvent::ShortcutOverride && undoGoesToTable() &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Undo)) {
        event->ignore();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

bool MainWindowBase::undoGoesToTable() const {
    // Both must hold: a table change that can no longer be undone leaves Ctrl+Z to the field.
    return m_tableChangedLast && canUndoLastStep();
}

void MainWindowBase::followTyping() {
    const auto typed = [this] { m_tableChangedLast = false; };
    // Only fields already in the content area are hooked up. FocusHere is skipped, so typing into
    // it never clears the flag.
    for (QLineEdit* field : m_content->findChildren<QLineEdit*>()) {
        if (field == m_focusHere)
            continue;
        field->installEventFilter(this);
        // textEdited fires only for user edits, not for setText, so a row shown in a field does
        // not count as typing.
        connect(field, &QLineEdit::textEdited, this, typed);
    }
    for (QPlainTextEdit* area : m_content->findChildren<QPlainTextEdit*>()) {
        area->installEventFilter(this);
        // Only what the user types counts, not a row's text shown in the field.
        connect(area->document(), &QTextDocument::contentsChange, this, [area, typed] {
            if (area->hasFocus())
                typed();
        });
    }
}

void MainWindowBase::setUpList(ListBox* list) {
    m_list = list;
    m_findBar = new FindBar(m_content);
    // The find bar stays hidden until showFind, and m_belowContent stays 0 until then.
    m_findBar->hide();
    TableModel* model = list->tableModel();
    connect(m_findBar, &FindBar::textChanged, model, &TableModel::setFindText);
    connect(m_findBar, &FindBar::closeRequested, this, &MainWindowBase::endFind);
    connect(model, &TableModel::rowCountsChanged, this, &MainWindowBase::showFindCounts);
    // Escape ends the find wherever the focus is in the window.
    m_endFindKey = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    m_endFindKey->setContext(Qt::WindowShortcut);
    // Escape is enabled only while the find bar shows, so at other times this window does not take
    // the key.
    m_endFindKey->setEnabled(false);
    connect(m_endFindKey, &QShortcut::activated, this, &MainWindowBase::endFind);
    // Undo's enabled state depends on textFieldHasFocus, so it is refreshed on every focus move.
    connect(qApp, &QApplication::focusChanged, this, &MainWindowBase::updateUndoItem);
    // A change to the rows, not one of the rows a find shows or a file read anew, is the user's
    // last step until they type into a field.
    connect(model, &TableModel::rowsEdited, this, [this] { m_tableChangedLast = true; });
    followTyping();
    updateUndoItem();
}

QHash<QString, std::function<bool()>> MainWindowBase::listMenuHandlers() {
    return {
        {QStringLiteral("EditUndoBeforeField"),
         [this] {
             // Returning false lets the focused field's own undo run next in the menu's dispatch.
             if (!undoGoesToTable())
                 return false;
             undoLastStep();
             updateUndoItem();
             return true;
         }},
        {QStringLiteral("EditUndo"),
         [this] {
             // This runs only when no text field took the command, so Undo with nothing to undo
             // does nothing.
             if (canUndoLastStep())
                 undoLastStep();
             updateUndoItem();
             return true;
         }},
        {QStringLiteral("EditCopy"),
         [this] {
             // The return value of handlers other than BeforeField ones is not looked at by the
             // menu dispatch.
             if (m_list && m_list->hasFocus())
                 m_list->copySelectedRow();
             return true;
         }},
        {QStringLiteral("EditFind"),
         [this] {
             showFind();
             return true;
         }},
    };
}

bool MainWindowBase::textFieldHasFocus() const {
    QWidget* focus = QApplication::focusWidget();
    // Focus inside another window does not count, even when it is a text field.
    if (!focus || focus == m_focusHere || focus->window() != this)
        return false;
    return qobject_cast<QLineEdit*>(focus) || qobject_cast<QPlainTextEdit*>(focus);
}

void MainWindowBase::updateUndoItem() {
    // The action is found by the object name MenuBars gives it; without a menu bar nothing
    // happens.
    if (auto* undo = findChild<QAction*>(QStringLiteral("EditUndo")))
        undo->setEnabled(textFieldHasFocus() || canUndoLastStep());
}

bool MainWindowBase::findShown() const {
    return m_findBar && m_belowContent > 0;
}

void MainWindowBase::showFind() {
    if (!m_findBar)
        return;
    if (!findShown()) {
        // Limits are widened before the resize, which the old maximum would otherwise clamp. A 522
        // px window with a 22 px bar and a 30 px find bar becomes 552 px, and the bar sits at y
        // 500 in the content widget.
        const int barHeight = m_findBar->sizeHint().height();
        const QSize size = this->size();
        m_belowContent = barHeight;
        updateLimits();
        resize(size.width(), size.height() + barHeight);
        m_findBar->setGeometry(0, height() - menuBarHeight() - barHeight, width(), barHeight);
        m_findBar->show();
        m_endFindKey->setEnabled(true);
        showFindCounts();
    }
    // Runs even when the bar already shows, so Ctrl+F again selects the text for retyping.
    m_findBar->field()->setFocus(Qt::ShortcutFocusReason);
    m_findBar->field()->selectAll();
}

void MainWindowBase::endFind() {
    if (!m_findBar)
        return;
    // Emptying the field ends the model's find.
    m_findBar->field()->clear();
    // The field is cleared even when the bar is hidden, so the model's find is ended either way.
    if (!findShown())
        return;
    QWidget* focus = QApplication::focusWidget();
    // Read before hide(), which takes the focus away from the bar.
    const bool focusInBar = focus && m_findBar->isAncestorOf(focus);
    m_endFindKey->setEnabled(false);
    m_findBar->hide();
    const QSize size = this->size();
    const int barHeight = m_belowContent;
    m_belowContent = 0;
    // Limits are narrowed before the resize so the old minimum does not block the shrink.
    updateLimits();
    resize(size.width(), size.height() - barHeight);
    if (focusInBar) {
        // Back to the list when a row is selected there, so the arrow keys go on from it.
        if (m_list->selectedRow() >= 0)
            m_list->setFocus(Qt::ShortcutFocusReason);
        else if (m_focusHere)
            m_focusHere->setFocus(Qt::ShortcutFocusReason);
    }
}

void MainWindowBase::showFindCounts() {
    if (m_findBar && m_list) {
        const TableModel* model = m_list->tableModel();
        m_findBar->setCounts(model->rowCount(), model->totalRowCount(), model->keptRowCount());
    }
}

void MainWindowBase::layoutControl(const Placed& placed) {
    // dy is how much taller the content area is than designed: design 400 in a 522 px window with
    // a 22 px bar gives dy 100. A BottomLeft control at y 350 moves to 450, and an AllEdges
    // control grows by 100 but never below 0.
    const int dy = height() - menuBarHeight() - m_belowContent - m_designSize.height();
    QRect r = placed.design;
    switch (placed.anchor) {
    case Anchor::TopLeft:
        break;
    case Anchor::BottomLeft:
        r.translate(0, dy);
        break;
    case Anchor::AllEdges:
        r.setHeight(std::max(0, r.height() + dy));
        r.setWidth(std::max(0, r.width() + width() - m_designSize.width()));
        break;
    }
    placed.widget->setGeometry(r);
}

void MainWindowBase::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    m_shown = true;
}

void MainWindowBase::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    // Only the first non-spontaneous move after a hidden placement is swallowed; the user's drags
    // still reach windowMoved.
    if (m_placedWhileHidden && !event->spontaneous()) {
        m_placedWhileHidden = false;
        return;
    }
    windowMoved();
}

void MainWindowBase::resizeEvent(QResizeEvent* event) {
    // The controls are laid out again before the find bar and before the subclass hook, so the
    // hook sees the final layout.
    QMainWindow::resizeEvent(event);
    for (const Placed& placed : std::as_const(m_placed))
        layoutControl(placed);
    if (findShown())
        m_findBar->setGeometry(0, height() - menuBarHeight() - m_belowContent, width(),
                               m_belowContent);
    windowResized();
}

void MainWindowBase::installMenuBar(QMenuBar* bar) {
    // Measured before setMenuBar, while the old bar's height still applies. With no bar a 400 px
    // window and a new 22 px bar give 422 px, so the content keeps its 400 px.
    const QSize content(width(), height() - menuBarHeight() - m_belowContent);
    setMenuBar(bar);
    updateLimits();
    resize(content.width(), content.height() + menuBarHeight() + m_belowContent);
}

void MainWindowBase::acceptClose(QCloseEvent* event) {
    // Flagged before accepting; WA_DeleteOnClose deletes the window later.
    m_closed = true;
    event->accept();
}
