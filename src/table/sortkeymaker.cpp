#include "table/sortkeymaker.h"

#include <algorithm>
#include <cstring>
#include <QChar>
#include <QString>
#include <unicode/ucol.h>
#include <unicode/ucoleitr.h>

namespace {

constexpr quint32 NotLookedUp = 0xFFFFFFFFu;
constexpr char LevelSeparator = '\x01'; // below every byte a weight starts with

// Writes a weight's bytes up to its first zero byte (weights never have a zero byte inside,
// and no weight is the beginning of another, so weights written one after the other compare
// like the sequences of weights they stand for).
inline void putPrimary(std::string& out, quint32 primary) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        const char byte = char((primary >> shift) & 0xFF);
        if (!byte)
            return;
        out.push_back(byte);
    }
}

inline void putSecondary(std::string& out, quint16 secondary) {
    out.push_back(char(secondary >> 8));
    if (secondary & 0xFF)
        out.push_back(char(secondary & 0xFF));
}

} // namespace

struct SortKeyMaker::Builder {
    std::string& out;
    std::string& digits;   // the digits of the run being read, as '0'..'9'
    std::string& zeros;    // per run of digits its leading zeros
    std::string& marks;    // the secondary weights, once one of them is not the common one
    qsizetype commons = 0; // secondary weights so far while all of them were the common one
    bool anyZeros = false;
    bool anyMarks = false;

    // A run of digits as one number: where the digit zero's weight stands, then the count of
    // its significant digits and the digits, so that a longer number sorts after a shorter one.
    void endRun(const std::string& runMark) {
        if (digits.empty())
            return;
        const size_t leading = std::min(digits.find_first_not_of('0'), digits.size());
        const size_t significant = digits.size() - leading;
        out += runMark;
        if (significant < 0xFF) {
            out.push_back(char(significant));
        } else {
            out.push_back(char(0xFF));
            const quint32 count = quint32(std::min<size_t>(significant, 0xFFFFFFFFu));
            for (int shift = 24; shift >= 0; shift -= 8)
                out.push_back(char((count >> shift) & 0xFF));
        }
        out.append(digits, leading, std::string::npos);
        zeros.push_back(char(std::min<size_t>(leading, 0xFF)));
        anyZeros = anyZeros || leading > 0;
        digits.clear();
    }
};

SortKeyMaker::SortKeyMaker() : m_direct(DirectLimit, Range{0, NotLookedUp}) {
    UErrorCode status = U_ZERO_ERROR;
    m_collator = ucol_open("", &status);
    if (U_FAILURE(status)) {
        if (m_collator)
            ucol_close(m_collator);
        m_collator = nullptr;
    }
    // The digits' own weights tell a digit wherever it turns up (other scripts' digits,
    // superscripts, the parts of ½); a run of digits is marked with the weight of zero.
    for (int d = 0; d < 10; ++d) {
        const Range range = elementsOf(char32_t('0' + d));
        m_digitPrimary[d] = range.count == 1 ? m_elements[range.first].primary : 0;
    }
    const Range a = elementsOf(U'a');
    m_commonSecondary = a.count ? m_elements[a.first].secondary : 0;
    m_elements.clear();
    m_digitsKnown = std::all_of(std::begin(m_digitPrimary), std::end(m_digitPrimary),
                                [](quint32 primary) { return primary != 0; });
    if (m_digitsKnown)
        putPrimary(m_runMark, m_digitPrimary[0]);
    for (char32_t c = 0; c < 0x80; ++c) {
        const Range range = lookUp(c);
        Ascii& ascii = m_ascii[c];
        ascii.kind = AsciiKind::Other;
        if (range.count == 0) {
            ascii.kind = AsciiKind::Plain; // ignored altogether
        } else if (range.count == 1) {
            const Element& element = m_elements[range.first];
            if (element.digit >= 0 && c == char32_t('0' + element.digit)) {
                ascii.kind = AsciiKind::Digit;
            } else if (element.digit < 0 && element.primary &&
                       element.secondary == m_commonSecondary) {
                std::string bytes;
                putPrimary(bytes, element.primary);
                std::copy(bytes.begin(), bytes.end(), ascii.bytes);
                ascii.size = quint8(bytes.size());
                ascii.kind = AsciiKind::Plain;
            }
        }
    }
}

