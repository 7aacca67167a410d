#include "table/filetext.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <QStringDecoder>
#include <QtEndian>
#include <simdjson.h>

namespace FileText {
namespace {
// The characters of the bytes 0x80 to 0x9F in Windows-1252; the five it leaves unassigned are
// read as the control characters of the same number, as Latin-1 reads them.
constexpr char16_t kWindows1252[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char16_t singleByteCharacter(uchar c) {
    return c >= 0x80 && c < 0xA0 ? kWindows1252[c - 0x80] : char16_t(c);
}

int utf8Size(char16_t c) {
    return c < 0x80 ? 1 : c < 0x800 ? 2 : 3;
}

char* putUtf8(char* out, char16_t c) {
    if (c < 0x80) {
        *out++ = char(c);
    } else if (c < 0x800) {
        *out++ = char(0xC0 | (c >> 6));
        *out++ = char(0x80 | (c & 0x3F));
    } else {
        *out++ = char(0xE0 | (c >> 12));
        *out++ = char(0x80 | ((c >> 6) & 0x3F));
        *out++ = char(0x80 | (c & 0x3F));
    }
    return out;
}

// The length of the valid UTF-8 sequence that starts at p (1 to 4), or 0 when the byte at p
// does not start one.
inline int sequenceLength(const uchar* p, const uchar* end) {
    const uchar c = *p;
    if (c < 0x80)
        return 1;
    int more;
    uchar low = 0x80;
    uchar high = 0xBF;
    if (c < 0xC2) {
        return 0;
    } else if (c < 0xE0) {
        more = 1;
    } else if (c < 0xF0) {
        more = 2;
        if (c == 0xE0)
            low = 0xA0;
        else if (c == 0xED)
            high = 0x9F;
    } else if (c < 0xF5) {
        more = 3;
        if (c == 0xF0)
            low = 0x90;
        else if (c == 0xF4)
            high = 0x8F;
    } else {
        return 0;
    }
    if (end - p <= more || p[1] < low || p[1] > high)
        return 0;
    for (int k = 2; k <= more; ++k) {
        if ((p[k] & 0xC0) != 0x80)
            return 0;
    }
    return more + 1;
}
} // namespace

qsizetype validUtf8Length(QByteArrayView bytes) {
    const auto* const start = reinterpret_cast<const uchar*>(bytes.data());
    const auto* const end = start + bytes.size();
    const auto* p = start;
    // Blocks that end where a character begins go to simdjson's validator, which checks many
    // bytes at a time whatever the script. The blocks start small and grow while they are
    // valid, so that a file of many single bytes among valid text (each a new call, from
    // toUtf8) does not cost a large block for each of them.
    for (qsizetype block = 64; end - p > 4;) {
        const auto* cut = p + std::min<qsizetype>(block, end - p);
        for (int back = 0; back < 3 && cut < end && cut > p && (*cut & 0xC0) == 0x80; ++back)
            --cut;
        if (cut <= p || !simdjson::validate_utf8(reinterpret_cast<const char*>(p), size_t(cut - p)))
            break; // the byte-by-byte reading below finds where the text stops being valid
        p = cut;
        block = std::min<qsizetype>(block * 2, 1 << 20);
    }
    constexpr quint64 Highs = 0x8080808080808080ull;
    while (p < end) {
        // Text is mostly ASCII: eight bytes at a time up to the next byte that is not.
        if (end - p >= 8) {
            const quint64 high = qFromLittleEndian<quint64>(p) & Highs;
            if (!high) {
                p += 8;
                continue;
            }
            p += std::countr_zero(high) / 8;
        }
        const int n = sequenceLength(p, end);
        if (n == 0)
            return p - start;
        p += n;
    }
    return bytes.size();
}

QByteArray toUtf8(QByteArrayView bytes, qsizetype validLength) {
    if (validLength < 0)
        validLength = validUtf8Length(bytes);
    if (validLength >= bytes.size())
        return bytes.toByteArray();

    // The text is runs of valid UTF-8 between single bytes that are not; each run is found at
    // the speed of validUtf8Length and copied whole. Once to measure, once to write, so that a
    // large file is not held twice over in a guessed size.
    const auto eachPart = [&bytes, validLength](auto&& run, auto&& single) {
        qsizetype at = 0;
        qsizetype valid = validLength;
        for (;;) {
            run(at, valid);
            at += valid;
            if (at >= bytes.size())
                return;
            single(uchar(bytes[at]));
            ++at;
            valid = validUtf8Length(bytes.sliced(at));
        }
    };
    qsizetype size = 0;
    eachPart([&size](qsizetype, qsizetype length) { size += length; },
             [&size](uchar c) { size += utf8Size(singleByteCharacter(c)); });
    QByteArray out(size, Qt::Uninitialized);
    char* o = out.data();
    eachPart(
        [&o, &bytes](qsizetype at, qsizetype length) {
            std::memcpy(o, bytes.data() + at, size_t(length));
            o += length;
        },
        [&o](uchar c) { o = putUtf8(o, singleByteCharacter(c)); });
    return out;
}

QString toText(QByteArrayView bytes) {
    const qsizetype valid = validUtf8Length(bytes);
    // A plain UTF-8 decode would drop a byte-order mark at the start; here it is the text's own.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    if (valid == bytes.size())
        return decoder.decode(bytes);
    return decoder.decode(toUtf8(bytes, valid));
}
} // namespace FileText
