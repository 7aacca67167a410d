// Fuzz target for the reader and writer of the TAB-separated files: any bytes, read as a topics
// file (six columns) and as a rows file (five). Reading never crashes; every cell holds the
// characters of its field, valid UTF-8 as it was and each other byte as one character (checked
// against a plain byte-by-byte reader); and what a save writes reads back into the same rows and
// is written the same way again; rows appended to another table stay the same; a violation
// aborts.
#include "support/referencereader.h"
#include "table/textrows.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {
void check(bool ok, const char* what, int columns) {
    if (!ok) {
        std::fprintf(stderr, "broken with %d columns: %s\n", columns, what);
        std::abort();
    }
}

void roundTrip(const QByteArray& bytes, int columns) {
    TextRows rows(columns);
    rows.loadFileBytes(bytes);
    check(rows.rowCount() <= bytes.count('\n') + bytes.count('\r') + 1, "more rows than lines",
          columns);

    // Every character is kept: the cells are what the plain reader finds.
    const QList<QStringList> expected = ReferenceReader::rows(bytes, columns);
    check(expected.size() == rows.rowCount(), "the rows differ from the plain reading", columns);
    for (qsizetype r = 0; r < rows.rowCount(); ++r)
        check(rows.row(r) == expected[r], "a cell differs from the plain reading", columns);

    // toFileBytes() is writeTo() into memory.
    const QByteArray written = rows.toFileBytes();
    check(QByteArrayView(written).isValidUtf8(), "the file written is not UTF-8", columns);
    check(written.count('\n') == rows.rowCount(), "not one line per row", columns);
    // A byte-order mark only ever stands before a first cell that begins with U+FEFF.
    check(!written.startsWith("\xEF\xBB\xBF") || rows.cellUtf8(0, 0).startsWith("\xEF\xBB\xBF"),
          "a byte-order mark written for nothing", columns);
    check(written.count('\t') == rows.rowCount() * columns, "not one TAB after each cell", columns);

    TextRows again(columns);
    again.loadFileBytes(written);
    check(again.rowCount() == rows.rowCount(), "the row count changed", columns);
    for (qsizetype r = 0; r < rows.rowCount(); ++r) {
        for (int c = 0; c < columns; ++c) {
            check(again.cellUtf8(r, c) == rows.cellUtf8(r, c), "a cell changed", columns);
        }
    }
    check(again.toFileBytes() == written, "the second save differs", columns);

    // Rows appended to another table (short ones are stored whole there) are the same rows.
    TextRows appended(columns);
    appended.appendRow(QStringList{QStringLiteral("first")});
    appended.appendRows(rows);
    check(appended.rowCount() == rows.rowCount() + 1, "rows lost when appended", columns);
    for (qsizetype r = 0; r < rows.rowCount(); ++r)
        check(appended.row(r + 1) == rows.row(r), "a row changed when appended", columns);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    roundTrip(bytes, 5);
    roundTrip(bytes, 6);
    return 0;
}
