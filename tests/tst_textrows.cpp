/*
 * A QtTest suite for TextRows, a table that holds a fixed number of TAB-separated columns read
 * from file bytes or added by hand. The helpers turn a table into a plain list of rows, into bytes
 * written through a QBuffer, or build one from bytes, so each check compares plain values. The
 * tests cover reading line ends, byte-order marks and bytes that are not UTF-8; writing the exact
 * bytes back; appending, taking and moving rows; sorting against a reference stable sort;
 * reordering by a permutation; and memory after repeated edits. Each test builds its own tables,
 * so no state passes between tests.
 */
#include "table/textrows.h"

#include "table/filetext.h"
#include "table/sortkeymaker.h"

#include <algorithm>
#include <numeric>
#include <optional>
#include <QBuffer>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTest>

using Rows = QList<QStringList>;

namespace {

// Reads each row by index from 0 to rowCount() - 1, giving a value QCOMPARE can print and compare;
// an empty table gives an empty list.
Rows allRows(const TextRows& rows) {
    Rows result;
    for (qsizetype r = 0; r < rows.rowCount(); ++r)
        result.append(rows.row(r));
    return result;
}

// Writes through writeTo() into an in-memory buffer, so the streaming path is checked apart from
// toFileBytes(). A failed write returns a marker that matches no expected bytes, so the failure
// shows up in the comparison rather than passing as an empty file.
QByteArray written(const TextRows& rows) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!rows.writeTo(buffer))
        return "<write failed>";
    return bytes;
}

// Builds a table with the given column count and loads the bytes into it; the column count must be
// set before loading, because loading pads or cuts each line to it.
TextRows loaded(int columns, const QByteArray& bytes) {
    TextRows rows(columns);
    rows.loadFileBytes(bytes);
    return rows;
}

// The order the sort must give, by a plain comparison sort of the cells' sort keys: ties in
// their old order.
std::vector<qsizetype> referenceOrder(const QStringList& cells, Qt::SortOrder order) {
    // One key per cell is built up front, and the keys are compared as raw bytes with QByteArray's
    // operator<.
    SortKeyMaker maker;
    QList<QByteArray> keys;
    for (const QString& cell : cells)
        keys.append(maker.key(cell));
    // The indices start as 0..n-1 and are stable-sorted. Descending swaps the operands rather than
    // reversing an ascending result, so ties keep their old order both ways: keys "b", "a", "b" at
    // 0, 1, 2 give 1, 0, 2 ascending and 0, 2, 1 descending.
    std::vector<qsizetype> result(size_t(cells.size()));
    std::iota(result.begin(), result.end(), 0);
    std::stable_sort(result.begin(), result.end(), [&](qsizetype a, qsizetype b) {
        return order == Qt::AscendingOrder ? keys[a] < keys[b] : keys[b] < keys[a];
    });
    return result;
}

} // namespace

// Each private slot is a test function; a slot named X_data adds the rows that QFETCH reads in X,
// and QTest runs X once per row.
class TstTextRows : public QObject {
    Q_OBJECT
private slots:
    // Rows read from short lines hold fewer cells in their buffer; appending them to another
    // table must copy exactly their cells, the empty ones between them included.
    void appendRowsTakesShortRowsWhole() {
        // With five columns, "a\t\tc" holds three cells and "last" holds one. toFileBytes() writes
        // every cell followed by a TAB, so "last" comes out as "last" followed by five TABs.
        TextRows read(5);
        read.loadFileBytes("a\t\tc\nlast\n");
        TextRows all(5);
        all.appendRow({"first", "1", "2", "3", "4"});
        all.appendRows(read);
        QCOMPARE(all.rowCount(), 3);
        QCOMPARE(all.row(1), QStringList({"a", "", "c", "", ""}));
        QCOMPARE(all.row(2), QStringList({"last", "", "", "", ""}));
        QCOMPARE(all.toFileBytes(),
                 QByteArray("first\t1\t2\t3\t4\t\na\t\tc\t\t\t\nlast\t\t\t\t\t\n"));
    }

    // Rows just read are moved in rather than copied where the table has no edits: the text
    // is closed up in place. Whatever the road, the rows and the file afterwards are those of
    // a copy, the rows read stay untouched when they were shared, and Undo's taking back of
    // the rows gives them whole.
    void appendRowsMovedIn_data() {
        // An empty value loads nothing; "+" gives the table an edited row before the append, which
        // is the case that must copy.
        QTest::addColumn<QByteArray>("before"); // the table's file; "+" appends a row by hand
        QTest::addColumn<QByteArray>("read");   // the rows read, whose first row is then removed
        QTest::addColumn<bool>("shared");       // another copy of the rows read is kept
        QTest::newRow("into an empty table")
            << QByteArray()
            << QByteArray("\xEF\xBB\xBFhead\t\t\t\t\t\nAnna\t1\t2\t3\t4\t\n\nBob\tx\ty\tz\tw\t\r\n")
            << false;
        QTest::newRow("after rows loaded from a file")
            << QByteArray("Old\t1\t2\t3\t4\t\n") << QByteArray("h\t\t\t\t\t\nA\tb\tc\td\te\t\n")
            << false;
        QTest::newRow("after an edit: copied")
            << QByteArray("+") << QByteArray("h\t\t\t\t\t\nA\tb\tc\td\te\t\n") << false;
        QTest::newRow("short lines: copied")
            << QByteArray() << QByteArray("h\nA\tb\nC\t\t\t\t\t\n") << false;
        QTest::newRow("shared with another copy")
            << QByteArray() << QByteArray("h\t\t\t\t\t\nA\tb\tc\td\te\t\nF\tg\th\ti\tj\t\n")
            << true;
    }
    // The read bytes and the resulting file are compared with a plain copying append, so the
    // moving path must give exactly the same rows and bytes as the copying one.
    void appendRowsMovedIn() {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, read);
        QFETCH(bool, shared);
        TextRows table(5);
        if (before == "+")
            table.appendRow({"Hand", "1", "2", "3", "4"});
        else
            table.loadFileBytes(before);
        // Rows held before the append, to check the append adds rows after them and the take later
        // restores them.
        const Rows tableRows = allRows(table);
        TextRows rows(5);
        rows.loadFileBytes(read);
        // Dropping the first row means the appended table no longer starts at the start of its
        // loaded bytes, and in the first case the mark and head line are gone.
        rows.removeRow(0);
        // When shared, the copy holds the same rows as the table read; otherwise it is an
        // unrelated empty table and is never checked.
        const TextRows copy = shared ? rows : TextRows(5);
        const Rows readRows = allRows(rows);

