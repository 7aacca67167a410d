#include "widgets/listbox.h"

#include "table/rowexport.h"
#include "table/tablemodel.h"
#include "widgets/busycursor.h"
#include "widgets/readablecolour.h"
#include "widgets/wholetexttip.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QStyle>

ListBox::ListBox(TableModel* model, QWidget* parent) : QTableView(parent), m_model(model) {
    setModel(model);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(true);
    setGridStyle(Qt::DotLine);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::StyledPanel);
    // Tab leaves the list for the next control instead of walking through its cells.
    setTabKeyNavigation(false);
    // Rows stay readable in a dark theme that dims a list without the focus.
    ReadableColour::keepInactiveTextReadable(this);

    // Rows all have one height, so the view never asks a million rows for their size.
    QHeaderView* rows = verticalHeader();
    rows->hide();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setDefaultSectionSize(fontMetrics().height() + 4);

    QHeaderView* heading = horizontalHeader();
    heading->setSectionResizeMode(QHeaderView::Stretch);
    heading->setSectionsMovable(false);
    heading->setSectionsClickable(true);
    heading->setHighlightSections(false);
    heading->setSortIndicatorShown(false);
    connect(heading, &QHeaderView::sectionClicked, this, &ListBox::headingClicked);
    heading->viewport()->installEventFilter(this);

    // The heading's arrow tells which way the rows are sorted; once rows come, move or change,
    // the order is no longer that sort, and the next click starts again with ascending.
    connect(model, &QAbstractItemModel::rowsInserted, this, &ListBox::forgetSortOrder);
    connect(model, &QAbstractItemModel::rowsMoved, this, &ListBox::forgetSortOrder);
    // A find that shows other rows leaves their order as it was.
    connect(model, &QAbstractItemModel::modelReset, this, [this] {
        if (!m_model->isRefiltering())
            forgetSortOrder();
    });
    connect(model, &QAbstractItemModel::dataChanged, this, &ListBox::forgetSortOrder);
    // A row added at the end is brought into sight; the rows of a file coming in behind the
    // first ones leave the list where the user has it.
    connect(model, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int, int last) {
                updateGeometries();
                if (m_model->isReadingIn())
                    return;
                scrollTo(m_model->index(last, 0));
            });

    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &ListBox::selectionChangedByAnyone);
    connect(model, &QAbstractItemModel::modelAboutToBeReset, this, &ListBox::aboutToReset);
    connect(model, &QAbstractItemModel::modelReset, this, &ListBox::wasReset);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &ListBox::changed);
}

void ListBox::selectionChangedByAnyone() {
    if (!m_quiet)
        emit changed();
}

void ListBox::aboutToReset() {
    m_keepingSelection = m_model->isRefiltering();
    m_keptSourceRow = m_keepingSelection ? m_model->sourceRow(selectedRow()) : -1;
}

void ListBox::wasReset() {
    if (!m_keepingSelection) {
        emit changed();
        return;
    }
    // A find showed other rows: the selected row stays selected while it shows, and the fields
    // that show it are left alone.
    m_keepingSelection = false;
    if (m_keptSourceRow < 0)
        return;
    const int row = m_model->shownRow(m_keptSourceRow);
    if (row < 0) {
        emit changed();
        return;
    }
    m_quiet = true;
    selectRow(row);
    m_quiet = false;
    scrollTo(m_model->index(row, 0), QAbstractItemView::PositionAtCenter);
}

int ListBox::selectedRow() const {
    const QModelIndexList rows = selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void ListBox::selectRow(int row) {
    QTableView::selectRow(row);
}

void ListBox::clearRowSelection() {
    selectionModel()->clearSelection();
    selectionModel()->clearCurrentIndex();
}

void ListBox::setRowsMovable(bool movable) {
    m_model->setRowsMovable(movable);
    setDragEnabled(movable);
    setAcceptDrops(movable);
    setDragDropMode(movable ? QAbstractItemView::InternalMove : QAbstractItemView::NoDragDrop);
    setDefaultDropAction(Qt::MoveAction);
    setDragDropOverwriteMode(false);
    setDropIndicatorShown(movable);
}

int ListBox::scrollPosition() const {
    return verticalScrollBar()->value();
}

void ListBox::setScrollPosition(int position) {
    verticalScrollBar()->setValue(position);
}

QItemSelectionModel::SelectionFlags ListBox::selectionCommand(const QModelIndex& index,
                                                              const QEvent* event) const {
    // Once a row is selected only the program clears the selection: a click on empty space or
    // a Ctrl+click on the selected row leaves it selected.
    if (!index.isValid())
        return QItemSelectionModel::NoUpdate;
    const QItemSelectionModel::SelectionFlags command = QTableView::selectionCommand(index, event);
    if (command.testFlag(QItemSelectionModel::Deselect) ||
        command.testFlag(QItemSelectionModel::Toggle))
        return QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
    return command;
}

QModelIndex ListBox::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) {
    // Home and End go to the first and the last row; left and right have nowhere to go, since
    // whole rows are selected.
    const int rows = m_model->rowCount();
    switch (cursorAction) {
    case MoveHome:
        return rows > 0 ? m_model->index(0, 0) : QModelIndex();
    case MoveEnd:
        return rows > 0 ? m_model->index(rows - 1, 0) : QModelIndex();
    case MoveLeft:
    case MoveRight:
    case MoveNext:
    case MovePrevious:
        return currentIndex();
    default:
        return QTableView::moveCursor(cursorAction, modifiers);
    }
}

