#pragma once

#include <QLineEdit>
#include <QSet>

// A single-line field that takes at most `limit` characters as the user types or pastes (counted
// as TextLimit counts them, never cutting one in two), while a text the program sets stays whole
// however long; the user may then edit it within its own length. A paste that does not fit
// whole keeps the characters that fit; a TAB or a line break typed or pasted becomes a space.
class LimitedField : public QLineEdit {
    Q_OBJECT
public:
    explicit LimitedField(int limit, QWidget* parent = nullptr);

    int limit() const { return m_limit; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    class Limiter;
    void textEditedByUser();
    void remember(const QString& text);
    void fitTextHeight();

    int m_limit;
    // The most characters the user may bring the text to: the limit, or the length of a longer
    // text the program set.
    qsizetype m_allowed;
    // The text before the change being checked, and the texts the field has held since the
    // program last set one, which undo and redo may bring back.
    QString m_before;
    QSet<size_t> m_held;
    bool m_edited = false;
};