        // The expected bytes come from the copying overload, run before the move leaves the table
        // read unusable.
        TextRows expected = table;
        expected.appendRows(rows);
        // After the move, the test does not read the rows again.
        table.appendRows(std::move(rows));
        QCOMPARE(allRows(table), tableRows + readRows);
        QCOMPARE(table.toFileBytes(), expected.toFileBytes());
        if (shared)
            QCOMPARE(allRows(copy), readRows);

        // takeRowsFrom(n) removes rows n to the end and returns them as a table; appending them
        // back must give the same bytes as before the take.
        const TextRows taken = table.takeRowsFrom(tableRows.size());
        QCOMPARE(allRows(taken), readRows);
        QCOMPARE(allRows(table), tableRows);
        table.appendRows(taken);
        QCOMPARE(table.toFileBytes(), expected.toFileBytes());
    }
    void readsLines_data();
    void readsLines();
    void readsHugeLinesWhole();
    void writesExactBytes_data();
    void writesExactBytes();
    void mixedFilesKeepEveryCharacter_data();
    void mixedFilesKeepEveryCharacter();
    void savesThroughSaveFile();
    void reportsRefusedWrite();
    void writesLargeTablesInBlocks();
    void sortsRows_data();
    // The valid start of a file's bytes is found to the byte, wherever the first byte that is
    // not UTF-8 lies against the blocks the validator takes at a time.
    void validUtf8Length_data();
    void validUtf8Length();
    // QTest pairs a _data function with its test by name, so sortsRows_data still feeds sortsRows
    // even though other declarations lie between them.
    void sortsRows();
    // A reorder moves the records where they lie when no copy shares them, and into new ones
    // when a copy does; both give the same rows, and the copy keeps the old order.
    void reorderInPlaceOrIntoACopy_data();
    void reorderInPlaceOrIntoACopy();
    void sortMatchesReferenceOnGeneratedRows_data();
    void sortMatchesReferenceOnGeneratedRows();
    void editsThenWrites();
    void repeatedEditsStayCompact();
};

