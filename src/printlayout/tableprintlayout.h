#pragma once

#include <QString>
#include <QStringList>

class PageSurface;
class TextRows;

// The printed listings of the two tables, on landscape pages: a bold title, a line of column
// headings, then one line for each row in the order the list holds them, 20 points apart, and at
// the foot of every page "Page " with the page number and the time stamp of the print command.
// Every text stays on one line and every cell inside its column (the last one inside the page): a
// value too long for its place is cut short and ends in "…".
// A page smaller than the layout needs gets the whole layout scaled down, so nothing is cut off.
namespace TablePrintLayout {
// The topics: a topic's name and its five parameter names in six columns, 12-point text.
void printTopics(PageSurface& page, const TextRows& topics, const QString& timeStamp);

// One topic's rows in five columns under its parameter names (`headings`), 8-point text. A value
// of parameter 3 longer than 25 characters is replaced by "See next line" and printed on a line
// of its own below the row, after the parameter's name `ch3Name`.
void printTopicRows(PageSurface& page, const TextRows& rows, const QString& topic,
                    const QStringList& headings, const QString& ch3Name, const QString& timeStamp);
} // namespace TablePrintLayout
