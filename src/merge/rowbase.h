#pragma once

#include "table/textrows.h"

#include <QtGlobal>
#include <vector>

// What a table held when it was last read or saved, kept small enough to stay beside the rows of
// a million-row table: per row one 64-bit hash of its text and a 16-bit hash of each cell, in no
// particular order (a merge compares rows as values). The cell hashes let a merge tell which new
// row is the changed form of which old one. A base made of no rows (the default) also stands for
// a base that is not known: then nothing is taken as removed.
class RowBase {
public:
    RowBase() = default;
    static RowBase of(const TextRows& rows);

    // Makes the base of rows that come in parts, such as the pieces of a file being read: the
    // same as of() for all of them in their order.
    class Builder {
    public:
        // Room for `rows` rows in all, so that a large table's hashes are not moved while they
        // grow, which would hold them twice.
        void reserve(qsizetype rows, int columns);
        void add(const TextRows& rows);
        // The rows from `first` on, at most `count` of them.
        void add(const TextRows& rows, qsizetype first, qsizetype count);
        RowBase finish();

    private:
        int m_columns = 0;
        std::vector<quint64> m_hashes; // in the rows' order
        std::vector<quint16> m_cells;
    };

    qsizetype rowCount() const { return qsizetype(m_hashes.size()); }
    bool isEmpty() const { return m_hashes.empty(); }
    int columnCount() const { return m_columns; }
    // How many rows of the base have the text whose hash is `hash`.
    qsizetype count(quint64 hash) const;
    // The index of the first row with that hash (rows with one hash lie together), or -1.
    qsizetype find(quint64 hash) const;
    quint64 hash(qsizetype row) const { return m_hashes[size_t(row)]; }
    // The 16-bit hashes of the row's cells (0 for an empty cell).
    const quint16* cellHashes(qsizetype row) const {
        return m_cells.data() + size_t(row) * size_t(m_columns);
    }

    // Bytes of heap held (for the benchmark's memory report).
    qsizetype memoryUsed() const;

    // The hash of a row's text: the same for rows whose cells are the same, however short a line
    // they came from.
    static quint64 rowHash(const TextRows& rows, qsizetype row);
    // The hash of each cell of a row, as kept in a base.
    static void cellHashes(const TextRows& rows, qsizetype row, quint16* out);

private:
    int m_columns = 0;
    std::vector<quint64> m_hashes; // sorted
    std::vector<quint16> m_cells;  // m_columns a row, in the order of m_hashes
};