// Each row lists the column count, the file bytes and the rows they must read as.
void TstTextRows::readsLines_data() {
    QTest::addColumn<int>("columns");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Rows>("expected");

    // The UTF-8 byte-order mark, which the reader drops only at the very start of the bytes.
    const QByteArray bom("\xEF\xBB\xBF");
    const Rows abcdef{{"a", "b", "c"}, {"d", "e", "f"}};
    // A TAB after the last cell ends it and adds no extra cell, so "a\tb\tc\t" is three cells.
    QTest::newRow("LF") << 3 << QByteArray("a\tb\tc\t\nd\te\tf\t\n") << abcdef;
    QTest::newRow("CR LF") << 3 << QByteArray("a\tb\tc\t\r\nd\te\tf\t\r\n") << abcdef;
    QTest::newRow("CR") << 3 << QByteArray("a\tb\tc\t\rd\te\tf\t\r") << abcdef;
    // A lone CR, a lone LF and a CR LF each end a line; "\n\r" ends two lines with an empty one
    // between, which is skipped, so d and e are separate rows.
    QTest::newRow("mixed line ends")
        << 1 << QByteArray("a\r\nb\nc\rd\n\re") << Rows{{"a"}, {"b"}, {"c"}, {"d"}, {"e"}};
    QTest::newRow("no final line end") << 3 << QByteArray("a\tb\tc\t\nd\te\tf\t") << abcdef;
    QTest::newRow("byte-order mark") << 3 << bom + "a\tb\tc\t\nd\te\tf\t\n" << abcdef;
    // Only a mark at the very start is dropped. Later marks stay as U+FEFF characters, and a line
    // made only of two marks is a row, not an empty line.
    QTest::newRow("byte-order mark inside is text")
        << 1 << "a\t\n" + bom + "b\t\n" + bom + bom + "\n"
        << Rows{{"a"}, {QString(QChar(0xFEFF)) + "b"}, {QString(2, QChar(0xFEFF))}};
    // Lines with no bytes at all give no row.
    QTest::newRow("empty lines skipped")
        << 3 << QByteArray("\n\na\tb\tc\t\n\n\n\nd\te\tf\t\n\n") << abcdef;
    QTest::newRow("CR LF empty lines skipped")
        << 3 << QByteArray("\r\na\tb\tc\t\r\n\r\n\r\nd\te\tf\t\r\n\r\n") << abcdef;
    // Missing cells are filled with empty strings up to the column count.
    QTest::newRow("name only") << 5 << QByteArray("Name\n") << Rows{{"Name", "", "", "", ""}};
    QTest::newRow("some fields") << 5 << QByteArray("\tb\t\n") << Rows{{"", "b", "", "", ""}};
    // Cells past the column count are dropped, and the next line starts a fresh row.
    QTest::newRow("too many fields") << 5 << QByteArray("1\t2\t3\t4\t5\t6\t7\t\nx\n")
                                     << Rows{{"1", "2", "3", "4", "5"}, {"x", "", "", "", ""}};
    QTest::newRow("all fields without final TAB") << 3 << QByteArray("a\tb\tc\nd\te\tf") << abcdef;
    // A line of TABs is not empty; it gives a row of empty cells, whether it holds five TABs or
    // one.
    QTest::newRow("only TABs") << 5 << QByteArray("\t\t\t\t\t\n\t\na\n")
                               << Rows{{"", "", "", "", ""},
                                       {"", "", "", "", ""},
                                       {"a", "", "", "", ""}};
    // 300 TABs in two columns still give one row of two empty cells; the extra TABs are dropped.
    QTest::newRow("hundreds of TABs")
        << 2 << QByteArray(300, '\t') + "\nx\ty" << Rows{{"", ""}, {"x", "y"}};
    // Spaces are kept as they are, not trimmed: " \t " gives " " and " ".
    QTest::newRow("only spaces") << 2 << QByteArray("   \n \t \n") << Rows{{"   ", ""}, {" ", " "}};
    // The explicit length keeps the NUL and the bytes after it; built from the literal alone, the
    // array would stop at the NUL.
    QTest::newRow("NUL byte") << 2 << QByteArray("a\0b\tc\t\n", 7)
                              << Rows{{QString("a") + QChar(0) + "b", "c"}};
    // Only TAB, LF and CR split; other control bytes, such as vertical tab and form feed, stay in
    // the cell.
    QTest::newRow("other control bytes are text")
        << 2 << QByteArray("a\013b\014\001\tc\037\t\n") << Rows{{"a\013b\014\001", "c\037"}};
    // The literal is split before "c" so that \x19 is not read together with the following letter
    // as one longer hex escape. C2 89 is valid UTF-8 and reads as U+0089.
    QTest::newRow("bytes next to a TAB's value")
        << 3
        << QByteArray("a\x08\tb\xC2\x89\x0B\t\x19"
                      "c\t\n")
        << Rows{{"a\x08", QString("b") + QChar(0x89) + "\x0B",
                 "\x19"
                 "c"}};
    QTest::newRow("long cells")
        << 2 << QByteArray("abcdefghijklmnopqrstuvwxyz\t0123456789012345678901\r\nABCDEFGH\tIJ")
        << Rows{{"abcdefghijklmnopqrstuvwxyz", "0123456789012345678901"}, {"ABCDEFGH", "IJ"}};
    // Valid UTF-8 of two, three and four bytes is decoded as UTF-8.
    QTest::newRow("UTF-8 kept") << 2 << QByteArray("caf\xC3\xA9\t\xE2\x82\xAC \xF0\x9F\x98\x80\t\n")
                                << Rows{{QString::fromUtf8("café"), QString::fromUtf8("€ 😀")}};
    // E9 and EF are not valid UTF-8 here, so each byte becomes one character of the same value.
    QTest::newRow("bytes that are not UTF-8 read one by one")
        << 2 << QByteArray("caf\xE9\tna\xEFve\t\n") << Rows{{"caf\u00E9", "na\u00EFve"}};
    // The bad FF on the second line does not change how the valid C3 A9 on the first line is read.
    QTest::newRow("one bad byte leaves the UTF-8 of the file alone")
        << 2 << QByteArray("\xC3\xA9\t\n\xFF\t\n") << Rows{{"\u00E9", ""}, {"\u00FF", ""}};
    // Bytes 0x80 to 0x9F take their Windows-1252 characters where that encoding defines one (93
    // gives U+201C, 80 gives U+20AC, 96 gives U+2013); 81, 8D, 8F, 90 and 9D, which it leaves
    // undefined, keep their own values.
    QTest::newRow("0x80 to 0x9F read as Windows-1252")
        << 1 << QByteArray("\x93quoted\x94 \x80 5\x96 6 \x81\x8D\x8F\x90\x9D\n")
        << Rows{{"\u201Cquoted\u201D \u20AC 5\u2013 6 \u0081\u008D\u008F\u0090\u009D"}};
    // ED A0 80 would encode a surrogate, so it is rejected and each byte is read alone: ED, then
    // A0, then 80 as the euro sign.
    QTest::newRow("encoded surrogate is not UTF-8")
        << 1 << QByteArray("\xED\xA0\x80\n") << Rows{{"\u00ED\u00A0\u20AC"}};
    // C0 AF encodes "/" in more bytes than needed, so it is rejected and read as two single-byte
    // characters.
    QTest::newRow("overlong form is not UTF-8")
        << 1 << QByteArray("\xC0\xAF\n") << Rows{{"\u00C0\u00AF"}};
    // E2 82 is cut off by the end of the bytes, so it becomes U+00E2 and, through Windows-1252,
    // U+201A.
    QTest::newRow("truncated sequence at the end is not UTF-8")
        << 1 << QByteArray("a\n\xE2\x82") << Rows{{"a"}, {"\u00E2\u201A"}};
    // The mark is still dropped when the text after it is not UTF-8.
    QTest::newRow("Latin-1 with byte-order mark") << 1 << bom + "caf\xE9" << Rows{{"caf\u00E9"}};
    // No bytes, only line ends, or only a mark all give zero rows.
    QTest::newRow("empty file") << 5 << QByteArray() << Rows{};
    QTest::newRow("only line ends") << 5 << QByteArray("\r\n\n\r") << Rows{};
    QTest::newRow("only a byte-order mark") << 5 << bom << Rows{};
}

void TstTextRows::readsLines() {
    QFETCH(int, columns);
    QFETCH(QByteArray, bytes);
    QFETCH(Rows, expected);

    const TextRows rows = loaded(columns, bytes);
    QCOMPARE(allRows(rows), expected);
    // A cell on its own, found by the TABs before it, is the same cell.
    for (qsizetype r = 0; r < rows.rowCount(); ++r) {
        for (int c = 0; c < columns; ++c)
            QCOMPARE(rows.cell(r, c), expected[r][c]);
    }
    // Cells past the row count or column count read as empty rather than crash.
    QCOMPARE(rows.cell(rows.rowCount(), 0), QString());
    QCOMPARE(rows.cell(0, columns), QString());
}

// A 10 MiB cell with no line end after it must load as one cell, neither cut nor split.
void TstTextRows::readsHugeLinesWhole() {
    const QByteArray longCell(10 * 1024 * 1024, 'x');
    TextRows rows(5);
    rows.loadFileBytes("a\t" + longCell);
    QCOMPARE(rows.rowCount(), 1);
    // cellUtf8() gives the stored bytes; here they are exactly the ten million 'x' bytes.
    QCOMPARE(rows.cellUtf8(0, 1).size(), longCell.size());
    QCOMPARE(rows.cellUtf8(0, 2).size(), 0);
    // Written back: the long cell's TAB, then three empty cells with one TAB each, so four TABs
    // follow the long cell before the line end.
    QCOMPARE(rows.toFileBytes(), "a\t" + longCell + "\t\t\t\t\n");
}