SortKeyMaker::~SortKeyMaker() {
    if (m_collator)
        ucol_close(m_collator);
}

// The elements of one character, as ICU's root collation gives them (or, should ICU fail to
// open, the character's case-folded code point).
SortKeyMaker::Range SortKeyMaker::elementsOf(char32_t codePoint) {
    const quint32 first = quint32(m_elements.size());
    if (m_collator) {
        UChar text[2];
        int32_t length = 0;
        if (codePoint < 0x10000) {
            text[length++] = UChar(codePoint);
        } else {
            text[length++] = UChar((codePoint >> 10) + 0xD7C0);
            text[length++] = UChar((codePoint & 0x3FF) | 0xDC00);
        }
        UErrorCode status = U_ZERO_ERROR;
        UCollationElements* iterator = ucol_openElements(m_collator, text, length, &status);
        if (U_SUCCESS(status)) {
            bool continues = false; // the last element may still get its second half
            for (;;) {
                const int32_t order = ucol_next(iterator, &status);
                if (order == UCOL_NULLORDER || U_FAILURE(status))
                    break;
                const quint32 ce = quint32(order);
                // A weight of more than two bytes comes in two halves; the second is marked in
                // its lowest bits and carries the low bytes of the primary and secondary weight.
                if ((ce & 0xC0) == 0xC0) {
                    if (continues) {
                        Element& last = m_elements.back();
                        last.primary |= ce >> 16;
                        last.secondary |= quint16((ce >> 8) & 0xFF);
                    }
                    continues = false;
                    continue;
                }
                continues = false;
                if ((ce & 0xFFFFFF00u) == 0)
                    continue; // counts only where case counts
                m_elements.push_back({ce & 0xFFFF0000u, quint16(((ce >> 8) & 0xFF) << 8), -1});
                continues = true;
            }
            ucol_closeElements(iterator);
        }
    } else {
        // Three bytes that are never zero, in the order of the code points.
        const char32_t folded = QChar::toCaseFolded(codePoint);
        const quint32 primary = ((quint32(folded >> 14) + 2) << 24) |
                                ((quint32((folded >> 7) & 0x7F) + 1) << 16) |
                                ((quint32(folded & 0x7F) + 1) << 8);
        m_elements.push_back({primary, 0x0500, -1});
    }
    if (m_digitsKnown) {
        for (size_t i = first; i < m_elements.size(); ++i) {
            Element& element = m_elements[i];
            const quint32* digit =
                std::find(std::begin(m_digitPrimary), std::end(m_digitPrimary), element.primary);
            if (element.primary && digit != std::end(m_digitPrimary))
                element.digit = qint8(digit - std::begin(m_digitPrimary));
        }
    }
    return {first, quint32(m_elements.size() - first)};
}

SortKeyMaker::Range SortKeyMaker::lookUp(char32_t codePoint) {
    if (codePoint < DirectLimit) {
        Range& range = m_direct[codePoint];
        if (range.count == NotLookedUp)
            range = elementsOf(codePoint);
        return range;
    }
    const auto found = m_other.constFind(codePoint);
    if (found != m_other.constEnd())
        return *found;
    const Range range = elementsOf(codePoint);
    m_other.insert(codePoint, range);
    return range;
}

void SortKeyMaker::addElement(Builder& builder, const Element& element) {
    if (element.primary) {
        if (element.digit >= 0) {
            builder.digits.push_back(char('0' + element.digit));
        } else {
            builder.endRun(m_runMark);
            putPrimary(builder.out, element.primary);
        }
    }
    if (!element.secondary)
        return;
    if (!builder.anyMarks) {
        if (element.secondary == m_commonSecondary) {
            ++builder.commons;
            return;
        }
        builder.anyMarks = true;
        builder.marks.clear();
        for (qsizetype i = 0; i < builder.commons; ++i)
            putSecondary(builder.marks, m_commonSecondary);
    }
    putSecondary(builder.marks, element.secondary);
}

// The key: the primary weights (with the runs of digits as numbers); then, only when needed,
// a separator and the leading zeros of each run; then a separator and the secondary weights,
// written only when one of them is not the common one. A key without the later parts is the
// beginning of a key with them, so it sorts first, just as if those parts were all common.
QByteArrayView SortKeyMaker::keyOf(QByteArrayView utf8) {
    const auto* p = reinterpret_cast<const uchar*>(utf8.data());
    const auto* const end = p + utf8.size();
    if (const qsizetype size = asciiKey(p, end); size >= 0)
        return QByteArrayView(m_fast.get(), size);
    anyKey(p, end);
    return QByteArrayView(m_key.data(), qsizetype(m_key.size()));
}

