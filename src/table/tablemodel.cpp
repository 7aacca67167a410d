#include "table/tablemodel.h"

#include "table/memorypolicy.h"
#include "table/rowsearch.h"

#include <algorithm>
#include <iterator>
#include <QMimeData>
#include <QThread>

namespace {
const QString RowMimeType = QStringLiteral("application/x-notara-row");
// How long one slice of a search may hold up the event loop: well below what a user notices.
constexpr int kSearchSliceMs = 25;

// Ascending indexes into all rows, after a row was put in at `sourceRow`.
void makeRoom(std::vector<int>& rows, int sourceRow) {
    for (auto later = std::lower_bound(rows.begin(), rows.end(), sourceRow); later != rows.end();
         ++later)
        ++*later;
}

// Ascending indexes into all rows, after the rows `gone` (ascending) were taken away.
void dropRows(std::vector<int>& rows, const std::vector<int>& gone) {
    std::vector<int> left;
    std::set_difference(rows.begin(), rows.end(), gone.begin(), gone.end(),
                        std::back_inserter(left));
    for (int& row : left)
        row -= int(std::lower_bound(gone.begin(), gone.end(), row) - gone.begin());
    rows = std::move(left);
}

// The same, after the run of `count` rows from `first` on was taken away.
void dropRun(std::vector<int>& rows, int first, int count) {
    const auto begin = std::lower_bound(rows.begin(), rows.end(), first);
    const auto end = std::lower_bound(begin, rows.end(), first + count);
    for (auto later = rows.erase(begin, end); later != rows.end(); ++later)
        *later -= count;
}
} // namespace

TableModel::TableModel(int columns, QObject* parent)
    : QAbstractTableModel(parent), m_rows(columns), m_searchSliceMs(kSearchSliceMs) {
    m_searchTimer.setSingleShot(true);
    m_searchTimer.setInterval(0);
    connect(&m_searchTimer, &QTimer::timeout, this, &TableModel::continueSearch);
}

TableModel::~TableModel() = default;

int TableModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid())
        return 0;
    return m_filtered ? int(m_shown.size()) : totalRowCount();
}

std::optional<TextRows> TableModel::rowsShownByFind() const {
    if (!m_filtered)
        return std::nullopt;
    TextRows shown(m_rows.columnCount());
    for (const int row : m_shown)
        shown.appendRow(m_rows.row(row));
    return shown;
}

int TableModel::totalRowCount() const {
    return int(std::min<qsizetype>(m_rows.rowCount(), INT_MAX));
}

int TableModel::sourceRow(int row) const {
    if (row < 0 || row >= rowCount())
        return -1;
    return m_filtered ? m_shown[size_t(row)] : row;
}

int TableModel::shownRow(int sourceRow) const {
    if (sourceRow < 0 || sourceRow >= totalRowCount())
        return -1;
    if (!m_filtered)
        return sourceRow;
    const auto found = std::lower_bound(m_shown.begin(), m_shown.end(), sourceRow);
    return found != m_shown.end() && *found == sourceRow ? int(found - m_shown.begin()) : -1;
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
    const int row = m_filtered ? m_shown[size_t(index.row())] : index.row();
    const QByteArrayView bytes = m_rows.cellUtf8(row, index.column());
    if (bytes.size() <= kShownBytes)
        return m_rows.cell(row, index.column());
    qsizetype cut = kShownBytes;
    while (cut > 0 && (uchar(bytes[cut]) & 0xC0) == 0x80) // not inside a character
        --cut;
    return QString::fromUtf8(bytes.first(cut));
}

QVariant TableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < columnCount())
        return tr("Sort");
    return {};
}

Qt::ItemFlags TableModel::flags(const QModelIndex& index) const {
    // Rows are not dragged while a find hides some: a place among the rows shown is no place
    // among all rows.
    const bool movable = m_rowsMovable && !findActive();
    if (!index.isValid())
        return movable ? Qt::ItemIsDropEnabled : Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
    if (movable)
        flags |= Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
    return flags;
}

void TableModel::sort(int column, Qt::SortOrder order) {
    if (m_sortRequest)
        m_sortRequest(column, order);
    else
        sortRows(column, order);
}

std::vector<quint32> TableModel::sortRows(int column, Qt::SortOrder order) {
    if (column < 0 || column >= columnCount())
        return {};
    std::vector<quint32> permutation;
    std::vector<int> newRow;
    reorder([&] { permutation = m_rows.sortByColumn(column, order); },
            [&](int old) {
                if (newRow.empty()) {
                    newRow.resize(permutation.size());
                    for (size_t i = 0; i < permutation.size(); ++i)
                        newRow[permutation[i]] = int(i);
                }
                return newRow[size_t(old)];
            });
    return permutation;
}

