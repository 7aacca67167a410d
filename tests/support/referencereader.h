#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

// What the readers must make of a file's bytes, worked out the plain and slow way, one byte and
// one line at a time, to hold the fast readers against.
namespace ReferenceReader {
// Windows-1252 at 0x80 to 0x9F; its five unassigned bytes stay the Latin-1 control characters.
inline char16_t singleByte(uchar c) {
    static const char16_t high[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    return c >= 0x80 && c < 0xA0 ? high[c - 0x80] : char16_t(c);
}

// Each valid UTF-8 sequence is its character; any other byte is one single-byte character.
inline QString decode(QByteArrayView bytes) {
    QString text;
    qsizetype i = 0;
    while (i < bytes.size()) {
        const uchar c = uchar(bytes[i]);
        const qsizetype n = c < 0x80 ? 1 : c < 0xC0 ? 0 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        if (n > 0 && i + n <= bytes.size() && bytes.sliced(i, n).isValidUtf8()) {
            const QString character = QString::fromUtf8(bytes.sliced(i, n));
            // fromUtf8 drops a lone byte-order mark; here it is a character like any other.
            text += character.isEmpty() ? QString(QChar(0xFEFF)) : character;
            i += n;
        } else {
            text += QChar(singleByte(c));
            ++i;
        }
    }
    return text;
}

// One row per non-empty line (LF, CR LF or CR), cells split at TABs, the first `columns` of
// them taken; a byte-order mark at the very start skipped.
inline QList<QStringList> rows(QByteArray bytes, int columns) {
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    QString text = decode(bytes);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QList<QStringList> result;
    for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        QStringList cells = line.split(QLatin1Char('\t'));
        cells.resize(columns);
        result.append(cells);
    }
    return result;
}
} // namespace ReferenceReader
