/*
 * Turns a row's cells into clipboard text: TAB-joined for pasting, or one CSV line through
 * CsvFormat.
 */
#include "table/rowexport.h"

#include "formats/csvformat.h"

namespace RowExport {
QString tabSeparated(const QStringList& cells) {
    // A TAB inside a cell is not escaped, so such a cell splits when pasted.
    return cells.join(QLatin1Char('\t'));
}

QByteArray csvLine(const QStringList& cells) {
    return CsvFormat::line(CsvFormat::Format::Csv, cells);
}
} // namespace RowExport
