#include "widgets/listwindow.h"

#include "files/conflictcopies.h"
#include "files/datafolder.h"
#include "platform/useranswers.h"
#include "state/sharedstate.h"
#include "table/tablemodel.h"
#include "widgets/busycursor.h"
#include "widgets/findbar.h"
#include "widgets/listbox.h"
#include "widgets/listdocumentuser.h"

#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QUndoStack>

#include <algorithm>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QResizeEvent>
#include <QShortcut>
#include <QTextDocument>
#include <utility>

ListWindow::ListWindow(SharedState& state, int columns, const QString& rowName, QSize designSize,
                       QSize minimumContent, QSize maximumContent, bool closeBox)
    : PlacedWindow(designSize, minimumContent, maximumContent, closeBox), m_state(state),
      m_document(new TableDocument(columns, rowName, this)) {
    connect(m_document, &TableDocument::backgroundSaveFailed, this,
            [this](const QString& path, const QString& error) {
                UserAnswers::current().message(this, saveFailedText(path, error));
            });
    // Said once as the rows change; the save points say it again on the way out.
    connect(m_document, &TableDocument::unreadableFileKept, this, [this](const QString& path) {
        UserAnswers::current().message(this, notSavedText(path));
    });
    // A sync tool may leave a conflict copy while the list is shown.
    connect(m_document, &TableDocument::folderChanged, this, &ListWindow::offerConflictCopies);
    connect(m_document, &TableDocument::loadProgressed, this, &ListWindow::loadProgressed);
    connect(m_document, &TableDocument::waitingForLoad, this, [](bool waiting) {
        if (waiting)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QGuiApplication::restoreOverrideCursor();
    });
    // Found out halfway through: said as when the file cannot be read at all.
    connect(m_document, &TableDocument::loadFailed, this,
            [this](const QString& path, const QString& error) {
                m_whenRead = nullptr;
                UserAnswers::current().message(this, readFailedText(path, error));
            });
}

ListWindow::~ListWindow() {
    // The focus moves while the controls go; this window is no longer there to follow it.
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
    // The document goes after the window's widgets; nothing of it may reach them meanwhile.
    m_document->history()->disconnect(this);
    m_document->disconnect(this);
    m_document->setUser(nullptr);
}

TableDocument::Read ListWindow::readList(const QString& path, const QString& what) {
    m_whenRead = nullptr;
    if (path.isEmpty()) {
        m_document->unload();
        return TableDocument::Read::Missing;
    }
    QString error;
    const TableDocument::Read read = m_document->load(path, what, &error);
    if (read == TableDocument::Read::Unreadable)
        UserAnswers::current().message(this, readFailedText(path, error));
    m_copiesPutOff.clear();
    offerConflictCopies();
    return read;
}

void ListWindow::changeEvent(QEvent* event) {
    PlacedWindow::changeEvent(event);
    // While the file is still being read, the end of the load looks at it and its copies.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !m_document->isLoading()) {
        m_document->lookAtFile();
        offerConflictCopies();
    }
}

void ListWindow::offerConflictCopies() {
    const QString path = m_document->path();
    if (path.isEmpty() || m_document->isLoading() || m_document->keepsUnreadableFile() ||
        m_offeringCopies || m_state.nobodyToAsk() || QApplication::activeModalWidget())
        return;
    m_offeringCopies = true;
    const QStringList copies = ConflictCopies::copiesOf(path);
    for (const QString& copy : copies) {
        if (m_copiesPutOff.contains(copy) || !QFileInfo::exists(copy))
            continue;
        const QString text = tr("Notara 2 has found \"%1\" beside \"%2\": a copy that a sync tool "
                                "left when the file was changed in two places at once.\n\n"
                                "Merge adds every row of the copy that the list does not hold yet, "
                                "and then moves the copy to the folder \"%3\".  Not Now leaves the "
                                "copy where it is until the list is next opened.")
                                 .arg(QFileInfo(copy).fileName(), QFileInfo(path).fileName(),
                                      DataFolder::conflictsFolderPath());
        if (UserAnswers::current().mergeCopy(this, text) == UserAnswers::CopyAnswer::NotNow) {
            m_copiesPutOff.insert(copy);
            continue;
        }
        BusyCursor busy(QFileInfo(copy).size(), BusyCursor::kBytes);
        QString error;
        const TableDocument::Result merged = m_document->mergeCopy(copy, &error);
        if (merged == TableDocument::Result::Saved)
            continue;
        // Not merged: asked again when the list is next opened. A save before the merge that
        // the user cancelled, or answered by taking the other version, needs no word.
        m_copiesPutOff.insert(copy);
        if (merged == TableDocument::Result::NotRows)
            UserAnswers::current().message(
                this, tr("\"%1\" holds no rows that Notara 2 can merge; it is left "
                         "where it is.")
                          .arg(copy));
        else if (merged == TableDocument::Result::Failed)
            UserAnswers::current().message(
                this, tr("The copy \"%1\" could not be merged: %2.").arg(copy, error));
    }
    m_offeringCopies = false;
}

void ListWindow::waitForWholeList() {
    m_document->finishLoading();
}

void ListWindow::whenListRead(std::function<void()> then) {
    m_whenRead = nullptr;
    if (!m_document->isLoading()) {
        if (!m_document->keepsUnreadableFile())
            then();
        return;
    }
    m_whenRead = std::move(then);
}

void ListWindow::loadProgressed() {
    showFindCounts();
    showLoadingNote();
    if (m_document->isLoading())
        return;
    if (m_whenRead)
        std::exchange(m_whenRead, nullptr)();
    // Copies a sync tool left are offered once the whole list is there to merge them into, and
    // not inside the action that waited for the load (a question there would change the rows
    // under it).
    QTimer::singleShot(0, this, &ListWindow::offerConflictCopies);
}

