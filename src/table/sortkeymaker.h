#pragma once

#include "table/rootcollation.h"

#include <memory>
#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QStringView>
#include <string>
#include <vector>

// Turns a cell's text into a sort key: a string of bytes whose plain byte order is the order in
// which people expect to read a list.
//
// - Letter case and compatibility forms are ignored (ﬁ as fi, ² as 2, ２ as 2).
// - Accents and other marks are ignored at first (é beside e, ø beside o) and break ties only
//   when all else is equal; so do the letters that stand for two (ß as ss, æ as ae, œ as oe).
// - A run of digits counts as one number (9 before 10); leading zeros are ignored at first and
//   break ties before marks do (7, 07, 007).
// - Letters of one script keep together, in the order of the world's common collation (Latin,
//   then Greek, then Cyrillic ...); spaces and punctuation come before digits, digits before
//   letters.
//
// The weights of the characters come from ICU's root collation (see RootCollation). Asking ICU for
// a whole key per cell is too slow for a table of a million rows, so the maker asks it once per
// character (the characters of ASCII up front, the others when they first turn up) and builds the
// keys itself; equal texts always give equal keys, texts that differ only in what is ignored give
// keys that differ only after the first level. Sorting keeps the order of rows whose keys are
// equal.
//
// A maker is meant for one sort (or one check) on one thread.
class SortKeyMaker {
public:
    SortKeyMaker();
    ~SortKeyMaker();
    SortKeyMaker(const SortKeyMaker&) = delete;
    SortKeyMaker& operator=(const SortKeyMaker&) = delete;

    // The key of a text given as UTF-8 (bytes that are not UTF-8 count as Latin-1
    // characters); valid until the next call.
    QByteArrayView keyOf(QByteArrayView utf8);
    QByteArray key(QStringView text);
    // Negative, zero or positive as `a` sorts before, ties with or sorts after `b`.
    int compare(QStringView a, QStringView b);
    // The beginning of the key that decides the order first: the primary weights, with each
    // run of digits as its number. Texts that differ only in letter case, marks, compatibility
    // forms or leading zeros share it. Valid until the next call.
    QByteArrayView firstLevelOf(QByteArrayView utf8);

private:
    // What a character contributes: a primary weight (its bytes, big-endian, up to four) with
    // its secondary weight, or a digit. An element with no primary weight is a mark; one with
    // neither is not kept.
    struct Element {
        char bytes[4];
        quint8 size;
        qint8 digit; // 0..9, or -1 when the element is no digit
        quint16 secondary;
    };
    // A character's elements in m_elements. `plain`: a single element with a primary weight
    // and the common secondary one, not a digit (most letters and signs).
    struct Range {
        quint32 first;
        quint16 count;
        bool plain;
    };
    // How an ASCII character is handled on the quick road: its primary weight's bytes are
    // copied as they are, it is a digit, or it takes the road of all other characters.
    enum class AsciiKind : quint8 { Plain, Digit, Other };
    struct Ascii {
        char bytes[4];
        quint8 size;
        AsciiKind kind;
    };

    Range elementsOf(char32_t codePoint);
    Range lookUp(char32_t codePoint);
    qsizetype asciiKey(const uchar* p, const uchar* end);
    qsizetype anyKey(const uchar* p, const uchar* end);
    // Room for `need` more bytes after `at` in m_out; returns where `at` is afterwards.
    char* room(char* at, qsizetype need);
    char* putRun(char* at, bool* anyZeros);

    RootCollation m_collation;
    quint16 m_commonSecondary = 0;
    char m_runMark[4] = {}; // starts the key's part for a run of digits
    quint8 m_runMarkSize = 0;
    // The elements of the characters met so far: per code point below DirectLimit its range
    // (count NotLookedUp until it is looked up), the rarer ones above it in a hash.
    static constexpr char32_t DirectLimit = 0x3400;
    static constexpr quint16 NotLookedUp = 0xFFFF;
    std::vector<Range> m_direct;
    QHash<char32_t, Range> m_other;
    std::vector<Element> m_elements;
    quint32 m_digitPrimary[10] = {};
    bool m_digitsKnown = false;
    Ascii m_ascii[128] = {};
    // Reused for every key.
    std::unique_ptr<char[]> m_out;
    qsizetype m_outSize = 0;
    qsizetype m_firstLevelSize = 0; // of the last key
    std::string m_digits;
    std::string m_zeros;
    std::string m_marks;
};
