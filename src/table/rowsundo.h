#pragma once

#include <QObject>
#include <QStringList>
#include <variant>

class TableModel;

// The last change of a table's rows that Edit > Undo can take back: one row deleted, or a run of
// rows appended after all others (an import). Only the last such step is kept; a new one takes
// the place of the one before. Positions are indexes into all rows (TableModel::rows()), never
// those of the rows a find shows.
//
// A deleted row can always be put back. Appended rows can be taken away only while they are
// still the same rows at the same places, so the step is dropped as soon as the rows are sorted,
// read again, or one of them is changed; rows added after them do not matter.
class RowsUndo : public QObject {
    Q_OBJECT
public:
    explicit RowsUndo(TableModel* model);

    // The row at `sourceRow`, holding `cells`, is about to be deleted.
    void rowDeleted(int sourceRow, const QStringList& cells);
    // `count` rows have just been appended after all others.
    void rowsAppended(int count);
    // Nothing to undo any more (another topic, or the same one read afresh).
    void forget();

    bool canUndo() const { return !std::holds_alternative<std::monostate>(m_step); }
    // Takes the last step back on the model; false when there is none. `rowToShow` is then the
    // row (an index into all rows) to bring into view, or -1.
    bool undo(int& rowToShow);

signals:
    // canUndo() may have changed.
    void changed();

private:
    struct DeletedRow {
        QStringList cells;
        int at;
    };
    struct AppendedRows {
        int first;
        int count;
    };
    using Step = std::variant<std::monostate, DeletedRow, AppendedRows>;
    void setStep(Step step);
    void forgetAppended();
    void rowsChanged(int firstShown, int lastShown);

    TableModel* m_model;
    Step m_step;
};
