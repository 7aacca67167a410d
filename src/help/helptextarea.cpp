/*
 * Keeps the text area's selection aside while the focus is elsewhere and brings it back with the
 * focus. focusOutEvent records the anchor and position, collapses the cursor to the position and
 * sets m_hidden. While m_hidden is set, selStart and selLength answer from the kept values.
 * focusInEvent restores them. setCursorInPlace raises m_settingCursor around setTextCursor, so the
 * cursorPositionChanged handler does not clear m_hidden for moves this class makes itself.
 */
#include "help/helptextarea.h"

#include <QFocusEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QTextCursor>

#include <algorithm>

HelpTextArea::HelpTextArea(QWidget* parent) : QPlainTextEdit(parent) {
    // A cursor set by anything else while the selection is hidden replaces the kept one.
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, [this] {
        if (!m_settingCursor)
            m_hidden = false;
    });
}

int HelpTextArea::selStart() const {
    if (m_hidden)
        return std::min(m_keptAnchor, m_keptPosition);
    return textCursor().selectionStart();
}

int HelpTextArea::selLength() const {
    if (m_hidden)
        return std::abs(m_keptAnchor - m_keptPosition);
    return textCursor().selectionEnd() - textCursor().selectionStart();
}

bool HelpTextArea::canInsertFromMimeData(const QMimeData* source) const {
    return source && source->hasText();
}

void HelpTextArea::insertFromMimeData(const QMimeData* source) {
    if (source && source->hasText())
        insertPlainText(source->text());
}

void HelpTextArea::focusOutEvent(QFocusEvent* event) {
    QPlainTextEdit::focusOutEvent(event);
    // A menu opening (Edit > Copy) must still find the selection.
    if (event->reason() == Qt::PopupFocusReason || !textCursor().hasSelection())
        return;
    const QTextCursor cursor = textCursor();
    m_keptAnchor = cursor.anchor();
    m_keptPosition = cursor.position();
    // Collapsing at the position leaves the caret where it was, with nothing highlighted.
    setCursorInPlace(cursor.position(), cursor.position());
    m_hidden = true;
}

void HelpTextArea::focusInEvent(QFocusEvent* event) {
    if (m_hidden) {
        m_hidden = false;
        // characterCount counts the closing paragraph separator, so the last valid position is one
        // less.
        const int end = document()->characterCount() - 1;
        setCursorInPlace(std::clamp(m_keptAnchor, 0, end), std::clamp(m_keptPosition, 0, end));
    }
    QPlainTextEdit::focusInEvent(event);
}

void HelpTextArea::setCursorInPlace(int anchor, int position) {
    const int vertical = verticalScrollBar()->value();
    QTextCursor cursor(document());
    cursor.setPosition(anchor);
    cursor.setPosition(position, QTextCursor::KeepAnchor);
    m_settingCursor = true;
    setTextCursor(cursor);
    m_settingCursor = false;
    verticalScrollBar()->setValue(vertical);
}