void ListBox::keyPressEvent(QKeyEvent* event) {
    const Qt::KeyboardModifiers modifiers =
        event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    const int key = event->key();
#if defined(Q_OS_MACOS)
    // The key marked "delete" on a Mac keyboard is Backspace.
    const bool deleteKey = key == Qt::Key_Delete || key == Qt::Key_Backspace;
#else
    const bool deleteKey = key == Qt::Key_Delete;
#endif
    if (deleteKey && modifiers == Qt::NoModifier) {
        emit deletePressed(event->modifiers().testFlag(Qt::ShiftModifier));
        event->accept();
        return;
    }
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && modifiers == Qt::NoModifier) {
        emit returnPressed();
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Copy)) {
        copySelectedRow();
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

bool ListBox::copySelectedRow() const {
    const int row = selectedRow();
    if (row < 0)
        return false;
    const QStringList cells = m_model->row(row);
    auto* data = new QMimeData;
    data->setText(RowExport::tabSeparated(cells));
    data->setData(QStringLiteral("text/csv"), RowExport::csvLine(cells));
    QGuiApplication::clipboard()->setMimeData(data);
    return true;
}

bool ListBox::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        // Only a cell cut short gets a tooltip: the whole of its text.
        const auto* help = static_cast<QHelpEvent*>(event);
        const QModelIndex index = indexAt(help->pos());
        const QString text = index.isValid() ? index.data().toString() : QString();
        const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
        const QRect cell = visualRect(index);
        WholeTextTip::show(help, viewport(), text, cell, cell.width() - 2 * margin);
        return true;
    }
    return QTableView::viewportEvent(event);
}

bool ListBox::eventFilter(QObject* watched, QEvent* event) {
    QHeaderView* heading = horizontalHeader();
    if (watched != heading->viewport() || event->type() != QEvent::ToolTip)
        return QTableView::eventFilter(watched, event);
    // A heading cut short shows its whole text, as a cell does.
    const auto* help = static_cast<QHelpEvent*>(event);
    const int section = heading->logicalIndexAt(help->pos());
    const QString text =
        section < 0 ? QString() : m_model->headerData(section, Qt::Horizontal).toString();
    int available = heading->sectionSize(section) -
                    2 * heading->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, heading);
    if (heading->isSortIndicatorShown())
        available -= heading->style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, heading);
    const QRect area(heading->sectionViewportPosition(section), 0, heading->sectionSize(section),
                     heading->height());
    WholeTextTip::show(help, heading->viewport(), text, area, available);
    return true;
}

void ListBox::headingClicked(int column) {
    if (column == m_sortColumn)
        m_sortOrder = m_sortOrder == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    else
        m_sortOrder = Qt::AscendingOrder;
    m_sortColumn = column;
    horizontalHeader()->setSortIndicatorShown(true);
    horizontalHeader()->setSortIndicator(column, m_sortOrder);
    BusyCursor busy(m_model->rowCount(), BusyCursor::kRows);
    m_model->sort(column, m_sortOrder);
    // The selected row, which the fields show, stays in sight at its new place.
    const int selected = selectedRow();
    if (selected >= 0)
        scrollTo(m_model->index(selected, 0), QAbstractItemView::PositionAtCenter);
}

void ListBox::forgetSortOrder() {
    m_sortColumn = -1;
    m_sortOrder = Qt::AscendingOrder;
    horizontalHeader()->setSortIndicatorShown(false);
}
