#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Which breaks in a value become a space.
enum class Breaks {
    // TAB, CR and LF, each one: the files keep one record per line with TAB between fields.
    // Nothing else changes, so a value read from a file is stored back exactly as it was.
    OfTheFile,
    // Besides those, every other line or paragraph break (VT, FF, U+0085, U+2028, U+2029), so
    // that no value the user types or pastes shows as two lines.
    Entered,
    // As Entered, with CR LF as one line end: a value imported from another program's file.
    Imported
};

// Appends the UTF-8 value `utf8` to `out` as it may be stored, each break that `breaks` names
// a space. The one place that cleans a value: the rows' own store, the import and the fields
// all come here.
inline void appendStoredText(QByteArray& out, QByteArrayView utf8, Breaks breaks) {
    const bool all = breaks != Breaks::OfTheFile;
    const qsizetype n = utf8.size();
    const auto* b = reinterpret_cast<const unsigned char*>(utf8.data());
    qsizetype copied = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const unsigned char c = b[i];
        qsizetype width = 0;
        if (c == '\t' || c == '\n' || c == '\r')
            width =
                breaks == Breaks::Imported && c == '\r' && i + 1 < n && b[i + 1] == '\n' ? 2 : 1;
        else if (!all)
            continue;
        else if (c == '\v' || c == '\f')
            width = 1;
        else if (c == 0xC2 && i + 1 < n && b[i + 1] == 0x85)
            width = 2; // U+0085
        else if (c == 0xE2 && i + 2 < n && b[i + 1] == 0x80 &&
                 (b[i + 2] == 0xA8 || b[i + 2] == 0xA9))
            width = 3; // U+2028, U+2029
        if (width == 0)
            continue;
        out.append(utf8.sliced(copied, i - copied));
        out.append(' ');
        i += width - 1;
        copied = i + 1;
    }
    out.append(utf8.sliced(copied));
}

// A value as it may be stored, from and to UTF-16; a value with nothing to change is kept as it
// is.
inline QString storedText(const QString& text, Breaks breaks = Breaks::OfTheFile) {
    const QByteArray utf8 = text.toUtf8();
    QByteArray out;
    out.reserve(utf8.size());
    appendStoredText(out, utf8, breaks);
    return out == utf8 ? text : QString::fromUtf8(out);
}

// What the user types or pastes into a field.
inline QString enteredText(const QString& text) {
    return storedText(text, Breaks::Entered);
}