void TableModel::reorderRows(const std::vector<quint32>& order, TextRows::Direction direction) {
    if (qsizetype(order.size()) != m_rows.rowCount())
        return;
    std::vector<int> newRow;
    reorder([&] { m_rows.reorder(order.data(), direction); },
            [&](int old) {
                if (direction == TextRows::Direction::Inverse)
                    return int(order[size_t(old)]);
                if (newRow.empty()) {
                    newRow.resize(order.size());
                    for (size_t i = 0; i < order.size(); ++i)
                        newRow[order[i]] = int(i);
                }
                return newRow[size_t(old)];
            });
}

void TableModel::reverseRows() {
    const int last = totalRowCount() - 1;
    reorder([this] { m_rows.reverse(); }, [last](int old) { return last - old; });
}

void TableModel::moveSourceRow(int from, int to) {
    const int rows = totalRowCount();
    if (from < 0 || from >= rows || to < 0 || to >= rows || from == to)
        return;
    if (!m_filtered && !findActive()) {
        moveRows({}, from, 1, {}, to > from ? to + 1 : to);
        return;
    }
    reorder([&] { m_rows.moveRow(from, to); },
            [from, to](int old) {
                if (old == from)
                    return to;
                if (from < to && old > from && old <= to)
                    return old - 1;
                if (to < from && old >= to && old < from)
                    return old + 1;
                return old;
            });
}

void TableModel::reorder(const std::function<void()>& apply,
                         const std::function<int(int)>& newRowOf) {
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    apply();
    if (!before.isEmpty() || m_filtered || !m_kept.empty()) {
        // The rows shown stay the same rows, now in the new order.
        const std::vector<int> shownBefore = m_shown;
        if (m_filtered) {
            std::vector<bool> shown(static_cast<size_t>(totalRowCount()));
            for (const int row : m_shown)
                shown[size_t(newRowOf(row))] = true;
            m_shown.clear();
            for (size_t row = 0; row < shown.size(); ++row) {
                if (shown[row])
                    m_shown.push_back(int(row));
            }
        }
        for (int& row : m_kept)
            row = newRowOf(row);
        std::sort(m_kept.begin(), m_kept.end());
        QModelIndexList after;
        after.reserve(before.size());
        for (const QModelIndex& index : before) {
            const int oldSource = m_filtered ? shownBefore[size_t(index.row())] : index.row();
            after.append(this->index(shownRow(newRowOf(oldSource)), index.column()));
        }
        changePersistentIndexList(before, after);
    }
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    changedRows(true);
}

bool TableModel::moveRows(const QModelIndex& sourceParent, int sourceRow, int count,
                          const QModelIndex& destinationParent, int destinationChild) {
    const int rows = rowCount();
    if (sourceParent.isValid() || destinationParent.isValid() || count <= 0 || sourceRow < 0 ||
        sourceRow > rows - count || destinationChild < 0 || destinationChild > rows || findActive())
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
    changedRows(true);
    return true;
}

bool TableModel::removeRows(int row, int count, const QModelIndex& parent) {
    if (parent.isValid() || row < 0 || count <= 0 || row > rowCount() - count)
        return false;
    beginRemoveRows(parent, row, row + count - 1);
    if (!m_filtered) {
        m_rows.removeRows(row, count);
        dropRun(m_kept, row, count);
    } else {
        // The rows shown are one run, but the true rows behind them need not be.
        const auto first = m_shown.begin() + row;
        const std::vector<int> gone(first, first + count);
        m_shown.erase(first, first + count);
        for (auto source = gone.rbegin(); source != gone.rend(); ++source)
            m_rows.removeRow(*source);
        for (int& source : m_shown)
            source -= int(std::lower_bound(gone.begin(), gone.end(), source) - gone.begin());
        if (!m_kept.empty())
            dropRows(m_kept, gone);
    }
    endRemoveRows();
    changedRows();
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
    if (m_moveRequest) {
        // In the resulting order; on or right after itself the row stays where it is.
        if (destination != source && destination != source + 1)
            m_moveRequest(source, destination > source ? destination - 1 : destination);
    } else {
        moveRows({}, source, 1, {}, destination);
    }
    return false;
}

void TableModel::appendRow(const QStringList& cells) {
    insertRow(totalRowCount(), cells);
}

void TableModel::insertRow(int sourceRow, const QStringList& cells) {
    sourceRow = std::clamp(sourceRow, 0, totalRowCount());
    makeRoom(m_kept, sourceRow);
    if (!m_filtered) {
        beginInsertRows({}, sourceRow, sourceRow);
        m_rows.insertRow(sourceRow, cells);
        endInsertRows();
    } else {
        // The rows shown are the same rows as before, some one place further down; the new row
        // shows among them, holding the text or not.
        m_rows.insertRow(sourceRow, cells);
        makeRoom(m_shown, sourceRow);
        const auto at = std::lower_bound(m_shown.begin(), m_shown.end(), sourceRow);
        const int row = int(at - m_shown.begin());
        beginInsertRows({}, row, row);
        m_shown.insert(at, sourceRow);
        endInsertRows();
    }
    keepIfHidden(sourceRow);
    changedRows();
}

