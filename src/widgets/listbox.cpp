#include "widgets/listbox.h"

#include "widgets/busycursor.h"
#include "table/tablemodel.h"

#include <QHeaderView>
#include <QScrollBar>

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

    // The heading's arrow tells which way the rows are sorted; once rows come, move or change,
    // the order is no longer that sort, and the next click starts again with ascending.
    connect(model, &QAbstractItemModel::rowsInserted, this, &ListBox::forgetSortOrder);
    connect(model, &QAbstractItemModel::rowsMoved, this, &ListBox::forgetSortOrder);
    connect(model, &QAbstractItemModel::modelReset, this, &ListBox::forgetSortOrder);
    connect(model, &QAbstractItemModel::dataChanged, this, &ListBox::forgetSortOrder);
    // A row added at the end is brought into sight.
    connect(model, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int, int last) {
                updateGeometries();
                scrollTo(m_model->index(last, 0));
            });

    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &ListBox::changed);
    connect(model, &QAbstractItemModel::modelReset, this, &ListBox::changed);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &ListBox::changed);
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
}

void ListBox::forgetSortOrder() {
    m_sortColumn = -1;
    m_sortOrder = Qt::AscendingOrder;
    horizontalHeader()->setSortIndicatorShown(false);
}
