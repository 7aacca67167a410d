#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// What the user is shown before rows are imported, and what they decide there.
struct ImportPreview {
    QString fileName;
    QStringList parameterNames;   // the five columns the values go to, in order
    QList<QStringList> firstRows; // the file's first rows, the possible heading line included
    qsizetype rowCount = 0;       // rows in the file, the possible heading line included
    int widestRow = 0;            // values on the longest line; beyond the five are left out
    // Whether the preview read the whole file; when not, rowCount is reckoned from the share of
    // the file it read, and the whole file is read once the user agrees.
    bool wholeFileRead = true;
    // The line that opens a quote which never closes; the rows are those before it. 0: none.
    qsizetype unclosedQuoteLine = 0;
    bool firstLineIsHeading = false; // the guess, and then the user's choice
};
