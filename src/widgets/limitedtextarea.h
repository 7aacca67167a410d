#pragma once

#include <QPlainTextEdit>

// A multi-line field that wraps its text, takes at most `limit` characters as the user types or
// pastes (counted as TextLimit counts them, never cutting one in two) and never takes a TAB or a
// line break: Tab moves the focus, Return is refused, and pasted breaks become spaces. A text
// the program sets stays whole, however long, and the user may edit it within its own length.
class LimitedTextArea : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit LimitedTextArea(int limit, QWidget* parent = nullptr);

    // The text exactly as set or entered (QPlainTextEdit::toPlainText() would turn a
    // non-breaking space into a space).
    QString text() const;
    void setText(const QString& text);
    int limit() const { return m_limit; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;

private:
    // The part of `text`, cleaned of breaks, that fits in place of the selection.
    QString fitting(const QString& text) const;
    void insertLimited(const QString& text);
    int m_limit;
    // The most characters the user may bring the text to: the limit, or the length of a longer
    // text the program set.
    qsizetype m_allowed;
};
