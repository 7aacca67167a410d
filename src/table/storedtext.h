#pragma once

#include <QString>

// A value as it may be stored: the files keep one record per line with TAB between fields, so a
// TAB, CR or LF becomes a space. Nothing else changes, so a value read from a file is stored back
// exactly as it was.
inline QString storedText(QString text) {
    for (QChar& c : text) {
        const char16_t u = c.unicode();
        if (u == u'\t' || u == u'\n' || u == u'\r')
            c = QLatin1Char(' ');
    }
    return text;
}

// What the user types or pastes into a field: besides TAB and the line ends the file cannot hold,
// every other line or paragraph break becomes a space too, so that no value the user enters shows
// as two lines.
inline QString enteredText(QString text) {
    for (QChar& c : text) {
        const char16_t u = c.unicode();
        if (u == u'\t' || u == u'\n' || u == u'\r' || u == u'\v' || u == u'\f' || u == 0x2028 ||
            u == 0x2029 || u == 0x85)
            c = QLatin1Char(' ');
    }
    return text;
}
