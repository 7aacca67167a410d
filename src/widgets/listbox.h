#pragma once

#include <QTableView>
#include <Qt>

class TableModel;

// The list box of both main windows: a table over a TableModel whose columns share the width
// equally, a heading row whose click sorts by that column (a second click on the same heading
// reverses the order), single selection that a click cannot clear, dotted grid lines and a
// vertical scroll bar only when needed.
class ListBox : public QTableView {
    Q_OBJECT
public:
    ListBox(TableModel* model, QWidget* parent = nullptr);

    TableModel* tableModel() const { return m_model; }
    int selectedRow() const; // -1 when none
    // The heading the shown order was last sorted by (-1: none since the rows last changed).
    int sortColumn() const { return m_sortColumn; }
    Qt::SortOrder sortOrder() const { return m_sortOrder; }
    void selectRow(int row);
    void clearRowSelection();

    // Lets the user drag a row to another place.
    void setRowsMovable(bool movable);

    int scrollPosition() const;
    void setScrollPosition(int position);

    // A row is being dragged to another place.
    bool dragging() const { return state() == DraggingState; }

signals:
    // The selection changed, by the user or by the program (also when rows went away).
    void changed();

protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override;

private:
    void headingClicked(int column);
    void forgetSortOrder();

    TableModel* m_model;
    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
};
