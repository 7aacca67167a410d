#pragma once

#include <QDateTime>
#include <QString>

// The time stamp at the foot of every printed page: the time and the date of the moment the
// print command was given, each in the system's short format, as "time, date".
QString printTimeStamp(const QDateTime& moment);