void TableModel::appendRows(const TextRows& rows) {
    appendRowsBy(int(rows.rowCount()), [&] { m_rows.appendRows(rows); });
}

void TableModel::appendRows(TextRows&& rows) {
    appendRowsBy(int(rows.rowCount()), [&] { m_rows.appendRows(std::move(rows)); });
}

void TableModel::appendRowsBy(int added, const std::function<void()>& append) {
    if (added == 0)
        return;
    if (!m_filtered) {
        const int first = rowCount();
        beginInsertRows({}, first, first + added - 1);
        append();
        endInsertRows();
    } else {
        // The new rows show after the rows shown, holding the text or not.
        const int first = totalRowCount();
        const int shown = rowCount();
        beginInsertRows({}, shown, shown + added - 1);
        append();
        for (int row = first; row < totalRowCount(); ++row)
            m_shown.push_back(row);
        endInsertRows();
    }
    if (findActive()) {
        for (int row = totalRowCount() - added; row < totalRowCount(); ++row)
            keepIfHidden(row);
    }
    changedRows();
}

void TableModel::removeSourceRows(int firstSourceRow, int count) {
    const int total = totalRowCount();
    firstSourceRow = std::clamp(firstSourceRow, 0, total);
    count = std::min(count, total - firstSourceRow);
    if (count <= 0)
        return;
    if (!m_filtered) {
        removeRows(firstSourceRow, count);
        return;
    }
    // The rows shown among them are one run of the rows shown; those after them stay the same
    // rows, `count` places further up.
    const auto begin = std::lower_bound(m_shown.begin(), m_shown.end(), firstSourceRow);
    const auto end = std::lower_bound(begin, m_shown.end(), firstSourceRow + count);
    const int first = int(begin - m_shown.begin());
    const int shownCount = int(end - begin);
    if (shownCount > 0)
        beginRemoveRows({}, first, first + shownCount - 1);
    m_rows.removeRows(firstSourceRow, count);
    for (auto later = m_shown.erase(begin, end); later != m_shown.end(); ++later)
        *later -= count;
    dropRun(m_kept, firstSourceRow, count);
    if (shownCount > 0)
        endRemoveRows();
    changedRows();
}

void TableModel::setRow(int row, const QStringList& cells) {
    const int source = sourceRow(row);
    if (source < 0)
        return;
    m_rows.setRow(source, cells);
    emit dataChanged(index(row, 0), index(row, columnCount() - 1), {Qt::DisplayRole});
    // Changed so that it no longer holds the text, it still shows until the text changes.
    keepIfHidden(source);
    changedRows();
}

void TableModel::setSourceRow(int sourceRow, const QStringList& cells) {
    if (sourceRow < 0 || sourceRow >= totalRowCount())
        return;
    m_rows.setRow(sourceRow, cells);
    const int row = shownRow(sourceRow);
    if (row >= 0)
        emit dataChanged(index(row, 0), index(row, columnCount() - 1), {Qt::DisplayRole});
    keepIfHidden(sourceRow);
    changedRows();
}

TextRows TableModel::takeSourceRowsFrom(int firstSourceRow) {
    const int total = totalRowCount();
    firstSourceRow = std::clamp(firstSourceRow, 0, total);
    const int count = total - firstSourceRow;
    if (count <= 0)
        return TextRows(columnCount());
    // The rows shown among them are the last run of the rows shown.
    const int first = m_filtered
                          ? int(std::lower_bound(m_shown.begin(), m_shown.end(), firstSourceRow) -
                                m_shown.begin())
                          : firstSourceRow;
    const int shownCount = rowCount() - first;
    if (shownCount > 0)
        beginRemoveRows({}, first, first + shownCount - 1);
    TextRows taken = m_rows.takeRowsFrom(firstSourceRow);
    if (m_filtered)
        m_shown.resize(size_t(first));
    dropRun(m_kept, firstSourceRow, count);
    if (shownCount > 0)
        endRemoveRows();
    changedRows();
    return taken;
}

void TableModel::removeRow(int row) {
    removeRows(row, 1);
}

void TableModel::clear() {
    beginResetModel();
    const qsizetype held = m_rows.memoryUsed();
    MemoryPolicy::releaseElsewhere(std::exchange(m_rows, TextRows(m_rows.columnCount())), held);
    m_shown.clear();
    m_kept.clear();
    if (m_search)
        startSearch(false);
    endResetModel();
    emit rowCountsChanged();
}