// Each row lists the column count, bytes to load, rows to append by hand and the exact bytes the
// table must write.
void TstTextRows::writesExactBytes_data() {
    QTest::addColumn<int>("columns");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<Rows>("appended");
    QTest::addColumn<QByteArray>("expected");

    // appendRow pads a short row with empty cells and drops cells past the column count, so
    // "ignored" never reaches the file.
    QTest::newRow("5 columns appended")
        << 5 << QByteArray()
        << Rows{{"Smith", "John", QString::fromUtf8("12 Rue de l'Église"), "555", "note"},
                {"", "", "", "", ""},
                {"short"},
                {"1", "2", "3", "4", "5", "ignored"}}
        << QByteArray("Smith\tJohn\t12 Rue de l'Église\t555\tnote\t\n"
                      "\t\t\t\t\t\n"
                      "short\t\t\t\t\t\n"
                      "1\t2\t3\t4\t5\t\n");
    QTest::newRow("6 columns appended")
        << 6 << QByteArray()
        << Rows{{"Topic", "a", "b", "c", "d", "e"}, {QString::fromUtf8("Ünïcödé 😀"), "x"}}
        << QByteArray("Topic\ta\tb\tc\td\te\t\n"
                      "Ünïcödé 😀\tx\t\t\t\t\t\n");
    // A TAB inside a cell and each of CR and LF become one space: "c\r\nd" is written as "c  d".
    QTest::newRow("TAB and line ends in a cell become spaces")
        << 2 << QByteArray() << Rows{{"a\tb", "c\r\nd"}} << QByteArray("a b\tc  d\t\n");
    // The mark is dropped, CR LF becomes LF, the empty line goes, F and G are cut, "\t\tx\r"
    // becomes a row with x in the third cell, and the last line gets its end.
    QTest::newRow("loaded file normalised")
        << 5 << QByteArray("\xEF\xBB\xBFName\r\n\r\nA\tB\tC\tD\tE\tF\tG\r\n\t\tx\rlast") << Rows{}
        << QByteArray("Name\t\t\t\t\t\nA\tB\tC\tD\tE\t\n\t\tx\t\t\t\nlast\t\t\t\t\t\n");
    // Bytes already in this form come back unchanged.
    QTest::newRow("loaded 6 columns kept byte for byte")
        << 6 << QByteArray("a\tb\tc\td\te\tf\t\n\t\t\t\t\t\t\n") << Rows{}
        << QByteArray("a\tb\tc\td\te\tf\t\n\t\t\t\t\t\t\n");
    // A first cell starting with U+FEFF is written after an extra mark, because reading drops one
    // mark at the start of the bytes; the read-back check below relies on this to get the
    // character back.
    QTest::newRow("first cell typed with U+FEFF gets a byte-order mark before it")
        << 2 << QByteArray() << Rows{{QString(QChar(0xFEFF)) + "x", "y"}, {"z"}}
        << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBFx\ty\t\nz\t\t\n");
    // Past the start of the file, U+FEFF is written as plain EF BB BF with no extra mark.
    QTest::newRow("U+FEFF later in the file needs no mark")
        << 2 << QByteArray() << Rows{{"a", QString(QChar(0xFEFF))}, {QString(QChar(0xFEFF))}}
        << QByteArray("a\t\xEF\xBB\xBF\t\n\xEF\xBB\xBF\t\t\n");
    // The loaded Latin-1 bytes are saved as UTF-8: E9 becomes C3 A9 and FF becomes C3 BF.
    QTest::newRow("Latin-1 file written as UTF-8")
        << 2 << QByteArray("caf\xE9\t\xFF\t\n") << Rows{{"new"}}
        << QByteArray("caf\xC3\xA9\t\xC3\xBF\t\nnew\t\t\n");
}

void TstTextRows::writesExactBytes() {
    QFETCH(int, columns);
    QFETCH(QByteArray, input);
    QFETCH(Rows, appended);
    QFETCH(QByteArray, expected);

    TextRows rows = loaded(columns, input);
    for (const QStringList& cells : appended)
        rows.appendRow(cells);
    // The streamed write and toFileBytes() must give the same bytes.
    QCOMPARE(written(rows), expected);
    QCOMPARE(rows.toFileBytes(), expected);

    // Reading the written bytes back gives the same rows and the same bytes again.
    const TextRows again = loaded(columns, expected);
    QCOMPARE(allRows(again), allRows(rows));
    QCOMPARE(written(again), expected);
}

// Files that are UTF-8 but for a few bytes of a single-byte encoding: every valid character stays
// as it was, each other byte becomes one character, and a save writes it all as UTF-8.
void TstTextRows::mixedFilesKeepEveryCharacter_data() {
    // Each row lists the file bytes, the rows they read as and the UTF-8 bytes a save must write.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Rows>("expected");
    QTest::addColumn<QByteArray>("saved");

    // The literal is split after \xE9 so that the "e" is not read as part of the hex escape; the
    // same split is used below.
    QTest::newRow("UTF-8 with one Latin-1 line")
        << QByteArray("Caf\xC3\xA9\tok\t\t\t\t\nRen\xE9"
                      "e\tbad\t\t\t\t\nZo\xC3\xAB\t\xE2\x82\xAC\t\t\t\t\n")
        << Rows{{"Caf\u00E9", "ok", "", "", ""},
                {"Ren\u00E9e", "bad", "", "", ""},
                {"Zo\u00EB", "\u20AC", "", "", ""}}
        << QByteArray("Caf\xC3\xA9\tok\t\t\t\t\nRen\xC3\xA9"
                      "e\tbad\t\t\t\t\n"
                      "Zo\xC3\xAB\t\xE2\x82\xAC\t\t\t\t\n");
    QTest::newRow("a Latin-1 byte inside a UTF-8 line")
        << QByteArray("Stra\xC3\x9F"
                      "e \xB0 \xF0\x9F\x98\x80\tM\xFCller \xC3\xBC\t\t\t\t\n")
        << Rows{{"Stra\u00DFe \u00B0 \U0001F600", "M\u00FCller \u00FC", "", "", ""}}
        << QByteArray("Stra\xC3\x9F"
                      "e \xC2\xB0 \xF0\x9F\x98\x80\tM\xC3\xBCller \xC3\xBC\t\t\t\t\n");
    // F0 9F 98 is cut by the end of the bytes, so each byte is read alone: F0 as U+00F0, and 9F
    // and 98 through Windows-1252 as U+0178 and U+02DC.
    QTest::newRow("a truncated multi-byte sequence at the end of the file")
        << QByteArray("\xC3\xA9t\xC3\xA9\t\t\t\t\t\nK\xF0\x9F\x98")
        << Rows{{"\u00E9t\u00E9", "", "", "", ""}, {"K\u00F0\u0178\u02DC", "", "", "", ""}}
        << QByteArray("\xC3\xA9t\xC3\xA9\t\t\t\t\t\nK\xC3\xB0\xC5\xB8\xCB\x9C\t\t\t\t\t\n");
    // E2 followed by C3 is not a continuation, so E2 stands alone; C3 A9 is then valid; the C3
    // before the TAB stands alone; F4 90 80 80 lies above U+10FFFF and each of its bytes is read
    // alone.
    QTest::newRow("a lead byte followed by a character, not a continuation")
        << QByteArray("\xE2\xC3\xA9\xC3\t\xF4\x90\x80\x80\n")
        << Rows{{"\u00E2\u00E9\u00C3", "\u00F4\u0090\u20AC\u20AC", "", "", ""}}
        << QByteArray(
               "\xC3\xA2\xC3\xA9\xC3\x83\t\xC3\xB4\xC2\x90\xE2\x82\xAC\xE2\x82\xAC\t\t\t\t\n");
    // Valid edge values, the highest code point, U+0080, U+FFFD and a combining mark left
    // uncomposed, must be written back unchanged.
    QTest::newRow("valid UTF-8 comes back byte for byte")
        << QByteArray("\xF0\x9F\x98\x80\t\xEF\xBF\xBD\te\xCC\x81\t\xF4\x8F\xBF\xBF\t\xC2\x80\t\n")
        << Rows{{"\U0001F600", "\uFFFD", "e\u0301", "\U0010FFFF", "\u0080"}}
        << QByteArray("\xF0\x9F\x98\x80\t\xEF\xBF\xBD\te\xCC\x81\t\xF4\x8F\xBF\xBF\t\xC2\x80\t\n");
}

