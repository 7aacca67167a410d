#include "widgets/limitedtextarea.h"

#include "table/storedtext.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QTextCursor>

LimitedTextArea::LimitedTextArea(int limit, QWidget* parent)
    : QPlainTextEdit(parent), m_limit(limit) {
    setTabChangesFocus(true);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void LimitedTextArea::setText(const QString& text) {
    setPlainText(storedText(text).left(m_limit));
}

void LimitedTextArea::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->ignore();
        return;
    }
    const QString typed = event->text();
    const bool printable = !typed.isEmpty() && typed.at(0).isPrint() &&
                           !(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier));
    if (printable) {
        insertLimited(typed);
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

bool LimitedTextArea::canInsertFromMimeData(const QMimeData* source) const {
    return source->hasText();
}

void LimitedTextArea::insertFromMimeData(const QMimeData* source) {
    if (source->hasText())
        insertLimited(source->text());
}

void LimitedTextArea::insertLimited(const QString& text) {
    QTextCursor cursor = textCursor();
    const int kept = int(toPlainText().size()) - int(cursor.selectedText().size());
    const int room = std::max(0, m_limit - kept);
    const QString clean = storedText(text).left(room);
    if (clean.isEmpty() && !cursor.hasSelection())
        return;
    cursor.insertText(clean);
    setTextCursor(cursor);
}
