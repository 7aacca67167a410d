#include "table/sortkeymaker.h"

#include <algorithm>
#include <cstring>
#include <QString>

namespace {

constexpr char LevelSeparator = '\x01';  // below every byte a weight starts with
constexpr qsizetype CommonRunMax = 0x21; // common secondary weights that one byte stands for

// A weight's bytes up to its first zero byte. Weights never have a zero byte inside, and no
// weight is the beginning of another, so weights written one after the other compare like the
// sequences of weights they stand for.
int primaryBytes(quint32 primary, char* bytes) {
    int size = 0;
    for (int shift = 24; shift >= 0 && ((primary >> shift) & 0xFF); shift -= 8)
        bytes[size++] = char((primary >> shift) & 0xFF);
    return size;
}

void putSecondary(std::string& out, quint16 secondary) {
    out.push_back(char(secondary >> 8));
    if (secondary & 0xFF)
        out.push_back(char(secondary & 0xFF));
}

} // namespace

SortKeyMaker::SortKeyMaker() : m_direct(DirectLimit, Range{0, NotLookedUp, false}) {
    // The digits' own weights tell a digit wherever it turns up (other scripts' digits,
    // superscripts, the parts of ½); a run of digits is marked with the weight of zero.
    for (int d = 0; d < 10; ++d) {
        const Range range = elementsOf(char32_t('0' + d));
        if (range.count == 1) {
            const Element& element = m_elements[range.first];
            char bytes[4] = {};
            std::memcpy(bytes, element.bytes, element.size);
            m_digitPrimary[d] = quint32(uchar(bytes[0])) << 24 | quint32(uchar(bytes[1])) << 16 |
                                quint32(uchar(bytes[2])) << 8 | quint32(uchar(bytes[3]));
        }
    }
    const Range a = elementsOf(U'a');
    m_commonSecondary = a.count ? m_elements[a.first].secondary : 0;
    m_elements.clear();
    m_digitsKnown = std::all_of(std::begin(m_digitPrimary), std::end(m_digitPrimary),
                                [](quint32 primary) { return primary != 0; });
    if (m_digitsKnown)
        m_runMarkSize = quint8(primaryBytes(m_digitPrimary[0], m_runMark));

    for (char32_t c = 0; c < 0x80; ++c) {
        const Range range = lookUp(c);
        Ascii& ascii = m_ascii[c];
        if (range.count == 0) {
            ascii.kind = AsciiKind::Plain; // ignored altogether
        } else if (range.plain) {
            const Element& element = m_elements[range.first];
            std::memcpy(ascii.bytes, element.bytes, 4);
            ascii.size = element.size;
            ascii.kind = AsciiKind::Plain;
        } else if (c >= '0' && c <= '9' && range.count == 1 &&
                   m_elements[range.first].digit == int(c - '0')) {
            ascii.kind = AsciiKind::Digit;
        } else {
            ascii.kind = AsciiKind::Other;
        }
    }
}

SortKeyMaker::~SortKeyMaker() = default;

// The elements of one character, from its weights in the root collation.
SortKeyMaker::Range SortKeyMaker::elementsOf(char32_t codePoint) {
    RootCollation::Weights weights;
    m_collation.weightsOf(codePoint, weights);

    const Range range{quint32(m_elements.size()), quint16(std::min<qsizetype>(weights.size(), 64)),
                      false};
    for (qsizetype i = 0; i < range.count; ++i) {
        Element element{};
        element.size = quint8(primaryBytes(weights[i].primary, element.bytes));
        element.secondary = weights[i].secondary;
        element.digit = -1;
        if (m_digitsKnown && weights[i].primary) {
            const quint32* digit =
                std::find(std::begin(m_digitPrimary), std::end(m_digitPrimary), weights[i].primary);
            if (digit != std::end(m_digitPrimary))
                element.digit = qint8(digit - std::begin(m_digitPrimary));
        }
        m_elements.push_back(element);
    }
    if (range.count == 1) {
        const Element& element = m_elements.back();
        return {range.first, 1,
                element.size > 0 && element.digit < 0 && element.secondary == m_commonSecondary};
    }
    return range;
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

char* SortKeyMaker::room(char* at, qsizetype need) {
    const qsizetype used = m_out ? at - m_out.get() : 0;
    if (m_outSize - used >= need)
        return at;
    const qsizetype size = std::max(2 * m_outSize, used + need + 256);
    std::unique_ptr<char[]> bigger(new char[size_t(size)]);
    if (used > 0)
        std::memcpy(bigger.get(), m_out.get(), size_t(used));
    m_out = std::move(bigger);
    m_outSize = size;
    return m_out.get() + used;
}

// The run of digits in m_digits as one number: the run's mark, the count of its significant
// digits and those digits, so that a longer number sorts after a shorter one. Its leading
// zeros go to m_zeros.
char* SortKeyMaker::putRun(char* at, bool* anyZeros) {
    if (m_digits.empty())
        return at;
    const size_t leading = std::min(m_digits.find_first_not_of('0'), m_digits.size());
    const size_t significant = m_digits.size() - leading;
    at = room(at, qsizetype(significant) + 16);
    std::memcpy(at, m_runMark, m_runMarkSize);
    at += m_runMarkSize;
    if (significant < 0xFF) {
        *at++ = char(significant);
    } else {
        *at++ = char(0xFF);
        const quint32 count = quint32(std::min<size_t>(significant, 0xFFFFFFFFu));
        for (int shift = 24; shift >= 0; shift -= 8)
            *at++ = char((count >> shift) & 0xFF);
    }
    std::memcpy(at, m_digits.data() + leading, significant);
    at += significant;
    m_zeros.push_back(char(std::min<size_t>(leading, 0xFF)));
    *anyZeros = *anyZeros || leading > 0;
    m_digits.clear();
    return at;
}

// The key: the primary weights (with the runs of digits as numbers); then, only when needed,
// a separator and the leading zeros of each run; then a separator and the secondary weights,
// written only when one of them is not the common one. A key without the later parts is the
// beginning of a key with them, so it sorts first, just as if those parts were all common.
QByteArrayView SortKeyMaker::keyOf(QByteArrayView utf8) {
    const auto* p = reinterpret_cast<const uchar*>(utf8.data());
    const auto* const end = p + utf8.size();
    qsizetype size = asciiKey(p, end);
    if (size < 0)
        size = anyKey(p, end);
    return QByteArrayView(m_out.get(), size);
}

// Most cells are plain ASCII: their keys are made by copying a few bytes per character.
// Returns the key's size, or -1 (giving up) on anything else.
qsizetype SortKeyMaker::asciiKey(const uchar* p, const uchar* end) {
    // A character gives at most four bytes; a digit at most the run's mark (up to four bytes),
    // its count, itself and its leading zero.
    char* const start = room(m_out.get(), (end - p) * 8 + 16);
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
        std::memcpy(o, m_runMark, m_runMarkSize);
        o += m_runMarkSize;
        *o++ = char(p - significant);
        std::memcpy(o, significant, size_t(p - significant));
        o += p - significant;
        m_zeros.push_back(char(std::min<qsizetype>(significant - run, 0xFF)));
        anyZeros = anyZeros || significant > run;
    }
    m_firstLevelSize = o - start;
    if (anyZeros) {
        *o++ = LevelSeparator;
        std::memcpy(o, m_zeros.data(), m_zeros.size());
        o += m_zeros.size();
    }
    return o - start;
}