void TstTextRows::mixedFilesKeepEveryCharacter() {
    QFETCH(QByteArray, bytes);
    QFETCH(Rows, expected);
    QFETCH(QByteArray, saved);

    const TextRows rows = loaded(5, bytes);
    QCOMPARE(allRows(rows), expected);
    QCOMPARE(written(rows), saved);
    // What was saved reads back as the same characters and saves byte for byte.
    const TextRows again = loaded(5, saved);
    QCOMPARE(allRows(again), expected);
    QCOMPARE(written(again), saved);
}

// The second line starts with a mark that is not at the start of the file, so it stays a character
// and is written back as EF BB BF. The short line "a\tb" is padded to five cells.
void TstTextRows::savesThroughSaveFile() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("rows.txt");
    TextRows rows(5);
    rows.loadFileBytes("a\tb\n\xEF\xBB\xBF\tc\r\n");
    rows.appendRow({QString::fromUtf8("é")});

    QSaveFile file(path);
    // QSaveFile writes to a temporary file and replaces the target only on commit(), so the file
    // is read back after the commit.
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(rows.writeTo(file));
    QVERIFY(file.commit());

    QFile back(path);
    QVERIFY(back.open(QIODevice::ReadOnly));
    QCOMPARE(back.readAll(),
             QByteArray("a\tb\t\t\t\t\n\xEF\xBB\xBF\tc\t\t\t\t\n\xC3\xA9\t\t\t\t\t\n"));
}

// A QBuffer that was never opened refuses the write, and writeTo() must report this as false.
void TstTextRows::reportsRefusedWrite() {
    TextRows rows(2);
    rows.appendRow({"a", "b"});
    QBuffer closed;
    // The test expects Qt's warning about the unopened device, and this keeps it out of the log as
    // an unexpected message.
    QTest::ignoreMessage(QtWarningMsg, "QIODevice::write (QBuffer): device not open");
    QVERIFY(!rows.writeTo(closed));
}

// Rows 7, 20007 and 40007 get a cell of 3 MiB plus i bytes. Each loaded line "name\tbig" is
// written as "name\tbig\t\t", since the empty third cell adds its own TAB.
void TstTextRows::writesLargeTablesInBlocks() {
    // Enough rows for several blocks, and single rows larger than a block.
    TextRows rows(3);
    QByteArray expected;
    QByteArray file;
    for (int i = 0; i < 60000; ++i) {
        const QByteArray name = "name " + QByteArray::number(i);
        const QByteArray big = i % 20000 == 7 ? QByteArray(3 * 1024 * 1024 + i, 'z') : "v";
        file += name + "\t" + big + "\n";
        expected += name + "\t" + big + "\t\t\n";
    }
    rows.loadFileBytes(file);
    QCOMPARE(rows.rowCount(), 60000);
    QCOMPARE(written(rows), expected);
    QCOMPARE(rows.toFileBytes(), expected);
}

