#include "table/findtext.h"

#include "table/storedtext.h"

#include <QChar>
#include <QList>
#include <QtEndian>
#include <cstring>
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

QString foldWithQt(QString text) {
    // Twice, because folding the case can give a character that takes apart further.
    for (int pass = 0; pass < 2; ++pass) {
        const QList<uint> points = text.normalized(QString::NormalizationForm_KD).toUcs4();
        QList<uint> kept;
        kept.reserve(points.size());
        for (const uint point : points) {
            if (QChar::category(char32_t(point)) != QChar::Mark_NonSpacing)
                kept.append(point);
        }
        text = QString::fromUcs4(reinterpret_cast<const char32_t*>(kept.constData()),
                                 kept.size())
                   .toCaseFolded();
    }
    return text;
}

// The folded UTF-8 of each character above U+007F, asked of Qt once per character and kept for
// the rest of the program's run. Used by the GUI thread only.
class FoldedCharacters {
public:
    static FoldedCharacters& instance() {
        static FoldedCharacters folded;
        return folded;
    }

    QByteArrayView of(char32_t point) {
        if (point < 0x10000) {
            quint32& entry = m_bmp[point];
            if (!(entry & Known)) {
                const QByteArray folded = fold(point);
                entry = Known | (quint32(m_pool.size()) << 8) | quint32(folded.size());
                m_pool.append(folded);
            }
            return QByteArrayView(m_pool.constData() + ((entry & ~Known) >> 8), entry & 0xFF);
        }
        auto found = m_other.find(point);
        if (found == m_other.end())
            found = m_other.emplace(point, fold(point)).first;
        return found->second;
    }

private:
    FoldedCharacters() : m_bmp(0x10000, 0) {}

    static QByteArray fold(char32_t point) {
        QByteArray folded = foldWithQt(QString::fromUcs4(&point, 1)).toUtf8();
        // A character folds to a few others at most (the longest compatibility decomposition
        // is 18 characters); more would not fit the entry.
        if (folded.size() > 0xFF)
            folded.truncate(0);
        return folded;
    }

    static constexpr quint32 Known = 0x80000000u;
    std::vector<quint32> m_bmp; // Known | offset in m_pool << 8 | length
    QByteArray m_pool;
    std::unordered_map<char32_t, QByteArray> m_other;
};

// Folds UTF-8 text into `out`, replacing what it held; returns the folded size. Plain ASCII
// goes eight bytes at a time; bytes that are not valid UTF-8 are kept as they are.
qsizetype foldUtf8(QByteArrayView text, std::vector<char>& out) {
    const char* p = text.data();
    const char* const end = p + text.size();
    // Folding keeps ASCII's size; another character grows to 0xFF bytes at most.
    constexpr qsizetype Room = 0xFF + 8;
    if (qsizetype(out.size()) < text.size() + Room)
        out.resize(size_t(text.size()) * 2 + Room);
    qsizetype used = 0;
    qsizetype limit = qsizetype(out.size()) - Room;
    FoldedCharacters* characters = nullptr;
    while (p < end) {
        if (used > limit) {
            out.resize(out.size() * 2);
            limit = qsizetype(out.size()) - Room;
        }
        while (end - p >= 8 && used <= limit) {
            const quint64 w = load8(p);
            if (w & Highs)
                break;
            qToLittleEndian(lowerAscii8(w), out.data() + used);
            used += 8;
            p += 8;
        }
        if (p == end || used > limit)
            continue;
        const auto c = uchar(*p);
        if (c < 0x80) {
            out[size_t(used++)] = char(c >= 'A' && c <= 'Z' ? c + 32 : c);
            ++p;
            continue;
        }
        int more = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        char32_t point = c & (0x3F >> more);
        if (more == 0 || end - p <= more) {
            more = 0; // a stray byte
        } else {
            for (int k = 1; k <= more; ++k) {
                const auto next = uchar(p[k]);
                if ((next & 0xC0) != 0x80) {
                    more = 0;
                    break;
                }
                point = (point << 6) | (next & 0x3F);
            }
        }
        if (more == 0) {
            out[size_t(used++)] = char(c);
            ++p;
            continue;
        }
        if (!characters)
            characters = &FoldedCharacters::instance();
        const QByteArrayView folded = characters->of(point);
        std::memcpy(out.data() + used, folded.data(), size_t(folded.size()));
        used += folded.size();
        p += more + 1;
    }
    return used;
}

} // namespace

FindText::FindText(const QString& text) {
    const QByteArray utf8 = storedText(text).toUtf8();
    const qsizetype size = foldUtf8(utf8, m_scratch);
    m_folded = QByteArray(m_scratch.data(), size);
}

bool FindText::narrows(const FindText& other) const {
    return m_folded.contains(other.m_folded);
}

bool FindText::isIn(QByteArrayView utf8) const {
    if (m_folded.isEmpty())
        return true;
    const qsizetype size = foldUtf8(utf8, m_scratch);
    const std::string_view haystack(m_scratch.data(), size_t(size));
    return haystack.find(std::string_view(m_folded.constData(), size_t(m_folded.size()))) !=
           std::string_view::npos;
}

QString FindText::fold(const QString& text) {
    return QString::fromUtf8(FindText(text).folded());
}
