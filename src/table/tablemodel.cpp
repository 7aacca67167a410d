#include "table/tablemodel.h"

#include <QMimeData>

namespace {
const QString RowMimeType = QStringLiteral("application/x-notara-row");
}

TableModel::TableModel(int columns, QObject* parent)
    : QAbstractTableModel(parent), m_rows(columns) {}

int TableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(std::min<qsizetype>(m_rows.rowCount(), INT_MAX));
}

int TableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_rows.columnCount();
}

QVariant TableModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    // A cell only ever shows its beginning; handing a huge cell (a damaged file can hold
    // megabytes in one) to the view whole would make every paint lay out all of it.
    constexpr qsizetype kShownBytes = 4096;
    const QByteArrayView bytes = m_rows.cellUtf8(index.row(), index.column());
    if (bytes.size() <= kShownBytes)
        return m_rows.cell(index.row(), index.column());
    qsizetype cut = kShownBytes;
    while (cut > 0 && (uchar(bytes[cut]) & 0xC0) == 0x80) // not inside a character
        --cut;
    return QString::fromUtf8(bytes.first(cut));
}

QVariant TableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < columnCount())
        return QStringLiteral("Sort");
    return {};
}

Qt::ItemFlags TableModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return m_rowsMovable ? Qt::ItemIsDropEnabled : Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
    if (m_rowsMovable)
        flags |= Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
    return flags;
}

void TableModel::sort(int column, Qt::SortOrder order) {
    if (column < 0 || column >= columnCount())
        return;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    const std::vector<qsizetype> permutation = m_rows.sortByColumn(column, order);
    if (!before.isEmpty()) {
        std::vector<int> newRow(permutation.size());
        for (size_t i = 0; i < permutation.size(); ++i)
            newRow[size_t(permutation[i])] = int(i);
        QModelIndexList after;
        after.reserve(before.size());
        for (const QModelIndex& index : before)
            after.append(this->index(newRow[size_t(index.row())], index.column()));
        changePersistentIndexList(before, after);
    }
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

bool TableModel::moveRows(const QModelIndex& sourceParent, int sourceRow, int count,
                          const QModelIndex& destinationParent, int destinationChild) {
    const int rows = rowCount();
    if (sourceParent.isValid() || destinationParent.isValid() || count <= 0 || sourceRow < 0 ||
        sourceRow > rows - count || destinationChild < 0 || destinationChild > rows)
        return false;
    // destinationChild counts in the order before the move; inside or right after the moved
    // rows nothing changes.
    if (destinationChild >= sourceRow && destinationChild <= sourceRow + count)
        return false;
    if (!beginMoveRows(sourceParent, sourceRow, sourceRow + count - 1, destinationParent,
                       destinationChild))
        return false;
    const int to = destinationChild > sourceRow ? destinationChild - count : destinationChild;
    m_rows.moveRows(sourceRow, count, to);
    endMoveRows();
    return true;
}

bool TableModel::removeRows(int row, int count, const QModelIndex& parent) {
    if (parent.isValid() || row < 0 || count <= 0 || row > rowCount() - count)
        return false;
    beginRemoveRows(parent, row, row + count - 1);
    m_rows.removeRows(row, count);
    endRemoveRows();
    return true;
}

Qt::DropActions TableModel::supportedDropActions() const {
    return Qt::MoveAction;
}

QStringList TableModel::mimeTypes() const {
    return {RowMimeType};
}

QMimeData* TableModel::mimeData(const QModelIndexList& indexes) const {
    for (const QModelIndex& index : indexes) {
        if (checkIndex(index, CheckIndexOption::IndexIsValid)) {
            auto* data = new QMimeData;
            data->setData(RowMimeType, QByteArray::number(index.row()));
            return data;
        }
    }
    return nullptr;
}

namespace {
int draggedRow(const QMimeData* data, int rows) {
    if (!data || !data->hasFormat(RowMimeType))
        return -1;
    bool ok = false;
    const int row = data->data(RowMimeType).toInt(&ok);
    return ok && row >= 0 && row < rows ? row : -1;
}
} // namespace

bool TableModel::canDropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                                 const QModelIndex& parent) const {
    Q_UNUSED(row)
    Q_UNUSED(column)
    if (!m_rowsMovable || action != Qt::MoveAction)
        return false;
    if (parent.isValid() && !checkIndex(parent, CheckIndexOption::IndexIsValid))
        return false;
    return draggedRow(data, rowCount()) >= 0;
}

bool TableModel::dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                              const QModelIndex& parent) {
    if (!canDropMimeData(data, action, row, column, parent))
        return false;
    const int source = draggedRow(data, rowCount());
    // Dropped on a row: the dragged row goes before it. Dropped below the last row: at the end.
    int destination = rowCount();
    if (parent.isValid())
        destination = parent.row();
    else if (row >= 0 && row < rowCount())
        destination = row;
    moveRows({}, source, 1, {}, destination);
    return false;
}

void TableModel::appendRow(const QStringList& cells) {
    const int row = rowCount();
    beginInsertRows({}, row, row);
    m_rows.appendRow(cells);
    endInsertRows();
}

void TableModel::appendRows(const TextRows& rows) {
    if (rows.rowCount() == 0)
        return;
    const int first = rowCount();
    beginInsertRows({}, first, first + int(rows.rowCount()) - 1);
    m_rows.appendRows(rows);
    endInsertRows();
}

void TableModel::setRow(int row, const QStringList& cells) {
    if (row < 0 || row >= rowCount())
        return;
    m_rows.setRow(row, cells);
    emit dataChanged(index(row, 0), index(row, columnCount() - 1), {Qt::DisplayRole});
}

void TableModel::removeRow(int row) {
    removeRows(row, 1);
}

void TableModel::clear() {
    beginResetModel();
    m_rows.clear();
    endResetModel();
}

void TableModel::loadFileBytes(QByteArray bytes) {
    beginResetModel();
    m_rows.loadFileBytes(std::move(bytes));
    endResetModel();
}
