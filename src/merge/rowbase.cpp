#include "merge/rowbase.h"

#include <algorithm>
#include <numeric>
#include <QHash>

namespace {
// A fixed seed: cell hashes are compared only within one run, but a fixed one keeps the merge's
// pairing of old and new rows the same on every run.
constexpr size_t kCellSeed = 0x5bd1e995u;
constexpr size_t kRowSeed = 0x27d4eb2fu;
constexpr size_t kSecondRowSeed = 0x165667b1u;
} // namespace

quint64 RowBase::rowHash(const TextRows& rows, qsizetype row) {
    // The cells as they lie in memory, TAB-separated; trailing empty cells are left out, so a
    // short line and a full one with empty cells at the end are the same row.
    QByteArrayView text = rows.rowUtf8(row);
    qsizetype end = text.size();
    while (end > 0 && text[end - 1] == '\t')
        --end;
    // Qt's hash of the bytes, on the processor's AES instructions where it has them; where a
    // size_t holds only 32 bits, two of them make the 64.
    const quint64 hash = qHashBits(text.data(), size_t(end), kRowSeed);
    if constexpr (sizeof(size_t) >= sizeof(quint64))
        return hash;
    return (hash << 32) ^ qHashBits(text.data(), size_t(end), kSecondRowSeed);
}

void RowBase::cellHashes(const TextRows& rows, qsizetype row, quint16* out) {
    for (int c = 0; c < rows.columnCount(); ++c) {
        const QByteArrayView cell = rows.cellUtf8(row, c);
        if (cell.isEmpty()) {
            out[c] = 0;
            continue;
        }
        const quint16 h = quint16(qHashBits(cell.data(), size_t(cell.size()), kCellSeed));
        out[c] = h == 0 ? 1 : h;
    }
}

RowBase RowBase::of(const TextRows& rows) {
    RowBase base;
    base.m_columns = rows.columnCount();
    const qsizetype n = rows.rowCount();
    std::vector<quint64> hashes(static_cast<size_t>(n));
    for (qsizetype r = 0; r < n; ++r)
        hashes[size_t(r)] = rowHash(rows, r);
    std::vector<quint32> order(static_cast<size_t>(n));
    std::iota(order.begin(), order.end(), 0u);
    std::sort(order.begin(), order.end(),
              [&hashes](quint32 a, quint32 b) { return hashes[a] < hashes[b]; });
    base.m_hashes.resize(size_t(n));
    for (qsizetype i = 0; i < n; ++i)
        base.m_hashes[size_t(i)] = hashes[order[size_t(i)]];
    hashes = {};
    // The cells are hashed straight into their place, in the order of the row hashes: slower
    // than in the rows' own order, but with no second array of them beside a large table.
    const size_t columns = size_t(base.m_columns);
    base.m_cells.resize(size_t(n) * columns);
    for (qsizetype i = 0; i < n; ++i) {
        if (i + 8 < n)
            rows.prefetchRow(order[size_t(i + 8)]);
        cellHashes(rows, order[size_t(i)], base.m_cells.data() + size_t(i) * columns);
    }
    return base;
}

qsizetype RowBase::count(quint64 hash) const {
    const auto [first, last] = std::equal_range(m_hashes.begin(), m_hashes.end(), hash);
    return last - first;
}

qsizetype RowBase::find(quint64 hash) const {
    const auto found = std::lower_bound(m_hashes.begin(), m_hashes.end(), hash);
    return found != m_hashes.end() && *found == hash ? found - m_hashes.begin() : -1;
}

qsizetype RowBase::memoryUsed() const {
    return qsizetype(m_hashes.capacity() * sizeof(quint64) + m_cells.capacity() * sizeof(quint16));
}