// The order of a sort, as groups: the groups in ascending order, the cells of a group tying
// with each other. The cells are loaded in the reverse of the order they are listed in, so
// rows that tie must keep that reverse order in both directions, and everything else moves.
void TstTextRows::sortsRows_data() {
    // Each group is a list of cells that must tie, and the groups are listed in ascending order.
    QTest::addColumn<QList<QStringList>>("groups");
    using G = QList<QStringList>;

    QTest::newRow("letter case ignored") << G{{"apple", "Apple", "APPLE"}, {"banana"}};
    QTest::newRow("equal cells keep their order") << G{{"x", "X", "x"}, {"y", "y"}};
    // An empty cell comes first, then a space, punctuation, digits and letters.
    QTest::newRow("empty cells first") << G{{"", ""}, {" "}, {"!"}, {"0"}, {"a"}};
    QTest::newRow("accents beside their letters") << G{{"Émile"}, {"Ökonom"}, {"zoe", "Zoe"}};
    QTest::newRow("marks break ties only at the end")
        << G{{"cote"}, {"coté"}, {"côte"}, {"côté", "CÔTÉ"}, {"cotf"}};
    QTest::newRow("marks after letters and digits")
        << G{{"e1"}, {"é1"}, {"e2"}, {"ea"}, {"Éa", "éA", "e\u0301a"}, {"eb"}};
    QTest::newRow("letters without a decomposition")
        << G{{"d"}, {"đ"}, {"dz"}, {"l"}, {"ł"}, {"lz"}, {"o"}, {"ø", "Ø"}, {"oa"}};
    // Digit runs compare by value, so 9 < 10 < 100, and "Rooms" comes after the numbered ones.
    QTest::newRow("digit runs by value") << G{{"Room 9"}, {"room 10"}, {"Room 100"}, {"Rooms"}};
    QTest::newRow("addresses") << G{{"2 High St"}, {"10 Main St"}, {"10 Mill Lane"}};
    QTest::newRow("dates as typed") << G{{"2024-3-9"}, {"2024-3-10"}, {"2024-10-1"}, {"2025-1-1"}};
    QTest::newRow("numbers within words") << G{{"a2b"}, {"a10"}, {"a10b"}, {"ab"}};
    // Cells that tie by value are told apart by how many zeros lead them before accents are looked
    // at: "7é" comes before "07e" because it has fewer leading zeros.
    QTest::newRow("leading zeros break ties before marks")
        << G{{"0"}, {"00"}, {"1"}, {"7"}, {"07"}, {"007"}, {"7e"}, {"7é"}, {"07e"}, {"8"}};
    // The values pass 2^64, so runs must compare by length and digits rather than as machine
    // integers; the last is 10^20 + 1 with a leading zero.
    QTest::newRow("numbers longer than any machine word")
        << G{{"99999999999999999999"}, {"100000000000000000000"}, {"0100000000000000000001"}};
    // A ligature ties with its letters, as "ﬁ" does with "fi"; "æ" sorts between "ae" and "af",
    // and "ß" between "ss" and "st".
    QTest::newRow("compatibility letters")
        << G{{"ae"},       {"æ", "Æ"}, {"af"}, {"fi", "\uFB01", "FI"}, {"fj"}, {"sr"},
             {"ss", "SS"}, {"ß"},      {"st"}};
    QTest::newRow("compatibility digits") << G{{"x2", "x\u00B2", "x\uFF12"}, {"x3"}, {"x10"}};
    // The Arabic-Indic digits one and zero tie with "10" by value.
    QTest::newRow("other scripts' digits") << G{{"9"}, {"\u0661\u0660", "10"}, {"11"}};
    QTest::newRow("Greek and Cyrillic after Latin, each in its own order")
        << G{{"zz"},   {"αλφα"}, {"άλφα", "Άλφα"}, {"βήτα"}, {"Ωμέγα"},
             {"борщ"}, {"е"},    {"ё", "Ё"},       {"Жук"},  {"Ярослав"}};
    // The Kelvin sign ties with k, and the final sigma ties with both other sigmas.
    QTest::newRow("Greek final sigma and Kelvin sign")
        << G{{"k", "\u212A", "K"}, {"σα", "ςα", "Σα"}};
    QTest::newRow("punctuation, digits, letters")
        << G{{" x"}, {"_x"}, {"-x"}, {"1x"}, {"x"}, {"x y"}, {"xy"}};
    QTest::newRow("beyond the BMP, Han, replacement character")
        << G{{QString::fromUcs4(U"\U0001F600")}, {"1"}, {"a"}, {"漢"}, {"\uFFFD"}};
    // These cells share their first eight or more bytes, so the order is decided only further on.
    QTest::newRow("common prefix longer than 8 bytes")
        << G{{"STREET NUMBER 000"},
             {"street NUMBER 0001", "street number 0001"},
             {"Street number 0002"},
             {"Street number 0003"}};
    QTest::newRow("lengths around 8 bytes")
        << G{{"abcdefg"}, {"abcdefgh", "ABCDEFGH"}, {"abcdefghé"}, {"abcdefghi"}};
}

void TstTextRows::sortsRows() {
    QFETCH(QList<QStringList>, groups);

    // File order: the listed cells reversed. Expected: per group, its cells in file order.
    QStringList listed;
    // groupOf[i] is the group of the i-th cell; it is reversed along with the cells so the two
    // stay aligned.
    QList<int> groupOf;
    for (int g = 0; g < groups.size(); ++g) {
        listed += groups[g];
        groupOf += QList<int>(groups[g].size(), g);
    }
    QStringList cells(listed.rbegin(), listed.rend());
    std::reverse(groupOf.begin(), groupOf.end());
    // Ascending walks the groups first to last and descending last to first; within a group the
    // indices stay in file order in both. For groups {x, X, x} and {y, y}, the file is y, y, x, X,
    // x, so ascending gives 2, 3, 4, 0, 1 and descending 0, 1, 2, 3, 4.
    const auto expectedOrder = [&](Qt::SortOrder order) {
        QList<int> result;
        for (int k = 0; k < groups.size(); ++k) {
            const int g = order == Qt::AscendingOrder ? k : int(groups.size()) - 1 - k;
            for (int i = 0; i < cells.size(); ++i) {
                if (groupOf[i] == g)
                    result.append(i);
            }
        }
        return result;
    };

    for (const Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
        const QList<int> expected = expectedOrder(order);
        // Every other row is edited after loading, so both kinds of stored text are sorted.
        TextRows rows(2);
        QByteArray file;
        for (int i = 0; i < cells.size(); ++i)
            file += cells[i].toUtf8() + '\t' + QByteArray::number(i) + '\n';
        rows.loadFileBytes(file);
        // setRow() on every odd row rewrites it with the same cells, so loaded and edited rows are
        // sorted together.
        for (int i = 1; i < cells.size(); i += 2)
            rows.setRow(i, {cells[i], QString::number(i)});
        QCOMPARE(rows.rowCount(), cells.size());

        // Entry r of the returned permutation is the old index of the row now at r, which is why
        // it must equal the expected list of file indices.
        const std::vector<quint32> permutation = rows.sortByColumn(0, order);
        QStringList got;
        QStringList wanted;
        for (qsizetype r = 0; r < rows.rowCount(); ++r) {
            got.append(rows.cell(r, 0) + " #" + rows.cell(r, 1));
            wanted.append(cells[expected[r]] + " #" + QString::number(expected[r]));
        }
        QCOMPARE(got, wanted);
        QCOMPARE(QList<qsizetype>(permutation.begin(), permutation.end()),
                 QList<qsizetype>(expected.begin(), expected.end()));
    }
}

