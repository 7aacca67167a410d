#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <vector>

// The text a find looks for, and the test whether a row contains it, with letter case and
// accents not counting. Both sides are folded the same way: each character is taken apart
// (compatibility decomposition), its accents and other non-spacing marks are dropped and its
// case is folded, all by Qt's own Unicode data. A character's folded form is worked out once
// and then kept, so that searching a million rows costs a look-up per character that is not
// plain ASCII.
class FindText {
public:
    FindText() = default;
    explicit FindText(const QString& text);

    // The text folded as described above, as UTF-8. Empty when the text was empty or held only
    // marks; an empty text is found in every row.
    const QByteArray& folded() const { return m_folded; }

    // True when every row this text is found in also holds `other` (this text contains
    // other's), so that a search for it may look only among the rows found for `other`.
    bool narrows(const FindText& other) const;

    // Whether UTF-8 text (a row's cells with TABs between them) contains the text. A TAB never
    // matches: TABs, line ends and other breaks in the looked-for text are spaces, as in the
    // stored values.
    bool isIn(QByteArrayView utf8) const;

    // A text folded as described above.
    static QString fold(const QString& text);

private:
    QByteArray m_folded;
    mutable std::vector<char> m_scratch; // the folded row being looked at
};