qsizetype SortKeyMaker::anyKey(const uchar* p, const uchar* end) {
    char* o = room(m_out.get(), (end - p) * 3 + 64);
    char* limit = m_out.get() + m_outSize;
    const auto ensure = [&](qsizetype need) {
        if (limit - o < need) {
            o = room(o, need);
            limit = m_out.get() + m_outSize;
        }
    };
    bool anyZeros = false;
    const auto endRun = [&] {
        if (!m_digits.empty()) {
            o = putRun(o, &anyZeros);
            limit = m_out.get() + m_outSize;
        }
    };
    m_digits.clear();
    m_zeros.clear();
    m_marks.clear();
    // The secondary weights, with each run of common ones written as one byte the way ICU
    // does in its own keys: they are the most frequent by far, and the lowest.
    qsizetype commons = 0; // common secondary weights not written yet
    bool anyMarks = false;
    const auto putCommons = [&](bool beforeHigher) {
        if (commons == 0)
            return;
        const char low = char(m_commonSecondary >> 8);
        --commons;
        for (; commons >= CommonRunMax; commons -= CommonRunMax)
            m_marks.push_back(char(low + 0x20));
        m_marks.push_back(char(beforeHigher ? low + 0x40 - commons : low + commons));
        commons = 0;
    };
    const auto putSecondaryOf = [&](const Element& element) {
        if (element.secondary == m_commonSecondary) {
            ++commons;
            return;
        }
        anyMarks = true;
        putCommons(element.secondary > m_commonSecondary);
        putSecondary(m_marks, element.secondary);
    };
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
        if (range.plain) {
            endRun();
            ensure(4);
            const Element& element = m_elements[range.first];
            std::memcpy(o, element.bytes, 4);
            o += element.size;
            ++commons;
            continue;
        }
        // Only a character that is one digit carries a run of digits on; anything else, even
        // a mark or a character that counts for nothing, ends it.
        const bool digit = range.count == 1 && m_elements[range.first].digit >= 0;
        if (!digit)
            endRun();
        for (quint32 i = range.first; i < range.first + range.count; ++i) {
            const Element& element = m_elements[i];
            if (element.digit >= 0) {
                m_digits.push_back(char('0' + element.digit));
            } else if (element.size > 0) {
                endRun();
                ensure(4);
                std::memcpy(o, element.bytes, 4);
                o += element.size;
            }
            if (element.secondary)
                putSecondaryOf(element);
        }
        if (!digit)
            endRun();
    }
    endRun();
    putCommons(false);
    m_firstLevelSize = o - m_out.get();
    if (anyZeros || anyMarks) {
        ensure(qsizetype(m_zeros.size() + m_marks.size()) + 2);
        *o++ = LevelSeparator;
        std::memcpy(o, m_zeros.data(), m_zeros.size());
        o += m_zeros.size();
        if (anyMarks) {
            *o++ = LevelSeparator;
            std::memcpy(o, m_marks.data(), m_marks.size());
            o += m_marks.size();
        }
    }
    return o - m_out.get();
}

QByteArray SortKeyMaker::key(QStringView text) {
    return keyOf(text.toUtf8()).toByteArray();
}

int SortKeyMaker::compare(QStringView a, QStringView b) {
    const QByteArray first = key(a);
    const int order = QByteArrayView(first).compare(keyOf(b.toUtf8()));
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

QByteArrayView SortKeyMaker::firstLevelOf(QByteArrayView utf8) {
    keyOf(utf8);
    return QByteArrayView(m_out.get(), m_firstLevelSize);
}
