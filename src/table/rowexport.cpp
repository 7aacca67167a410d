#include "table/rowexport.h"

#include <csv.h>

namespace RowExport {
QString tabSeparated(const QStringList& cells) {
    return cells.join(QLatin1Char('\t'));
}

QByteArray csvLine(const QStringList& cells) {
    QByteArray line;
    for (qsizetype i = 0; i < cells.size(); ++i) {
        if (i > 0)
            line.append(',');
        const QByteArray cell = cells[i].toUtf8();
        // Quoting at most doubles a cell, plus the two quotes around it.
        QByteArray quoted(2 * cell.size() + 2, Qt::Uninitialized);
        const size_t size =
            csv_write(quoted.data(), size_t(quoted.size()), cell.constData(), size_t(cell.size()));
        line.append(quoted.constData(), qsizetype(size));
    }
    line.append("\r\n");
    return line;
}
} // namespace RowExport
