#pragma once

#include <QString>
#include <QStringList>

class QWidget;
class TableModel;

// Export and import of a list's rows through files of other programs: CSV or TAB-separated.
// Both windows export through here; the Specific Topic window imports.
namespace RowTransfer {

// Asks for a file and writes the model's rows to it, in the order shown, under a line of
// headings. The format is the one chosen in the save dialog. True when the file was written.
bool exportRows(QWidget* parent, const QString& caption, const QString& suggestedName,
                const QStringList& headings, const TableModel& model);

// Asks for a file, reads it (with a progress bar and Cancel for a large one), shows the rows
// it would bring in, and appends them to the model when the user agrees. Returns how many rows
// were appended; 0 when nothing changed (cancelled, or a file that holds no rows).
qsizetype importRows(QWidget* parent, TableModel& model, const QStringList& parameterNames);

} // namespace RowTransfer
