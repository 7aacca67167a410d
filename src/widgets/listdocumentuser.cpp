#include "widgets/listdocumentuser.h"

#include "platform/clock.h"
#include "platform/useranswers.h"
#include "table/tablemodel.h"
#include "widgets/listbox.h"

#include <QApplication>

namespace {
// The row of `rows` nearest to `near` whose cells are `cells`; -1 when none is.
int sameRowNear(const TableModel& rows, const QStringList& cells, int near) {
    const int count = rows.rowCount();
    for (int distance = 0; distance < count; ++distance) {
        const int after = near + distance;
        const int before = near - distance;
        if (after >= count && before < 0)
            break;
        if (after < count && rows.row(after) == cells)
            return after;
        if (distance > 0 && before >= 0 && before < count && rows.row(before) == cells)
            return before;
    }
    return -1;
}
} // namespace

ListDocumentUser::ListDocumentUser(QWidget* window, ListBox* list,
                                   std::function<bool()> nobodyToAsk)
    : m_window(window), m_list(list), m_nobodyToAsk(std::move(nobodyToAsk)) {}

bool ListDocumentUser::busy() const {
    // A question on screen, an open menu or a row being dragged: the list must stay as the
    // handler that waits for them left it.
    return QApplication::activeModalWidget() || QApplication::activePopupWidget() ||
           m_list->dragging();
}

VersionChoice ListDocumentUser::chooseVersion(const QString& text) {
    if (m_nobodyToAsk())
        return VersionChoice::KeepBoth;
    return UserAnswers::current().chooseVersion(m_window, text);
}

void ListDocumentUser::tell(const QString& text) {
    if (!m_nobodyToAsk())
        UserAnswers::current().message(m_window, text);
}

QDateTime ListDocumentUser::now() const {
    return Clock::current().now();
}

void ListDocumentUser::aboutToReadAgain() {
    const TableModel& model = *m_list->tableModel();
    m_selected = m_list->selectedRow();
    m_selectedCells = m_selected >= 0 ? model.row(m_selected) : QStringList();
    m_scroll = m_list->scrollPosition();
    // The fields keep what they show: the row they came from may still be there, and the user
    // may be typing into them.
    m_quiet.emplace(m_list);
}

void ListDocumentUser::readAgain() {
    const int row =
        m_selected >= 0 ? sameRowNear(*m_list->tableModel(), m_selectedCells, m_selected) : -1;
    if (row >= 0)
        m_list->selectRow(row);
    else
        m_list->clearRowSelection();
    m_list->setScrollPosition(m_scroll);
    m_quiet.reset();
}