void TableModel::loadFileBytes(QByteArray bytes) {
    beginResetModel();
    m_rows.loadFileBytes(std::move(bytes));
    m_kept.clear();
    // New rows under an active find: the search runs through at once, so that no row of the
    // old table stands for one of the new.
    m_search.reset();
    m_searchTimer.stop();
    if (findActive()) {
        RowSearch search(m_find, m_rows.rowCount());
        search.resume(m_rows, QDeadlineTimer(QDeadlineTimer::Forever));
        m_filtered = true;
        m_shownFor = search.find();
        m_shown = search.takeFound();
    }
    endResetModel();
    emit rowCountsChanged();
}

void TableModel::appendPiece(TextRows&& piece) {
    const qsizetype added = piece.rowCount();
    if (added == 0)
        return;
    if (findActive()) {
        // Seldom: a find typed before the file was opened. The rows found are found afresh.
        beginResetModel();
        m_rows.appendPiece(std::move(piece));
        m_search.reset();
        m_searchTimer.stop();
        RowSearch search(m_find, m_rows.rowCount());
        search.resume(m_rows, QDeadlineTimer(QDeadlineTimer::Forever));
        m_filtered = true;
        m_shownFor = search.find();
        m_shown = withKept(search.takeFound());
        endResetModel();
    } else {
        const int first = totalRowCount();
        m_readingIn = true;
        beginInsertRows({}, first, int(std::min<qsizetype>(first + added, INT_MAX)) - 1);
        m_rows.appendPiece(std::move(piece));
        endInsertRows();
        m_readingIn = false;
    }
    emit rowCountsChanged();
}

void TableModel::setFindText(const QString& text) {
    if (text == m_findText)
        return;
    m_findText = text;
    m_find = FindText(text);
    m_kept.clear();
    m_search.reset();
    m_searchTimer.stop();
    if (text.isEmpty())
        showAll();
    else
        startSearch(true);
    emit rowCountsChanged();
}

// Starts the search for m_findText, among the rows shown when it narrows the last search, and
// runs its first slice now or from the event loop.
void TableModel::startSearch(bool now) {
    if (m_filtered && m_find.narrows(m_shownFor))
        m_search = std::make_unique<RowSearch>(m_find, m_shown);
    else
        m_search = std::make_unique<RowSearch>(m_find, m_rows.rowCount());
    m_searchLoopLevel = QThread::currentThread()->loopLevel();
    if (now)
        continueSearch();
    else
        m_searchTimer.start(0);
}

void TableModel::continueSearch() {
    if (!m_search)
        return;
    if (!m_search->resume(m_rows, QDeadlineTimer(m_searchSliceMs))) {
        m_searchTimer.start(0);
        return;
    }
    // A dialog that runs its own event loop (a question before a delete, say) may be holding a
    // row number of the rows shown: they change only once it has closed.
    if (QThread::currentThread()->loopLevel() > m_searchLoopLevel) {
        m_searchTimer.start(50);
        return;
    }
    const std::unique_ptr<RowSearch> search = std::move(m_search);
    m_shownFor = search->find();
    showOnly(withKept(search->takeFound()));
    emit rowCountsChanged();
}

void TableModel::showOnly(std::vector<int> rows) {
    m_refiltering = true;
    beginResetModel();
    m_filtered = true;
    m_shown = std::move(rows);
    endResetModel();
    m_refiltering = false;
}

void TableModel::showAll() {
    if (!m_filtered)
        return;
    m_refiltering = true;
    beginResetModel();
    m_filtered = false;
    m_shown = {};
    m_shownFor = FindText();
    endResetModel();
    m_refiltering = false;
}

// After any change of the rows: a search still running started from the old rows, so it starts
// again; and the counts of rows shown and of all rows are news.
void TableModel::changedRows(bool valuesKept) {
    if (m_search)
        startSearch(false);
    emit rowCountsChanged();
    emit rowsEdited(valuesKept);
}

// A row just added or changed during a find: kept in sight when it does not hold the text.
void TableModel::keepIfHidden(int sourceRow) {
    if (!findActive())
        return;
    const auto at = std::lower_bound(m_kept.begin(), m_kept.end(), sourceRow);
    const bool kept = at != m_kept.end() && *at == sourceRow;
    const bool holds = m_find.isIn(m_rows.rowUtf8(sourceRow));
    if (holds && kept)
        m_kept.erase(at);
    else if (!holds && !kept)
        m_kept.insert(at, sourceRow);
}

// The rows a search found, and the rows kept in sight besides them, in their order.
std::vector<int> TableModel::withKept(std::vector<int> found) const {
    if (m_kept.empty())
        return found;
    std::vector<int> rows;
    rows.reserve(found.size() + m_kept.size());
    std::set_union(found.begin(), found.end(), m_kept.begin(), m_kept.end(),
                   std::back_inserter(rows));
    return rows;
}
