// Fuzz target for the import's reader: any bytes, read as a CSV or TAB-separated file into rows
// of five values. Reading never crashes, and every value it gives can be stored as it is: no TAB,
// no line or paragraph break, at most five values a row, and no row without text; the status
// agrees with the rows found. A violation aborts.
#include "formats/csvformat.h"

#include <QBuffer>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {
void check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "broken: %s\n", what);
        std::abort();
    }
}

bool holdsBreak(QByteArrayView value) {
    for (const char c : value) {
        if (c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f')
            return true;
    }
    return value.contains("\xC2\x85") || value.contains("\xE2\x80\xA8") ||
           value.contains("\xE2\x80\xA9");
}
constexpr int kColumns = 5;

// Read a piece at a time, as an import reads the whole of a file after its preview, the bytes
// give the rows that reading them at once gives, however the pieces fall.
void readInPieces(const QByteArray& bytes, const CsvFormat::Table& beginning, qsizetype pieceSize) {
    CsvFormat::Table atOnce;
    const CsvFormat::ReadStatus status =
        CsvFormat::read(bytes, kColumns, atOnce, {}, CsvFormat::Extent::Whole, &beginning);
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    CsvFormat::Table inPieces;
    const CsvFormat::ReadStatus piecesStatus =
        CsvFormat::readFile(buffer, kColumns, inPieces, beginning, {}, pieceSize);
    check(piecesStatus == status, "read in pieces, another status");
    check(inPieces.rows.toFileBytes() == atOnce.rows.toFileBytes(), "read in pieces, other rows");
    check(inPieces.unclosedQuoteLine == atOnce.unclosedQuoteLine,
          "read in pieces, another line for the unclosed quote");
    check(inPieces.notUtf8Line == atOnce.notUtf8Line,
          "read in pieces, another line for the first byte that is not UTF-8");
    check(inPieces.widestRow == atOnce.widestRow, "read in pieces, another widest row");
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    CsvFormat::Table table;
    const CsvFormat::ReadStatus status = CsvFormat::read(bytes, kColumns, table);
    if (status != CsvFormat::ReadStatus::NotText) {
        const qsizetype pieceSize = 4 + (size > 0 ? data[size - 1] % 23 : 0);
        readInPieces(bytes, table, pieceSize);
        // As after a preview of UTF-8 lines, where later bytes may not be.
        if (table.encoding == u"Windows-1252") {
            CsvFormat::Table utf8;
            utf8.encoding = QStringLiteral("UTF-8");
            utf8.separator = table.separator;
            readInPieces(bytes, utf8, pieceSize);
        }
    }
    const TextRows& rows = table.rows;
    switch (status) {
    case CsvFormat::ReadStatus::Ok:
        check(rows.rowCount() > 0, "no rows read, yet Ok");
        break;
    case CsvFormat::ReadStatus::NoRows:
    case CsvFormat::ReadStatus::NotText:
        check(rows.rowCount() == 0, "rows read, yet none reported");
        return 0;
    case CsvFormat::ReadStatus::Cancelled:
        check(false, "cancelled without being asked to");
    }
    check(rows.columnCount() == kColumns, "not five values a row");
    check(table.widestRow >= 1, "rows without a widest row");
    check(table.separator == ',' || table.separator == ';' || table.separator == '\t',
          "an unknown separator");
    check(table.unclosedQuoteLine >= 0 &&
              table.unclosedQuoteLine <= bytes.count('\n') + bytes.count('\r') + 1,
          "an unclosed quote after the last line");
    for (qsizetype r = 0; r < rows.rowCount(); ++r) {
        bool text = false;
        for (int c = 0; c < kColumns; ++c) {
            const QByteArrayView value = rows.cellUtf8(r, c);
            check(value.isValidUtf8(), "a value that is not UTF-8");
            check(!holdsBreak(value), "a break inside a value");
            text = text || !value.isEmpty();
        }
        check(text, "a row without text");
    }
    CsvFormat::firstRowIsHeading(rows, table.widestRow);
    return 0;
}
