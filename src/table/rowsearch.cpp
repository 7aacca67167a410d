#include "table/rowsearch.h"

#include "table/textrows.h"

RowSearch::RowSearch(const FindText& find, qsizetype rowCount)
    : m_find(find), m_everyRow(true), m_count(rowCount) {}

RowSearch::RowSearch(const FindText& find, std::vector<int> candidates)
    : m_find(find), m_candidates(std::move(candidates)), m_everyRow(false),
      m_count(qsizetype(m_candidates.size())) {}

bool RowSearch::resume(const TextRows& rows, const QDeadlineTimer& deadline) {
    // After a sort the rows' text lies in random order in memory: fetch a later row's text while
    // this one is looked at.
    constexpr qsizetype Ahead = 16;
    // The clock is read once per batch of rows; a batch takes well under a millisecond.
    constexpr qsizetype Batch = 2048;
    const auto rowAt = [this](qsizetype i) {
        return m_everyRow ? int(i) : m_candidates[size_t(i)];
    };
    while (m_next < m_count) {
        const qsizetype stop = std::min(m_count, m_next + Batch);
        for (qsizetype i = m_next; i < stop; ++i) {
            if (i + Ahead < m_count)
                rows.prefetchRow(rowAt(i + Ahead));
            const int row = rowAt(i);
            if (m_find.isIn(rows.rowUtf8(row)))
                m_found.push_back(row);
        }
        m_next = stop;
        if (m_next < m_count && deadline.hasExpired())
            return false;
    }
    m_candidates = {};
    return true;
}
