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

// The ASCII characters that count for nothing in the sort order: the control characters but
// TAB to CR, and DEL. Every other ASCII character folds to itself in lower case.
inline bool isIgnorableAscii(uchar c) {
    return c < 0x09 || (c >= 0x0E && c < 0x20) || c == 0x7F;
}

// Whether eight ASCII bytes hold one that isIgnorableAscii. Each byte is taken with its high bit
// set, so that no subtraction borrows from the next byte; a byte's high bit then tells.
inline bool hasIgnorableAscii8(quint64 w) {
    const quint64 h = w | Highs;
    const quint64 belowTab = ~(h - Ones * 0x09);
    const quint64 fromShiftOut = h - Ones * 0x0E;
    const quint64 belowSpace = ~(h - Ones * 0x20);
    const quint64 del = w + Ones;
    return ((belowTab | (fromShiftOut & belowSpace) | del) & Highs) != 0;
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

    QByteArrayView of(char32_t point) {
        if (point < 0x10000) {
            quint32& entry = m_bmp[point];
            if (!(entry & Known)) {
                const QByteArray folded = foldOf(point);
                entry = Known | (quint32(m_pool.size()) << 8) | quint32(folded.size());
                m_pool.append(folded);
            }
            return QByteArrayView(m_pool.constData() + ((entry & ~Known) >> 8), entry & 0xFF);
        }
        auto found = m_other.find(point);
        if (found == m_other.end())
            found = m_other.emplace(point, foldOf(point)).first;
        return found->second;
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
    RootCollation m_collation;
    // The primary weight of each ASCII character that has one, and that character.
    QHash<quint32, char> m_asciiWeights;
    // Whether ASCII folds as lowerAscii8 and isIgnorableAscii say (it does, unless ICU failed).
    bool m_quickAscii = false;
    std::vector<quint32> m_bmp; // Known | offset in m_pool << 8 | length
    QByteArray m_pool;
    std::unordered_map<char32_t, QByteArray> m_other;
};

Folding::Folding() : m_bmp(0x10000, 0) {
    RootCollation::Weights weights;
    for (char32_t c = 0; c < 0x80; ++c) {
        m_collation.weightsOf(c, weights);
        if (weights.size() == 1 && weights[0].primary &&
            !m_asciiWeights.contains(weights[0].primary))
            m_asciiWeights.insert(weights[0].primary, char(c >= 'A' && c <= 'Z' ? c + 32 : c));
    }
    // The quick road takes ASCII only when it folds exactly as the weights say.
    m_quickAscii = true;
    for (char32_t c = 0; c < 0x80; ++c) {
        const QByteArray expected = isIgnorableAscii(uchar(c))
                                        ? QByteArray()
                                        : QByteArray(1, char(c >= 'A' && c <= 'Z' ? c + 32 : c));
        m_quickAscii = m_quickAscii && of(c) == expected;
    }
}

qsizetype Folding::fold(QByteArrayView text, std::vector<char>& out) {
    const char* p = text.data();
    const char* const end = p + text.size();
    // Folding keeps ASCII's size; another character grows to 0xFF bytes at most.
    constexpr qsizetype Room = 0xFF + 8;
    if (qsizetype(out.size()) < text.size() + Room)
        out.resize(size_t(text.size()) * 2 + Room);
    qsizetype used = 0;
    qsizetype limit = qsizetype(out.size()) - Room;
    while (p < end) {
        if (used > limit) {
            out.resize(out.size() * 2);
            limit = qsizetype(out.size()) - Room;
        }
        while (m_quickAscii && end - p >= 8 && used <= limit) {
            const quint64 w = load8(p);
            if ((w & Highs) || hasIgnorableAscii8(w))
                break;
            qToLittleEndian(lowerAscii8(w), out.data() + used);
            used += 8;
            p += 8;
        }
        if (p == end || used > limit)
            continue;
        const auto c = uchar(*p);
        if (c < 0x80 && m_quickAscii && !isIgnorableAscii(c)) {
            out[size_t(used++)] = char(c >= 'A' && c <= 'Z' ? c + 32 : c);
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
        std::memcpy(out.data() + used, folded.data(), size_t(folded.size()));
        used += folded.size();
        p += more + 1;
    }
    return used;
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
