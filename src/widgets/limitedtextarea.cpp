/*
 * Sends every way text enters (typed keys, committed input-method text, pastes and drops) through
 * fitting(). fitting() trims the cleaned insertion to the room the text around the selection
 * leaves. setText() bypasses this and only widens the allowance.
 */
#include "widgets/limitedtextarea.h"

#include "table/storedtext.h"
#include "table/textlimit.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextCursor>
#include <QTextDocument>

LimitedTextArea::LimitedTextArea(int limit, QWidget* parent)
    : QPlainTextEdit(parent), m_limit(limit), m_allowed(limit) {
    setTabChangesFocus(true);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Lines wrap at the widget's width, so a horizontal bar would never be needed.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

QString LimitedTextArea::text() const {
    return document()->toRawText();
}

void LimitedTextArea::setText(const QString& text) {
    // The user may edit a longer text within its own length.
    m_allowed =
        text.size() <= m_limit ? m_limit : std::max<qsizetype>(m_limit, TextLimit::length(text));
    setPlainText(storedText(text));
}

void LimitedTextArea::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Ignored, the key goes on to the parent, so Return never becomes a line break.
        event->ignore();
        return;
    }
    const QString typed = event->text();
    // Ctrl or Meta combinations stay shortcuts and reach the base class.
    const bool printable = !typed.isEmpty() && typed.at(0).isPrint() &&
                           !(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier));
    if (printable) {
        insertLimited(typed);
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void LimitedTextArea::inputMethodEvent(QInputMethodEvent* event) {
    const QString commit = event->commitString();
    if (commit.isEmpty()) {
        QPlainTextEdit::inputMethodEvent(event);
        return;
    }
    // A copy with the same pre-edit text and attributes, so only the committed part is trimmed.
    QInputMethodEvent limited(event->preeditString(), event->attributes());
    limited.setCommitString(fitting(commit), event->replacementStart(), event->replacementLength());
    QPlainTextEdit::inputMethodEvent(&limited);
    event->setAccepted(limited.isAccepted());
}

bool LimitedTextArea::canInsertFromMimeData(const QMimeData* source) const {
    return source->hasText();
}

void LimitedTextArea::insertFromMimeData(const QMimeData* source) {
    if (source->hasText())
        insertLimited(source->text());
}

QString LimitedTextArea::fitting(const QString& text) const {
    const QTextCursor cursor = textCursor();
    const QString whole = this->text();
    // The selected text is about to be replaced, so only what lies before and after it counts.
    const QStringView before = QStringView(whole).first(cursor.selectionStart());
    const QStringView after = QStringView(whole).sliced(cursor.selectionEnd());
    return TextLimit::fitting(before, enteredText(text), after, m_allowed);
}

void LimitedTextArea::insertLimited(const QString& text) {
    QTextCursor cursor = textCursor();
    const QString clean = fitting(text);
    // Nothing fits and nothing is selected, so inserting would change nothing; with a selection,
    // the empty insert still deletes it.
    if (clean.isEmpty() && !cursor.hasSelection())
        return;
    cursor.insertText(clean);
    setTextCursor(cursor);
}