// For each target length, whole characters are added until the text is at least that long, so the
// real prefix can be longer: a target of 62 with 4-byte characters gives 64 bytes. The names and
// the expected value use the real size.
void TstTextRows::validUtf8Length_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<qsizetype>("valid");
    const QList<QByteArray> characters{"a", "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80"};
    // Each is never valid at that point: FF, a lone continuation byte, an overlong form, an
    // encoded surrogate, a value above U+10FFFF, and a cut three-byte sequence.
    const QList<QByteArray> wrongs{
        "\xFF", "\x80", "\xC0\x80", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xE2\x82"};
    for (const qsizetype at : {0, 1, 62, 63, 64, 65, 127, 128, 191, 200, 5000}) {
        for (const QByteArray& character : characters) {
            QByteArray text;
            while (text.size() < at)
                text += character;
            // 300 valid bytes follow each fault, so a validator that stops at the end of a block,
            // or reads past the fault, gives a different length.
            for (const QByteArray& wrong : wrongs) {
                QTest::addRow("%lld bytes of %d-byte characters, then %s", qlonglong(text.size()),
                              int(character.size()), wrong.toHex().constData())
                    << text + wrong + QByteArray(300, 'z') << text.size();
            }
            // Cut in the middle of a character at the very end.
            QTest::addRow("%lld bytes of %d-byte characters, then a cut one",
                          qlonglong(text.size()), int(character.size()))
                << text + "\xF0\x9F\x98" << text.size();
            QTest::addRow("%lld bytes of %d-byte characters", qlonglong(text.size()),
                          int(character.size()))
                << text << text.size();
        }
    }
}

void TstTextRows::validUtf8Length() {
    QFETCH(QByteArray, bytes);
    QFETCH(qsizetype, valid);
    // The expected length is the prefix of whole valid characters before the fault.
    QCOMPARE(FileText::validUtf8Length(bytes), valid);
}

// Twelve rows: each direction, with and without a sharing copy, for three shapes of permutation.
void TstTextRows::reorderInPlaceOrIntoACopy_data() {
    QTest::addColumn<bool>("inverse");
    QTest::addColumn<bool>("shared");
    QTest::addColumn<QString>("kind");
    for (const bool inverse : {false, true}) {
        for (const bool shared : {false, true}) {
            for (const QString kind : {"random", "swaps and fixed points", "one long cycle"}) {
                QTest::addRow("%s, %s, %s", inverse ? "inverse" : "forward",
                              shared ? "shared" : "alone", qPrintable(kind))
                    << inverse << shared << kind;
            }
        }
    }
}

void TstTextRows::reorderInPlaceOrIntoACopy() {
    QFETCH(bool, inverse);
    QFETCH(bool, shared);
    QFETCH(QString, kind);

    // An odd count of 997 rows; with swaps every third index, the last row, 996, is left without a
    // partner.
    const quint32 count = 997;
    std::vector<quint32> order(count);
    std::iota(order.begin(), order.end(), 0u);
    if (kind == "random") {
        // A fixed seed makes the shuffle the same on every run; QRandomGenerator can serve as the
        // random engine for std::shuffle.
        QRandomGenerator random(7);
        std::shuffle(order.begin(), order.end(), random);
    } else if (kind == "swaps and fixed points") {
        // Swaps 0 and 1, 3 and 4, and so on, leaving every third index (2, 5, 8 …) where it is.
        for (quint32 i = 0; i + 1 < count; i += 3)
            std::swap(order[i], order[i + 1]);
    } else {
        // Rotating by one gives order[i] = i + 1 with the last entry 0: a single cycle through all
        // 997 rows.
        std::rotate(order.begin(), order.begin() + 1, order.end());
    }

    // Loaded and edited rows, short lines among them, so that records point into both buffers.
    QByteArray file;
    // Every fifth line holds only its number, a short line of one cell.
    for (quint32 i = 0; i < count; ++i)
        file +=
            i % 5 == 0 ? QByteArray::number(i) + "\n" : "r" + QByteArray::number(i) + "\tb\tc\t\n";
    TextRows rows = loaded(3, file);
    // Every fourth row is rewritten, so some rows hold edited text and others loaded text.
    for (qsizetype i = 0; i < count; i += 4)
        rows.setRow(i, {QStringLiteral("edited %1").arg(i), "x", "y"});
    const Rows before = allRows(rows);
    // Only in the shared case does another table hold the same rows when reorder() runs.
    std::optional<TextRows> copy;
    if (shared)
        copy.emplace(rows);

    // As the checks below show, Forward puts old row order[i] at i, and Inverse moves old row i to
    // order[i].
    rows.reorder(order.data(),
                 inverse ? TextRows::Direction::Inverse : TextRows::Direction::Forward);

    QCOMPARE(rows.rowCount(), qsizetype(count));
    for (quint32 i = 0; i < count; ++i) {
        if (inverse)
            QCOMPARE(rows.row(order[i]), before[i]);
        else
            QCOMPARE(rows.row(i), before[order[i]]);
    }
    if (copy)
        QCOMPARE(allRows(*copy), before);
    // The other direction takes it back.
    rows.reorder(order.data(),
                 inverse ? TextRows::Direction::Forward : TextRows::Direction::Inverse);
    QCOMPARE(allRows(rows), before);
}

// Each row names the column sorted on and the direction.
void TstTextRows::sortMatchesReferenceOnGeneratedRows_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<Qt::SortOrder>("order");
    QTest::newRow("column 0 ascending") << 0 << Qt::AscendingOrder;
    QTest::newRow("column 0 descending") << 0 << Qt::DescendingOrder;
    QTest::newRow("column 2 ascending") << 2 << Qt::AscendingOrder;
    QTest::newRow("column 2 descending") << 2 << Qt::DescendingOrder;
}

