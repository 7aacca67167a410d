#pragma once

#include <functional>
#include <QByteArray>
#include <QByteArrayView>
#include <QIODevice>
#include <QList>
#include <QString>
#include <QStringList>

#include "table/textrows.h"

// Rows in and out of the formats other programs use: CSV as spreadsheets write it, and
// TAB-separated text. The parsing of what needs care (quoted values across lines, their faults) is
// libcsv's.
namespace CsvFormat {

enum class Format { Csv, Tab };

// How a file to import was read.
struct Table {
    TextRows rows{0};     // each with at most `columns` values; missing values are empty
    int widestRow = 0;    // the most values any line of the file had
    char separator = ','; // ',', ';' or '\t'
    QString encoding;     // "UTF-8", "Windows-1252", or the UTF-16 or UTF-32 its mark names
    // The line (counted from 1) on which a quoted value begins that never closes; 0 when every
    // quote closes. The rows are then those before that line.
    qsizetype unclosedQuoteLine = 0;
    // In a file read as UTF-8, the line of the first byte that is not: each such byte was read
    // as a Windows-1252 character, every valid UTF-8 character kept as it is. 0: none.
    qsizetype notUtf8Line = 0;
    // Bytes of the file the rows were read from: all of it, or a first part.
    qsizetype bytesRead = 0;
};

enum class ReadStatus { Ok, NotText, NoRows, Cancelled };

// How much of a file's bytes a reading has: all of them, or the first ones only, as for a
// preview of a file that may be very large.
enum class Extent { Whole, Beginning };

// Reads a CSV or TAB-separated file's bytes into rows of `columns` values. The separator and
// the encoding (UTF-16 or UTF-32 when a byte-order mark says so, else UTF-8, else Windows-1252)
// are detected, a byte-order mark is skipped, quoted values may hold separators, quotes and line
// breaks, and a TAB or line break (CR LF as one) inside a value becomes a space. A quoted value
// that never closes would take in the rest of the file: the reading stops before its line
// instead and says which line that is. `progress` is called now and then with the bytes done
// so far; when it returns false the reading stops with Cancelled.
//
// With Extent::Beginning the bytes are the first part of a longer file: only the rows that end
// before the last line end in them are read, and a quote still open there is no fault (its
// value goes on past them). `beginning`, when given, is what a reading of the file's beginning
// found: the whole file is then read with its separator and encoding, so that the rows come out
// as its preview showed them. A file whose beginning was UTF-8 and whose later part is not
// keeps every valid UTF-8 character and reads each other byte as Windows-1252 (notUtf8Line).
ReadStatus read(const QByteArray& bytes, int columns, Table& table,
                const std::function<bool(qint64)>& progress = {}, Extent extent = Extent::Whole,
                const Table* beginning = nullptr);

// Reads the whole of a file to import from `in`, a piece at a time, with the separator and the
// encoding that read() found in its beginning, into the rows that read() would make of its
// bytes. `progress` gets the bytes done so far; when it returns false the reading stops with
// Cancelled. A device that fails to read gives NoRows; its error tells why. The file is read
// `pieceSize` bytes at a time.
ReadStatus readFile(QIODevice& in, int columns, Table& table, const Table& beginning,
                    const std::function<bool(qint64)>& progress = {},
                    qsizetype pieceSize = 4 << 20);

// Whether the first row is a line of headings rather than data: below it are more rows, and in
// each of the `columnsUsed` first columns (the columns the file fills) it holds a value, no two
// of them alike, none of them found again in its column.
bool firstRowIsHeading(const TextRows& rows, int columnsUsed);

// Writes a line of headings, then the rows: all of them in their order, or those that `order`
// lists, in that order. CSV is written as spreadsheets read it best: a UTF-8 byte-order mark,
// commas, double quotes where a value needs them, CR LF line ends. TAB-separated text is UTF-8
// with LF line ends and the values as they are: none holds a TAB or a line break, so none needs
// quotes, except one that begins with a quote, which every reader would take for quoting.
// Returns false when the device refuses a write.
bool write(QIODevice& out, Format format, const QStringList& headings, const TextRows& rows,
           const QList<qsizetype>* order = nullptr);

// One line of values as write() puts it in a file (without the byte-order mark).
QByteArray line(Format format, const QStringList& values);

} // namespace CsvFormat
