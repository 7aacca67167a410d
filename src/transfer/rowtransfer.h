#pragma once

#include <optional>
#include <QString>
#include <QStringList>

#include "table/textrows.h"

class QWidget;
class TableModel;

// Export and import of a list's rows through files of other programs: CSV or TAB-separated.
// Both windows export through here; the Specific Topic window imports.
namespace RowTransfer {

// Asks for a file and writes the model's rows to it, in the order shown, under a line of
// headings. The format is the one chosen in the save dialog. True when the file was written.
bool exportRows(QWidget* parent, const QString& caption, const QString& suggestedName,
                const QStringList& headings, const TableModel& model);

// Asks for a file, reads it (with a progress bar and Cancel for a large one) into rows of
// `columns` cells, and shows the rows it would bring in under the topic's `parameterNames`.
// Returns the rows the user agreed to bring in; nothing when cancelled, or when the file holds
// no rows (the user has been told why).
std::optional<TextRows> chooseRowsToImport(QWidget* parent, int columns,
                                           const QStringList& parameterNames);

} // namespace RowTransfer
