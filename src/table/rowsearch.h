#pragma once

#include "table/findtext.h"

#include <QDeadlineTimer>
#include <vector>

class TextRows;

// One search of a table for a FindText, done in slices so that a search of a million rows
// never holds up the event loop for long: resume() goes on where the last slice stopped.
class RowSearch {
public:
    // Looks at every one of `rowCount` rows.
    RowSearch(const FindText& find, qsizetype rowCount);
    // Looks only at `candidates` (rows in ascending order), the rows found for a text that
    // this one narrows.
    RowSearch(const FindText& find, std::vector<int> candidates);

    // Looks at further rows until all are done or the deadline has passed; true when done.
    // The rows must be the same, unchanged, at every call.
    bool resume(const TextRows& rows, const QDeadlineTimer& deadline);

    const FindText& find() const { return m_find; }
    // The rows found, in ascending order; complete once resume() has returned true.
    std::vector<int> takeFound() { return std::move(m_found); }

private:
    FindText m_find;
    std::vector<int> m_candidates; // empty with m_everyRow
    bool m_everyRow;
    qsizetype m_count;
    qsizetype m_next = 0;
    std::vector<int> m_found;
};
