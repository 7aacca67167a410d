#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <vector>

// The text a find looks for, and the test whether a row contains it, with letters compared as
// the sort order compares them first: letter case, accents and other marks do not count, nor do
// compatibility forms (ﬁ, ², ｆ), and a letter that stands for two is those two (ß as ss, æ as
// ae, œ as oe); letters the sort keeps apart from their plain form only by a mark are that plain
// letter (ø as o, ł as l, đ as d). Both sides are folded the same way: each character becomes
// the primary weights that the sort order takes from ICU's root collation for it (see
// RootCollation), written so that plain ASCII folds to itself in lower case. A character's folded
// form is worked out once and then kept, so that searching a million rows costs a look-up per
// character that is not plain ASCII.
class FindText {
public:
    FindText() = default;
    explicit FindText(const QString& text);

    // The text folded as described above: bytes to compare, not text to show. Empty when the
    // text was empty or held only marks; an empty text is found in every row.
    const QByteArray& folded() const { return m_folded; }

    // True when every row this text is found in also holds `other` (this text contains
    // other's), so that a search for it may look only among the rows found for `other`.
    bool narrows(const FindText& other) const;

    // Whether UTF-8 text (a row's cells with TABs between them) contains the text. A TAB never
    // matches: TABs, line ends and other breaks in the looked-for text are spaces, as in the
    // stored values. Bytes that are not UTF-8 count as Latin-1 characters, as in sorting.
    bool isIn(QByteArrayView utf8) const;

private:
    QByteArray m_folded;
    mutable std::vector<char> m_scratch; // the folded row being looked at
};