// Most cells are plain ASCII: their keys are made in m_fast by copying a few bytes per
// character. Returns the key's size, or -1 (giving up) on anything else.
qsizetype SortKeyMaker::asciiKey(const uchar* p, const uchar* end) {
    // A character gives at most four bytes; a digit at most the run's mark (up to four bytes),
    // its count, itself and its leading zero.
    const qsizetype room = (end - p) * 8 + 16;
    if (m_fastSize < room) {
        m_fastSize = std::max(room, 2 * m_fastSize);
        m_fast.reset(new char[size_t(m_fastSize)]);
    }
    char* const start = m_fast.get();
    char* o = start;
    m_zeros.clear();
    bool anyZeros = false;
    while (p < end) {
        const uchar c = *p;
        if (c >= 0x80)
            return -1;
        const Ascii& ascii = m_ascii[c];
        if (ascii.kind == AsciiKind::Plain) {
            std::memcpy(o, ascii.bytes, 4);
            o += ascii.size;
            ++p;
            continue;
        }
        if (ascii.kind != AsciiKind::Digit)
            return -1;
        const uchar* const run = p;
        while (p < end && *p == '0')
            ++p;
        const uchar* const significant = p;
        while (p < end && *p >= '0' && *p <= '9')
            ++p;
        // A run that goes on in the digits of another script, or a number of more than 254
        // digits, takes the other road.
        if ((p < end && *p >= 0x80) || p - significant >= 0xFF)
            return -1;
        std::memcpy(o, m_runMark.data(), m_runMark.size());
        o += m_runMark.size();
        *o++ = char(p - significant);
        std::memcpy(o, significant, size_t(p - significant));
        o += p - significant;
        m_zeros.push_back(char(std::min<qsizetype>(significant - run, 0xFF)));
        anyZeros = anyZeros || significant > run;
    }
    if (anyZeros) {
        *o++ = LevelSeparator;
        std::memcpy(o, m_zeros.data(), m_zeros.size());
        o += m_zeros.size();
    }
    return o - start;
}

void SortKeyMaker::anyKey(const uchar* p, const uchar* end) {
    m_key.clear();
    m_digits.clear();
    m_zeros.clear();
    Builder builder{m_key, m_digits, m_zeros, m_marks};
    while (p < end) {
        const uchar c = *p;
        Range range;
        if (c < 0x80) {
            range = m_direct[c]; // looked up in the constructor
            ++p;
        } else {
            int more = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC2 ? 1 : 0;
            if (c > 0xF4 || end - p <= more)
                more = 0;
            char32_t codePoint = c & (0x3F >> more);
            for (int k = 1; k <= more; ++k) {
                if ((p[k] & 0xC0) != 0x80) {
                    more = 0;
                    break;
                }
                codePoint = (codePoint << 6) | (p[k] & 0x3F);
            }
            if (more == 0)
                codePoint = c; // not UTF-8: the byte as a Latin-1 character
            range = lookUp(codePoint);
            p += more + 1;
        }
        // Only a character that is one digit carries a run of digits on; anything else, even
        // a mark or a character that counts for nothing, ends it.
        const bool digit = range.count == 1 && m_elements[range.first].digit >= 0;
        if (!digit)
            builder.endRun(m_runMark);
        for (quint32 i = 0; i < range.count; ++i)
            addElement(builder, m_elements[range.first + i]);
        if (!digit)
            builder.endRun(m_runMark);
    }
    builder.endRun(m_runMark);
    if (builder.anyZeros || builder.anyMarks) {
        m_key.push_back(LevelSeparator);
        m_key += m_zeros;
        if (builder.anyMarks) {
            m_key.push_back(LevelSeparator);
            m_key += m_marks;
        }
    }
}

QByteArray SortKeyMaker::key(QStringView text) {
    return keyOf(text.toUtf8()).toByteArray();
}

int SortKeyMaker::compare(QStringView a, QStringView b) {
    const QByteArray first = key(a);
    const int order = QByteArrayView(first).compare(keyOf(b.toUtf8()));
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}
