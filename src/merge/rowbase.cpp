#include "merge/rowbase.h"

#include <algorithm>
#include <QVarLengthArray>
#include <utility>

// xxHash's XXH3, compiled in here: a few nanoseconds for a short cell, where Qt's hash of a
// buffer shorter than 16 bytes takes over a hundred.
#define XXH_INLINE_ALL
#include <xxhash.h>

namespace {
// A fixed seed: hashes are compared only within one run, but a fixed one keeps the merge's
// pairing of old and new rows the same on every run.
constexpr XXH64_hash_t kCellSeed = 0x5bd1e995u;
constexpr XXH64_hash_t kRowSeed = 0x27d4eb2fu;
} // namespace

quint64 RowBase::rowHash(const TextRows& rows, qsizetype row) {
    // The cells as they lie in memory, TAB-separated; trailing empty cells are left out, so a
    // short line and a full one with empty cells at the end are the same row.
    QByteArrayView text = rows.rowUtf8(row);
    qsizetype end = text.size();
    while (end > 0 && text[end - 1] == '\t')
        --end;
    return XXH3_64bits_withSeed(text.data(), size_t(end), kRowSeed);
}

void RowBase::cellHashes(const TextRows& rows, qsizetype row, quint16* out) {
    QVarLengthArray<QByteArrayView, 16> cells(rows.columnCount());
    rows.cellsUtf8(row, cells.data());
    for (qsizetype c = 0; c < cells.size(); ++c) {
        const QByteArrayView cell = cells[c];
        if (cell.isEmpty()) {
            out[c] = 0;
            continue;
        }
        const quint16 h =
            quint16(XXH3_64bits_withSeed(cell.data(), size_t(cell.size()), kCellSeed));
        out[c] = h == 0 ? 1 : h;
    }
}

RowBase RowBase::of(const TextRows& rows) {
    Builder builder;
    builder.reserve(rows.rowCount(), rows.columnCount());
    builder.add(rows);
    return builder.finish();
}

void RowBase::Builder::reserve(qsizetype rows, int columns) {
    m_hashes.reserve(size_t(std::max<qsizetype>(rows, 0)));
    m_cells.reserve(size_t(std::max<qsizetype>(rows, 0)) * size_t(std::max(columns, 0)));
}

void RowBase::Builder::add(const TextRows& rows) {
    add(rows, 0, rows.rowCount());
}

void RowBase::Builder::add(const TextRows& rows, qsizetype from, qsizetype count) {
    // The text is read from start to end, the cells of each row after its hash.
    m_columns = rows.columnCount();
    from = std::clamp<qsizetype>(from, 0, rows.rowCount());
    const qsizetype n = std::clamp<qsizetype>(count, 0, rows.rowCount() - from);
    const size_t columns = size_t(m_columns);
    const size_t first = m_hashes.size();
    m_hashes.resize(first + size_t(n));
    m_cells.resize((first + size_t(n)) * columns);
    for (qsizetype r = 0; r < n; ++r) {
        m_hashes[first + size_t(r)] = rowHash(rows, from + r);
        cellHashes(rows, from + r, m_cells.data() + (first + size_t(r)) * columns);
    }
}

RowBase RowBase::Builder::finish() {
    RowBase base;
    base.m_columns = m_columns;
    const size_t n = m_hashes.size();
    const size_t columns = size_t(m_columns);
    // Sorted as pairs of hash and row, which lie together: a sort of row numbers that looks
    // each hash up takes many times as long on a large table.
    std::vector<quint32> order(n);
    {
        std::vector<std::pair<quint64, quint32>> pairs(n);
        for (size_t i = 0; i < n; ++i)
            pairs[i] = {m_hashes[i], quint32(i)};
        std::sort(pairs.begin(), pairs.end());
        for (size_t i = 0; i < n; ++i)
            order[i] = pairs[i].second;
    }
    // Put in the order of the hashes where they are, one cycle of the permutation at a time, so
    // that no second copy of them is made beside a large table.
    std::vector<bool> placed(n);
    std::vector<quint16> cells(columns);
    for (size_t start = 0; start < n; ++start) {
        if (placed[start] || order[start] == start)
            continue;
        const quint64 hash = m_hashes[start];
        std::copy_n(m_cells.data() + start * columns, columns, cells.data());
        size_t at = start;
        for (;;) {
            placed[at] = true;
            const size_t from = order[at];
            if (from == start)
                break;
            m_hashes[at] = m_hashes[from];
            std::copy_n(m_cells.data() + from * columns, columns, m_cells.data() + at * columns);
            at = from;
        }
        m_hashes[at] = hash;
        std::copy_n(cells.data(), columns, m_cells.data() + at * columns);
    }
    base.m_hashes = std::move(m_hashes);
    base.m_cells = std::move(m_cells);
    m_hashes = {};
    m_cells = {};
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
