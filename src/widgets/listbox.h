#pragma once

#include <Qt>
#include <QTableView>

class TableModel;

// The list box of both main windows: a table over a TableModel whose columns share the width
// equally, a heading row whose click sorts by that column (a second click on the same heading
// reverses the order), single selection that a click cannot clear, dotted grid lines and a
// vertical scroll bar only when needed.
//
// From the keyboard: the arrow keys, Home, End, Page Up and Page Down move the selection;
// Delete, Return and Enter are passed on to the window; Ctrl+C copies the selected row. A cell
// too narrow for its text shows the whole text as a tooltip. While a find changes the rows
// shown, the selected row stays selected as long as it shows; after a sort it is in sight.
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

    // Puts the selected row on the clipboard: its cells with a TAB between them as text, and
    // as a line of CSV for programs that take it. False when no row is selected.
    bool copySelectedRow() const;

    // A row is being dragged to another place.
    bool dragging() const { return state() == DraggingState; }

signals:
    // The selection changed, by the user or by the program (also when rows went away).
    void changed();
    // The Delete key (with Shift: `withoutQuestion`), and Return or Enter, in the list.
    void deletePressed(bool withoutQuestion);
    void returnPressed();

protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void headingClicked(int column);
    void selectionChangedByAnyone();
    void aboutToReset();
    void wasReset();
    void forgetSortOrder();

    TableModel* m_model;
    // Across a reset of the model by a find: the selected row (in all rows), -1 for none.
    int m_keptSourceRow = -1;
    bool m_keepingSelection = false;
    bool m_quiet = false; // selecting the kept row again is no change
    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
};
