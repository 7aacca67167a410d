#include "table/rowsundo.h"

#include "table/tablemodel.h"

#include <algorithm>
#include <utility>

RowsUndo::RowsUndo(TableModel* model) : QObject(model), m_model(model) {
    // Sorted, or read again from the file: the appended rows are no longer where they were.
    connect(model, &QAbstractItemModel::layoutChanged, this, &RowsUndo::forgetAppended);
    connect(model, &QAbstractItemModel::modelReset, this, [this] {
        // A find that shows other rows leaves the rows themselves as they were.
        if (!m_model->isRefiltering())
            forgetAppended();
    });
    connect(model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
                rowsChanged(topLeft.row(), bottomRight.row());
            });
}

void RowsUndo::rowDeleted(int sourceRow, const QStringList& cells) {
    setStep(DeletedRow{cells, sourceRow});
}

void RowsUndo::rowsAppended(int count) {
    if (count <= 0)
        return;
    setStep(AppendedRows{m_model->totalRowCount() - count, count});
}

void RowsUndo::forget() {
    setStep(std::monostate());
}

void RowsUndo::setStep(Step step) {
    const bool could = canUndo();
    m_step = std::move(step);
    if (canUndo() || could)
        emit changed();
}

void RowsUndo::forgetAppended() {
    if (std::holds_alternative<AppendedRows>(m_step))
        forget();
}

// A row changed in place: taking the appended rows away would also take away that change.
void RowsUndo::rowsChanged(int firstShown, int lastShown) {
    const auto* appended = std::get_if<AppendedRows>(&m_step);
    if (!appended)
        return;
    for (int row = firstShown; row <= lastShown; ++row) {
        const int source = m_model->sourceRow(row);
        if (source >= appended->first && source < appended->first + appended->count) {
            forget();
            return;
        }
    }
}

bool RowsUndo::undo(int& rowToShow) {
    rowToShow = -1;
    const Step step = m_step;
    forget();
    if (const auto* deleted = std::get_if<DeletedRow>(&step)) {
        const int at = std::min(deleted->at, m_model->totalRowCount());
        m_model->insertRow(at, deleted->cells);
        rowToShow = at;
        return true;
    }
    if (const auto* appended = std::get_if<AppendedRows>(&step)) {
        m_model->removeSourceRows(appended->first, appended->count);
        return true;
    }
    return false;
}
