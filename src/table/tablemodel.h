#pragma once

#include "table/findtext.h"
#include "table/textrows.h"

#include <functional>
#include <memory>
#include <optional>
#include <QAbstractTableModel>
#include <QTimer>
#include <vector>

class RowSearch;

// The model behind both list boxes: rows of N texts. It sorts itself when a heading is clicked,
// so its order is always the order the user sees and the order the file is written in.
//
// While a find is active the model shows only the rows that contain the find's text, in their
// order: the row numbers of the model's interface (rowCount(), row(), setRow(), removeRow() and
// the views' indexes) are then those of the rows shown, and each change goes to the true row
// behind. rows() always holds every row, which is what is saved. A row the user adds, imports or
// changes during a find shows whether it holds the text or not, so that it does not vanish under
// their hands; it goes once the find's text changes.
class TableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TableModel(int columns, QObject* parent = nullptr);
    ~TableModel() override;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
    bool moveRows(const QModelIndex& sourceParent, int sourceRow, int count,
                  const QModelIndex& destinationParent, int destinationChild) override;
    bool removeRows(int row, int count, const QModelIndex& parent = {}) override;

    // Rows may be dragged to another place (the Topics window); off by default.
    void setRowsMovable(bool movable) { m_rowsMovable = movable; }
    bool rowsMovable() const { return m_rowsMovable; }
    Qt::DropActions supportedDropActions() const override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    bool canDropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                         const QModelIndex& parent) const override;
    // Performs the move itself and returns false, so that the view never removes the source.
    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                      const QModelIndex& parent) override;

    const TextRows& rows() const { return m_rows; }
    // The rows a find shows, in their order, as a table of their own; none while every row
    // shows.
    std::optional<TextRows> rowsShownByFind() const;
    QStringList row(int row) const { return m_rows.row(sourceRow(row)); }
    QString cell(int row, int column) const { return m_rows.cell(sourceRow(row), column); }

    void appendRow(const QStringList& cells);
    // Appends many rows at once (one change for the views, however many rows).
    void appendRows(const TextRows& rows);
    // The same, taking the rows' text over where it can rather than copying it.
    void appendRows(TextRows&& rows);
    void setRow(int row, const QStringList& cells);
    void removeRow(int row);
    // Puts a row back at index `sourceRow` of rows() (the true order, not the rows shown).
    void insertRow(int sourceRow, const QStringList& cells);
    // Takes away `count` rows of rows() from index `firstSourceRow` on, shown or not (one change
    // for the views, however many rows).
    void removeSourceRows(int firstSourceRow, int count);
    void clear();
    void loadFileBytes(QByteArray bytes);
    // Rows of a file that is read piece by piece: room for the whole file, then each piece
    // appended as it comes (rows read, not changed: rowsEdited() is not sent).
    void reserveForFile(qsizetype bytes, double rowsPerByte) {
        m_rows.reserveForFile(bytes, rowsPerByte);
    }
    void appendPiece(TextRows&& piece);
    // True while the rows inserted are a piece of the file being read (not rows the user added).
    bool isReadingIn() const { return m_readingIn; }

    // The changes a history takes back, on indexes into rows() (shown or not):
    // Sorts as sort() does and returns the order applied (result[newIndex] == oldIndex).
    std::vector<quint32> sortRows(int column, Qt::SortOrder order);
    // Puts the rows in another order (see TextRows::reorder), or the other way round.
    void reorderRows(const std::vector<quint32>& order, TextRows::Direction direction);
    void reverseRows();
    void setSourceRow(int sourceRow, const QStringList& cells);
    // Moves one row so that it ends up at index `to` of the resulting order.
    void moveSourceRow(int from, int to);
    // Takes the rows from `firstSourceRow` on away and returns them (see TextRows::takeRowsFrom).
    TextRows takeSourceRowsFrom(int firstSourceRow);

    // Where a heading click (sort()) and a dragged row (dropMimeData()) go: by default the
    // model sorts or moves its rows itself; a document that keeps a history of the changes
    // takes them instead and makes each a step of its own. `move` gets indexes into rows(),
    // `to` in the resulting order.
    void setSortRequestHandler(std::function<void(int column, Qt::SortOrder order)> sort) {
        m_sortRequest = std::move(sort);
    }
    void setMoveRequestHandler(std::function<void(int from, int to)> move) {
        m_moveRequest = std::move(move);
    }

    // Find: from now on only the rows in which some cell contains `text` show, ignoring letter
    // case and accents; an empty text ends the find and shows every row. A search of a big table
    // goes on in slices from the event loop; until it is done the rows of the last search show.
    void setFindText(const QString& text);
    const QString& findText() const { return m_findText; }
    bool findActive() const { return !m_findText.isEmpty(); }
    bool isSearching() const { return m_search != nullptr; }
    // The rows that show only because they were added, imported or changed during this find:
    // they do not hold its text.
    int keptRowCount() const { return int(m_kept.size()); }
    // Every row, shown or not.
    int totalRowCount() const;
    // The index in rows() of a row shown (-1 when there is no such row), and the other way
    // round (-1 when the row is not shown).
    int sourceRow(int row) const;
    int shownRow(int sourceRow) const;
    // True while the model resets because a find changed the rows shown (the rows themselves
    // are the same).
    bool isRefiltering() const { return m_refiltering; }
    // How long one slice of a search may hold up the event loop (0: one batch of rows).
    void setSearchSliceMs(int ms) { m_searchSliceMs = ms; }

signals:
    // The number of rows shown or of all rows may have changed.
    void rowCountsChanged();
    // The rows themselves changed (added, changed, removed, moved or sorted), shown or not; not
    // sent when rows are read afresh, cleared, or a find shows others. `valuesKept`: the same
    // rows in another order (moved or sorted).
    void rowsEdited(bool valuesKept = false);

private:
    // Appends `added` rows by `append`, telling the views and keeping the find's rows.
    void appendRowsBy(int added, const std::function<void()>& append);
    // Reorders the rows with `apply`, keeping the rows a find shows, those it keeps in sight and
    // the views' indexes on the same rows; `newRowOf` gives, once `apply` has run, the new index
    // of a row by its old one.
    void reorder(const std::function<void()>& apply, const std::function<int(int)>& newRowOf);
    void startSearch(bool now);
    void continueSearch();
    void showOnly(std::vector<int> rows);
    void showAll();
    // After any change of the rows; `valuesKept` when they were only put in another order.
    void changedRows(bool valuesKept = false);
    void keepIfHidden(int sourceRow);
    std::vector<int> withKept(std::vector<int> found) const;

    TextRows m_rows;
    bool m_rowsMovable = false;

    QString m_findText;
    FindText m_find; // m_findText, folded
    // The rows added or changed during this find that do not hold its text, ascending indexes
    // into m_rows; shown until the text changes.
    std::vector<int> m_kept;
    // The rows shown while m_filtered, ascending indexes into m_rows; found for m_shownFor.
    bool m_filtered = false;
    std::vector<int> m_shown;
    FindText m_shownFor;
    std::unique_ptr<RowSearch> m_search;
    int m_searchLoopLevel = 0; // the event loop the search was started from
    int m_searchSliceMs;
    QTimer m_searchTimer;
    bool m_refiltering = false;
    bool m_readingIn = false;

    std::function<void(int, Qt::SortOrder)> m_sortRequest;
    std::function<void(int, int)> m_moveRequest;
};
