#include "table/findtext.h"

#include "table/rootcollation.h"
#include "table/storedtext.h"

#include <cstring>
#include <QHash>
#include <QtEndian>
#include <string_view>
#include <unordered_map>

namespace {

constexpr quint64 Ones = 0x0101010101010101ull;
constexpr quint64 Highs = 0x8080808080808080ull;

inline quint64 load8(const char* p) {
    return qFromLittleEndian<quint64>(p);
}

// Eight ASCII bytes with A to Z made lower case, all at once. The bytes must all be below 0x80.
inline quint64 lowerAscii8(quint64 w) {
    const quint64 aboveZ = w + Ones * (0x7F - 'Z');
    const quint64 fromA = w + Ones * (0x80 - 'A');
    const quint64 upper = fromA & ~aboveZ & Highs;
    return w | (upper >> 2);
}

// Whether eight bytes hold one that the quick road leaves to the others: a byte of 0x80 or
// more (not ASCII), DEL, or a control character other than TAB. (TAB is in every row; the other
// control characters are rare, and most of them count for nothing in the sort order.) With TAB
// turned into 0, such a control character is a byte of 0x01 to 0x1F; taken with its high bit
// set, no subtraction borrows from the next byte, and each byte's high bit tells. A carry out of
// a byte of 0xFF spoils only what that byte has told already.
inline bool hasOtherThanPlain8(quint64 w) {
    const quint64 h = (w ^ (Ones * '\t')) | Highs;
    const quint64 control = (h - Ones) & ~(h - Ones * 0x20);
    return ((w | (w + Ones) | control) & Highs) != 0;
}

inline bool isControl(uchar c) {
    return (c < 0x20 && c != '\t') || c == 0x7F;
}

inline char lowerAscii(uchar c) {
    return char(c >= 'A' && c <= 'Z' ? c + 32 : c);
}

// Each character's folded form, asked of the root collation once per character and kept for
// the rest of the program's run. Used by the GUI thread only.
//
// A character folds to its primary weights, one after the other. The weight of an ASCII
// character is written as that character (in lower case), so that ø folds to o, ß to ss and
// plain text to itself in lower case. Any other weight is written the way UTF-8 writes a
// character: a first byte of 0xC1 to 0xC4 that tells how many bytes the weight has, then its
// bits six at a time in bytes of 0x80 to 0xBF. As in UTF-8, a folded text that is found inside
// another therefore begins and ends on the boundaries of its weights.
class Folding {
public:
    static Folding& instance() {
        static Folding folding;
        return folding;
    }

    // Folds UTF-8 text into `out`, replacing what it held; returns the folded size. Plain ASCII
    // goes eight bytes at a time.
    qsizetype fold(QByteArrayView text, std::vector<char>& out);

private:
    Folding();

    // A character's folded form; the bytes after it may be read up to the eighth.
    QByteArrayView of(char32_t point) {
        if (point < 0x10000) {
            quint32& entry = m_bmp[point];
            if (!(entry & Known)) {
                const QByteArray folded = foldOf(point);
                const size_t offset = m_pool.size() - Slack;
                m_pool.resize(offset + size_t(folded.size()) + Slack);
                std::memcpy(m_pool.data() + offset, folded.constData(), size_t(folded.size()));
                entry = Known | (quint32(offset) << 8) | quint32(folded.size());
            }
            return QByteArrayView(m_pool.data() + ((entry & ~Known) >> 8), entry & 0xFF);
        }
        auto found = m_other.find(point);
        if (found == m_other.end())
            found = m_other.emplace(point, foldOf(point) + QByteArray(Slack, '\0')).first;
        return QByteArrayView(found->second).chopped(Slack);
    }

    QByteArray foldOf(char32_t point) const {
        RootCollation::Weights weights;
        m_collation.weightsOf(point, weights);
        QByteArray folded;
        for (const RootCollation::Weight& weight : weights) {
            if (weight.primary)
                putWeight(folded, weight.primary);
        }
        // A character has a few weights at most (the longest, U+FDFA, has 18); more would not
        // fit the entry.
        if (folded.size() > 0xFF)
            folded.truncate(0);
        return folded;
    }

    void putWeight(QByteArray& out, quint32 primary) const {
        const auto ascii = m_asciiWeights.constFind(primary);
        if (ascii != m_asciiWeights.constEnd()) {
            out.append(*ascii);
            return;
        }
        int bytes = 4;
        while (!(primary & 0xFF)) {
            primary >>= 8;
            --bytes;
        }
        out.append(char(0xC0 + bytes));
        for (int shift = (8 * bytes + 5) / 6 * 6 - 6; shift >= 0; shift -= 6)
            out.append(char(0x80 | ((primary >> shift) & 0x3F)));
    }