TableDocument::Result ListWindow::saveList() {
    BusyCursor busy(model()->totalRowCount(), BusyCursor::kRows);
    QString error;
    const TableDocument::Result result = m_document->save(&error);
    if (result == TableDocument::Result::Unreadable) {
        UserAnswers::current().message(this, notSavedText(m_document->path()) + nextTryHint());
        return TableDocument::Result::Failed;
    }
    if (result == TableDocument::Result::Failed)
        UserAnswers::current().message(this, saveFailedText(m_document->path(), error));
    return result;
}

bool ListWindow::mayLeaveAfter(TableDocument::Result saved) {
    if (saved == TableDocument::Result::Cancelled)
        return false;
    if (saved == TableDocument::Result::Failed && !m_leaveAfterFailedSave) {
        m_leaveAfterFailedSave = true;
        return false;
    }
    m_leaveAfterFailedSave = false;
    return true;
}

bool ListWindow::staysOpenAfter(TableDocument::Result saved) {
    if (saved == TableDocument::Result::Cancelled) {
        m_state.callOffQuit();
        return true;
    }
    return saved == TableDocument::Result::Failed && m_state.stayOpenAfterFailedSave();
}

bool ListWindow::canUndoLastStep() const {
    return m_document->history()->canUndo();
}

void ListWindow::undoLastStep() {
    m_document->history()->undo();
}

void ListWindow::addHistoryItems() {
    QMenuBar* bar = menuBar();
    QMenu* edit = nullptr;
    for (QAction* title : bar->actions()) {
        if (title->objectName() == u"EditMenu")
            edit = title->menu();
    }
    if (!edit)
        return;
    QUndoStack* history = m_document->history();
    QAction* separator = edit->addSeparator();
    separator->setObjectName(QStringLiteral("EditHistorySeparator"));
    // Ctrl+Z belongs to the Undo item above, which takes back this same step when no field has
    // the focus (or right after the change), so this item has no key of its own.
    QAction* undo = history->createUndoAction(edit, tr("U&ndo"));
    undo->setObjectName(QStringLiteral("EditUndoStep"));
    QAction* redo = history->createRedoAction(edit, tr("&Redo"));
    redo->setObjectName(QStringLiteral("EditRedoStep"));
    redo->setShortcuts(
        {QKeySequence(QStringLiteral("Ctrl+Shift+Z")), QKeySequence(QStringLiteral("Ctrl+Y"))});
    redo->setShortcutContext(Qt::WindowShortcut);
    for (QAction* item : {separator, undo, redo})
        item->setMenuRole(QAction::NoRole);
    edit->addAction(undo);
    edit->addAction(redo);
    connect(history, &QUndoStack::indexChanged, this, &ListWindow::updateUndoItem);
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
    // A child of the list beside its viewport, so that it stays in place as the rows scroll.
    m_loadingNote = new QLabel(list);
    m_loadingNote->setObjectName(QStringLiteral("LoadingNote"));
    m_loadingNote->setAutoFillBackground(true);
    m_loadingNote->setFrameShape(QFrame::StyledPanel);
    m_loadingNote->setMargin(2);
    m_loadingNote->hide();
    list->viewport()->installEventFilter(this);
    TableModel* model = list->tableModel();
    // A find looks through the whole table.
    connect(m_findBar, &FindBar::textChanged, model, [this, model](const QString& text) {
        waitForWholeList();
        model->setFindText(text);
    });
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
    m_user =
        std::make_unique<ListDocumentUser>(this, list, [this] { return m_state.nobodyToAsk(); });
    m_document->setUser(m_user.get());
    addHistoryItems();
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
        showLoadingNote();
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
    showLoadingNote();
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
        if (m_document->isLoading()) {
            m_findBar->setLoading(m_document->loadPercent());
            return;
        }
        m_findBar->setCounts(model->rowCount(), model->totalRowCount(), model->keptRowCount());
    }
}

void ListWindow::showLoadingNote() {
    if (!m_loadingNote)
        return;
    if (!m_document->isLoading() || findShown()) {
        m_loadingNote->hide();
        return;
    }
    m_loadingNote->setText(FindBar::loadingText(m_document->loadPercent()));
    m_loadingNote->adjustSize();
    const QRect rows = m_list->viewport()->geometry();
    const int left = std::max(rows.left() + 4, FindBar::countLeft() - m_list->x());
    m_loadingNote->move(left, rows.bottom() - m_loadingNote->height() - 4);
    m_loadingNote->show();
    m_loadingNote->raise();
}

void ListWindow::resizeEvent(QResizeEvent* event) {
    // The find bar first, so that the window's own size handler sees it in place.
    if (findShown())
        m_findBar->setGeometry(0, height() - menuBarHeight() - belowContentHeight(), width(),
                               belowContentHeight());
    PlacedWindow::resizeEvent(event);
}

bool ListWindow::eventFilter(QObject* watched, QEvent* event) {
    // The note stays at the foot of the rows as the list is laid out.
    if (event->type() == QEvent::Resize && m_list && watched == m_list->viewport())
        showLoadingNote();
    // Right after a change to the table, Ctrl+Z in a field takes that change back rather than
    // the field's typing, and Redo brings it again: the field lets the key go on to the Edit
    // menu's item.
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool undo = key->matches(QKeySequence::Undo) && undoGoesToTable();
        const bool redo = (key->matches(QKeySequence::Redo) ||
                           key->keyCombination() == QKeyCombination(Qt::CTRL, Qt::Key_Y)) &&
                          m_tableChangedLast && m_document->history()->canRedo();
        if (undo || redo) {
            event->ignore();
            return true;
        }
    }
    return PlacedWindow::eventFilter(watched, event);
}
