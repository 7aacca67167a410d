#include "widgets/listdocumentuser.h"

#include "platform/clock.h"
#include "platform/useranswers.h"
#include "table/tablemodel.h"
#include "widgets/listbox.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace {
// How long a note stays in the title: long enough to be read, short enough not to become part
// of the window.
constexpr int kNoteMs = 8000;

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

void ListDocumentUser::note(const QString& text) {
    if (m_nobodyToAsk())
        return;
    // Never a box to close: the title says it in passing and then is the window's own again,
    // unless the window has named itself otherwise meanwhile.
    const QString title = m_window->windowTitle();
    if (title.endsWith(text))
        return;
    const QString noted = QStringLiteral("%1 \u2014 %2").arg(title, text);
    m_window->setWindowTitle(noted);
    QTimer::singleShot(kNoteMs, m_window, [window = QPointer<QWidget>(m_window), title, noted] {
        if (window && window->windowTitle() == noted)
            window->setWindowTitle(title);
    });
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