    static constexpr quint32 Known = 0x80000000u;
    static constexpr qsizetype Slack = 8;
    static constexpr uchar NotOneByte = 0xFF;
    RootCollation m_collation;
    // The primary weight of each ASCII character that has one, and that character.
    QHash<quint32, char> m_asciiWeights;
    // The folded form of each byte that begins a character and folds to one byte (an ASCII
    // character but those that count for nothing), else NotOneByte.
    uchar m_oneByte[256];
    // Whether ASCII but what hasOtherThanPlain8 finds folds as lowerAscii8 says (unless ICU
    // failed, it does).
    bool m_quickAscii = false;
    std::vector<quint32> m_bmp; // Known | offset in m_pool << 8 | length
    std::vector<char> m_pool;   // the folded forms, and Slack bytes after the last
    std::unordered_map<char32_t, QByteArray> m_other; // each with Slack bytes after it
};

Folding::Folding() : m_bmp(0x10000, 0), m_pool(Slack, '\0') {
    RootCollation::Weights weights;
    for (char32_t c = 0; c < 0x80; ++c) {
        m_collation.weightsOf(c, weights);
        if (weights.size() == 1 && weights[0].primary &&
            !m_asciiWeights.contains(weights[0].primary))
            m_asciiWeights.insert(weights[0].primary, lowerAscii(uchar(c)));
    }
    m_quickAscii = true;
    for (int c = 0; c < 256; ++c) {
        const QByteArrayView folded = c < 0x80 ? of(char32_t(c)) : QByteArrayView();
        m_oneByte[c] = folded.size() == 1 ? uchar(folded[0]) : NotOneByte;
        if (c < 0x80 && !isControl(uchar(c)))
            m_quickAscii = m_quickAscii && folded == QByteArrayView(QByteArray(1, lowerAscii(c)));
    }
}

qsizetype Folding::fold(QByteArrayView text, std::vector<char>& out) {
    const char* p = text.data();
    const char* const end = p + text.size();
    // Folding keeps ASCII's size; another character grows to 0xFF bytes at most, and its bytes
    // are copied eight at a time.
    constexpr qsizetype Room = 0xFF + Slack;
    if (qsizetype(out.size()) < text.size() + Room)
        out.resize(size_t(text.size()) * 2 + Room);
    // Kept in locals: a store through a char pointer could change any member, as far as the
    // compiler knows.
    char* o = out.data();
    char* limit = o + out.size() - Room;
    const bool quick = m_quickAscii;
    const uchar* const oneByte = m_oneByte;
    while (p < end) {
        if (o > limit) {
            const qsizetype used = o - out.data();
            out.resize(out.size() * 2);
            o = out.data() + used;
            limit = out.data() + out.size() - Room;
        }
        if (quick) {
            while (end - p >= 8 && o <= limit) {
                const quint64 w = load8(p);
                if (hasOtherThanPlain8(w))
                    break;
                qToLittleEndian(lowerAscii8(w), o);
                o += 8;
                p += 8;
            }
            if (p == end || o > limit)
                continue;
        }
        const auto c = uchar(*p);
        if (oneByte[c] != NotOneByte) {
            *o++ = char(oneByte[c]);
            ++p;
            continue;
        }
        // The same reading of UTF-8 as the sort order's: a byte that does not begin a whole
        // character is the Latin-1 character of that byte.
        char32_t point = c;
        int more = 0;
        if (c >= 0x80) {
            more = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC2 ? 1 : 0;
            if (c > 0xF4 || end - p <= more)
                more = 0;
            point = c & (0x3F >> more);
            for (int k = 1; k <= more; ++k) {
                if ((uchar(p[k]) & 0xC0) != 0x80) {
                    more = 0;
                    break;
                }
                point = (point << 6) | (uchar(p[k]) & 0x3F);
            }
            if (more == 0)
                point = c;
        }
        const QByteArrayView folded = of(point);
        if (folded.size() <= Slack)
            std::memcpy(o, folded.data(), Slack);
        else
            std::memcpy(o, folded.data(), size_t(folded.size()));
        o += folded.size();
        p += more + 1;
    }
    return o - out.data();
}

} // namespace

FindText::FindText(const QString& text) {
    const QByteArray utf8 = storedText(text).toUtf8();
    const qsizetype size = Folding::instance().fold(utf8, m_scratch);
    m_folded = QByteArray(m_scratch.data(), size);
}

bool FindText::narrows(const FindText& other) const {
    return m_folded.contains(other.m_folded);
}

bool FindText::isIn(QByteArrayView utf8) const {
    if (m_folded.isEmpty())
        return true;
    const qsizetype size = Folding::instance().fold(utf8, m_scratch);
    const std::string_view haystack(m_scratch.data(), size_t(size));
    return haystack.find(std::string_view(m_folded.constData(), size_t(m_folded.size()))) !=
           std::string_view::npos;
}
