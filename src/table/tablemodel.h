#pragma once

#include "table/textrows.h"

#include <QAbstractTableModel>

// The model behind both list boxes: rows of N texts. It sorts itself when a heading is clicked,
// so its order is always the order the user sees and the order the file is written in.
class TableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TableModel(int columns, QObject* parent = nullptr);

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
    QStringList row(int row) const { return m_rows.row(row); }
    QString cell(int row, int column) const { return m_rows.cell(row, column); }

    void appendRow(const QStringList& cells);
    // Appends many rows at once (one change for the views, however many rows).
    void appendRows(const TextRows& rows);
    void setRow(int row, const QStringList& cells);
    void removeRow(int row);
    void clear();
    void loadFileBytes(QByteArray bytes);

private:
    TextRows m_rows;
    bool m_rowsMovable = false;
};
