#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// A row as other programs take it from the clipboard.
namespace RowExport {
// The cells with a TAB between each two, as spreadsheets and text editors paste them.
QString tabSeparated(const QStringList& cells);
// One line of CSV (RFC 4180) as an export writes it: UTF-8, quotes where a cell needs them
// (doubled inside), ended by CR LF.
QByteArray csvLine(const QStringList& cells);
} // namespace RowExport
