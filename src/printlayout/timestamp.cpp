/*
 * Formats a moment as the system locale's short time, a comma, then its short date.
 */
#include "printlayout/timestamp.h"

#include <QLocale>

QString printTimeStamp(const QDateTime& moment) {
    const QLocale locale = QLocale::system();
    return locale.toString(moment.time(), QLocale::ShortFormat) + QStringLiteral(", ") +
           locale.toString(moment.date(), QLocale::ShortFormat);
}
