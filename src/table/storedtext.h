#pragma once

#include <QString>

// A value as it may be stored: the files keep one record per line with TAB between fields, so a
// TAB or a line break that was typed or pasted into a field becomes a space.
inline QString storedText(QString text) {
    for (QChar& c : text) {
        const char16_t u = c.unicode();
        if (u == u'\t' || u == u'\n' || u == u'\r' || u == u'\v' || u == u'\f' || u == 0x2028 ||
            u == 0x2029 || u == 0x85)
            c = QLatin1Char(' ');
    }
    return text;
}