void TstTextRows::sortMatchesReferenceOnGeneratedRows() {
    QFETCH(int, column);
    QFETCH(Qt::SortOrder, order);

    // Few distinct pieces, so that many keys tie fully or share long prefixes.
    const QStringList prefixes{"",
                               "Main Street number ",
                               "main street NUMBER ",
                               "MAIN STREET NU",
                               "\u00C9cole de la rue ",
                               "\u00E9cole DE LA RUE "};
    const QStringList pieces{
        "a",      "A",      "b",      "B",      "z",      "0",
        " ",      "_",      "\u00E9", "\u00C9", "\u00DF", "\u03A3",
        "\u03C3", "\u03C2", "\u212A", "k",      "\uE000", QString::fromUcs4(U"\U0001F600"),
        "\u0130", "i"};
    // A fixed seed keeps the generated keys the same on every run.
    QRandomGenerator random(20240611);
    const auto generate = [&] {
        QString text = prefixes[random.bounded(int(prefixes.size()))];
        const int length = random.bounded(6);
        for (int i = 0; i < length; ++i)
            text += pieces[random.bounded(int(pieces.size()))];
        return text;
    };

    // Half of the rows come from a file, half are added; some of the loaded ones are edited.
    const int tagColumn = column == 0 ? 2 : 0;
    const auto cellsOf = [&](int i, const QString& key) {
        QStringList cells{QString(), "x", QString()};
        cells[column] = key;
        cells[tagColumn] = QString::number(i);
        return cells;
    };
    const int count = 4000;
    QStringList keys;
    QByteArray file;
    for (int i = 0; i < count / 2; ++i) {
        keys.append(generate());
        // A line that ends early leaves its last cells empty without any bytes.
        if (column == 2 && keys.last().isEmpty())
            file += QByteArray::number(i) + '\n';
        else
            file += cellsOf(i, keys.last()).join('\t').toUtf8() + "\t\n";
    }
    TextRows rows(3);
    rows.loadFileBytes(file);
    // The second half is added by hand, so the sort sees loaded and added rows together.
    for (int i = count / 2; i < count; ++i) {
        keys.append(generate());
        rows.appendRow(cellsOf(i, keys.last()));
    }
    // Every seventh loaded row is rewritten with the same cells, so it holds edited text but the
    // same content.
    for (int i = 0; i < count / 2; i += 7)
        rows.setRow(i, cellsOf(i, keys[i]));

    // The sort must match the stable reference exactly, both in the permutation it returns and in
    // where each row ends up.
    const std::vector<qsizetype> expected = referenceOrder(keys, order);
    const std::vector<quint32> permutation = rows.sortByColumn(column, order);
    QCOMPARE(QList<qsizetype>(permutation.begin(), permutation.end()),
             QList<qsizetype>(expected.begin(), expected.end()));
    for (int i = 0; i < count; ++i) {
        QCOMPARE(rows.cell(i, tagColumn).toInt(), int(expected[size_t(i)]));
        QCOMPARE(rows.cell(i, column), keys[expected[size_t(i)]]);
    }
}

void TstTextRows::editsThenWrites() {
    TextRows rows(2);
    // "c" is a short line that holds a single cell.
    rows.loadFileBytes("a\tA\t\nb\tB\t\nc\nd\tD\t\ne\tE\t\n");

    // Editing the row at index 1 and then removing index 0 leaves x, c, d, e.
    rows.setRow(1, {"x", QString::fromUtf8("ÿ")});
    rows.removeRow(0);
    QCOMPARE(written(rows), QByteArray("x\t\xC3\xBF\t\nc\t\t\nd\tD\t\ne\tE\t\n"));

    // Moves the last row, e, to the front: e, x, c, d.
    rows.moveRow(3, 0);
    QCOMPARE(written(rows), QByteArray("e\tE\t\nx\t\xC3\xBF\t\nc\t\t\nd\tD\t\n"));
    rows.moveRow(0, 3);
    // After undoing the move, x and c move as a block to end at index 2: d, e, x, c.
    rows.moveRows(0, 2, 2);
    QCOMPARE(written(rows), QByteArray("d\tD\t\ne\tE\t\nx\t\xC3\xBF\t\nc\t\t\n"));
    // Moves x and c back to the front.
    rows.moveRows(2, 2, 0);
    QCOMPARE(written(rows), QByteArray("x\t\xC3\xBF\t\nc\t\t\nd\tD\t\ne\tE\t\n"));

    // Out-of-range edits change nothing.
    rows.moveRow(0, 4);
    rows.moveRows(3, 2, 0);
    rows.removeRow(4);
    rows.setRow(-1, {"z"});
    QCOMPARE(written(rows), QByteArray("x\t\xC3\xBF\t\nc\t\t\nd\tD\t\ne\tE\t\n"));

    // Drops c and d, leaving x and e, and then appends f.
    rows.removeRows(1, 2);
    rows.appendRow({"f"});
    QCOMPARE(written(rows), QByteArray("x\t\xC3\xBF\t\ne\tE\t\nf\t\t\n"));

    rows.removeRows(0, 3);
    QCOMPARE(rows.rowCount(), 0);
    // An empty table writes no bytes, not even a line end.
    QCOMPARE(written(rows), QByteArray());
}

void TstTextRows::repeatedEditsStayCompact() {
    // A short loaded line, a loaded row and an added row must survive the rewrites of the text.
    TextRows rows(3);
    // "short" is a loaded line with one cell, "kept" a full loaded row, and the next two are added
    // by hand.
    rows.loadFileBytes("short\nkept\tK\tk\t\n");
    rows.appendRow({"added", QString::fromUtf8("é")});
    rows.appendRow({"edited"});
    // 1000 characters of é are 2000 bytes of UTF-8.
    const QString big(1000, QChar(u'\u00E9'));
    // 3000 edits of about 2000 bytes each pass through one row, about six megabytes in all.
    for (int i = 0; i < 3000; ++i)
        rows.setRow(3, {"edited", QString::number(i), big});
    // Thousands of kilobytes of edits went through; only the last one is held.
    QVERIFY2(rows.memoryUsed() < 256 * 1024, QByteArray::number(rows.memoryUsed()));

    const QByteArray bigUtf8 = big.toUtf8();
    // Only the last edit, with 2999 in its middle cell, is written; the other rows keep their text
    // after all the rewrites.
    QCOMPARE(written(rows),
             "short\t\t\t\nkept\tK\tk\t\nadded\t\xC3\xA9\t\t\nedited\t2999\t" + bigUtf8 + "\t\n");
    QCOMPARE(rows.cellUtf8(3, 2), bigUtf8);

    // Adds about 600 kilobytes in 300 rows, then removes them and one loaded row; the memory they
    // took must be given back.
    for (int i = 0; i < 300; ++i)
        rows.appendRow({big});
    rows.removeRows(4, 300);
    rows.removeRow(1);
    QVERIFY2(rows.memoryUsed() < 256 * 1024, QByteArray::number(rows.memoryUsed()));
    QCOMPARE(written(rows), "short\t\t\t\nadded\t\xC3\xA9\t\t\nedited\t2999\t" + bigUtf8 + "\t\n");
}

QTEST_MAIN(TstTextRows)
#include "tst_textrows.moc"
