#include "merge/rowbase.h"

#include "table/memorypolicy.h"

#include <algorithm>
#include <bit>
#include <cstring>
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
    MemoryPolicy::preferLargePages(m_hashes.data(),
                                   qsizetype(m_hashes.capacity() * sizeof(quint64)));
    MemoryPolicy::preferLargePages(m_cells.data(), qsizetype(m_cells.capacity() * sizeof(quint16)));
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

namespace {
// The pairs of hash and row in the order of the hashes, and of the rows where hashes are the
// same. Hashes are spread evenly over their 64 bits, so they are dealt into buckets by their top
// bits, a few to a bucket, and each bucket is then sorted on its own: two passes over the rows,
// where a sort that compares would take twenty.
void sortByHash(const std::vector<quint64>& hashes, std::pair<quint64, quint32>* pairs) {
    const size_t n = hashes.size();
    const int bits = std::clamp(int(std::bit_width(n)) - 2, 1, 24);
    const size_t buckets = size_t(1) << bits;
    const auto bucketOf = [bits](quint64 hash) { return size_t(hash >> (64 - bits)); };
    std::vector<quint32> ends(buckets + 1); // first the sizes, then where each bucket ends
    for (const quint64 hash : hashes)
        ++ends[bucketOf(hash) + 1];
    for (size_t b = 1; b <= buckets; ++b)
        ends[b] += ends[b - 1];
    // Dealt in the rows' order, so that a bucket's rows with one hash are already in order.
    for (size_t i = 0; i < n; ++i)
        pairs[ends[bucketOf(hashes[i])]++] = {hashes[i], quint32(i)};
    size_t begin = 0;
    for (size_t b = 0; b < buckets; ++b) {
        const size_t end = ends[b];
        if (end - begin > 32) {
            std::sort(pairs + begin, pairs + end);
        } else {
            for (size_t i = begin + 1; i < end; ++i) {
                const std::pair<quint64, quint32> moving = pairs[i];
                size_t at = i;
                for (; at > begin && moving < pairs[at - 1]; --at)
                    pairs[at] = pairs[at - 1];
                pairs[at] = moving;
            }
        }
        begin = end;
    }
}
// Copies one row's cell hashes. A row has a handful of cells: eight bytes at a time, where a
// call to memmove for each of a million rows takes longer than the copying.
void copyCells(const quint16* from, quint16* to, size_t columns) {
    size_t c = 0;
    for (; c + 4 <= columns; c += 4)
        std::memcpy(to + c, from + c, 8);
    for (; c < columns; ++c)
        to[c] = from[c];
}
} // namespace

RowBase RowBase::Builder::finish() {
    RowBase base;
    base.m_columns = m_columns;
    const size_t n = m_hashes.size();
    const size_t columns = size_t(m_columns);
    // The rows in the order of their hashes. The pairs go before the cells are copied, so that
    // the copy and the pairs are never held together.
    MemoryPolicy::Scratch<quint32> order(n);
    {
        MemoryPolicy::Scratch<std::pair<quint64, quint32>> pairs(n);
        sortByHash(m_hashes, pairs.data());
        for (size_t i = 0; i < n; ++i) {
            m_hashes[i] = pairs[i].first;
            order[i] = pairs[i].second;
        }
    }
    // Each row's cells are fetched from where they are, independently of each other, which the
    // processor overlaps; walking the permutation's cycles in place waits for every fetch.
    std::vector<quint16> cells;
    cells.reserve(n * columns);
    MemoryPolicy::preferLargePages(cells.data(), qsizetype(n * columns * sizeof(quint16)));
    cells.resize(n * columns);
    for (size_t i = 0; i < n; ++i)
        copyCells(m_cells.data() + size_t(order[i]) * columns, cells.data() + i * columns, columns);
    base.m_hashes = std::move(m_hashes);
    base.m_cells = std::move(cells);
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
