#include "widgets/listwindow.h"

#include "table/tablemodel.h"
#include "widgets/findbar.h"
#include "widgets/listbox.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QResizeEvent>
#include <QShortcut>
#include <QTextDocument>

ListWindow::~ListWindow() {
    // The focus moves while the controls go; this window is no longer there to follow it.
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
}

bool ListWindow::undoGoesToTable() const {
    return m_tableChangedLast && canUndoLastStep();
}

void ListWindow::followTyping() {
    const auto typed = [this] { m_tableChangedLast = false; };
    for (QLineEdit* field : content()->findChildren<QLineEdit*>()) {
        if (field == m_focusHere)
            continue;
        field->installEventFilter(this);
        connect(field, &QLineEdit::textEdited, this, typed);
    }
    for (QPlainTextEdit* area : content()->findChildren<QPlainTextEdit*>()) {
        area->installEventFilter(this);
        // Only what the user types counts, not a row's text shown in the field.
        connect(area->document(), &QTextDocument::contentsChange, this, [area, typed] {
            if (area->hasFocus())
                typed();
        });
    }
}

void ListWindow::setUpList(ListBox* list) {
    m_list = list;
    m_findBar = new FindBar(content());
    m_findBar->hide();
    TableModel* model = list->tableModel();
    connect(m_findBar, &FindBar::textChanged, model, &TableModel::setFindText);
    connect(m_findBar, &FindBar::closeRequested, this, &ListWindow::endFind);
    connect(model, &TableModel::rowCountsChanged, this, &ListWindow::showFindCounts);
    // Escape ends the find wherever the focus is in the window.
    m_endFindKey = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    m_endFindKey->setContext(Qt::WindowShortcut);
    m_endFindKey->setEnabled(false);
    connect(m_endFindKey, &QShortcut::activated, this, &ListWindow::endFind);
    connect(qApp, &QApplication::focusChanged, this, &ListWindow::updateUndoItem);
    // A change to the rows, not one of the rows a find shows or a file read anew, is the user's
    // last step until they type into a field.
    connect(model, &TableModel::rowsEdited, this, [this] { m_tableChangedLast = true; });
    followTyping();
    updateUndoItem();
}

QHash<QString, std::function<bool()>> ListWindow::listMenuHandlers() {
    return {
        {QStringLiteral("EditUndoBeforeField"),
         [this] {
             if (!undoGoesToTable())
                 return false;
             undoLastStep();
             updateUndoItem();
             return true;
         }},
        {QStringLiteral("EditUndo"),
         [this] {
             if (canUndoLastStep())
                 undoLastStep();
             updateUndoItem();
             return true;
         }},
        {QStringLiteral("EditCopy"),
         [this] {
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

bool ListWindow::textFieldHasFocus() const {
    QWidget* focus = QApplication::focusWidget();
    if (!focus || focus == m_focusHere || focus->window() != this)
        return false;
    return qobject_cast<QLineEdit*>(focus) || qobject_cast<QPlainTextEdit*>(focus);
}

void ListWindow::updateUndoItem() {
    if (auto* undo = findChild<QAction*>(QStringLiteral("EditUndo")))
        undo->setEnabled(textFieldHasFocus() || canUndoLastStep());
}

bool ListWindow::findShown() const {
    return m_findBar && belowContentHeight() > 0;
}

void ListWindow::showFind() {
    if (!m_findBar)
        return;
    if (!findShown()) {
        const int barHeight = m_findBar->sizeHint().height();
        setBelowContentHeight(barHeight);
        m_findBar->setGeometry(0, height() - menuBarHeight() - barHeight, width(), barHeight);
        m_findBar->show();
        m_endFindKey->setEnabled(true);
        showFindCounts();
    }
    m_findBar->field()->setFocus(Qt::ShortcutFocusReason);
    m_findBar->field()->selectAll();
}

void ListWindow::endFind() {
    if (!m_findBar)
        return;
    // Emptying the field ends the model's find.
    m_findBar->field()->clear();
    if (!findShown())
        return;
    QWidget* focus = QApplication::focusWidget();
    const bool focusInBar = focus && m_findBar->isAncestorOf(focus);
    m_endFindKey->setEnabled(false);
    m_findBar->hide();
    setBelowContentHeight(0);
    if (focusInBar) {
        // Back to the list when a row is selected there, so the arrow keys go on from it.
        if (m_list->selectedRow() >= 0)
            m_list->setFocus(Qt::ShortcutFocusReason);
        else if (m_focusHere)
            m_focusHere->setFocus(Qt::ShortcutFocusReason);
    }
}

void ListWindow::showFindCounts() {
    if (m_findBar && m_list) {
        const TableModel* model = m_list->tableModel();
        m_findBar->setCounts(model->rowCount(), model->totalRowCount(), model->keptRowCount());
    }
}

void ListWindow::resizeEvent(QResizeEvent* event) {
    // The find bar first, so that the window's own size handler sees it in place.
    if (findShown())
        m_findBar->setGeometry(0, height() - menuBarHeight() - belowContentHeight(), width(),
                               belowContentHeight());
    PlacedWindow::resizeEvent(event);
}

bool ListWindow::eventFilter(QObject* watched, QEvent* event) {
    // Right after a change to the table, Ctrl+Z in a field takes that change back rather than
    // the field's typing: the field lets the key go on to Edit > Undo.
    if (event->type() == QEvent::ShortcutOverride && undoGoesToTable() &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Undo)) {
        event->ignore();
        return true;
    }
    return PlacedWindow::eventFilter(watched, event);
}
