#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QIODevice>
#include <QList>
#include <QString>
#include <QStringList>
#include <Qt>
#include <vector>

// Rows of a fixed number of text cells, kept compact so that a table of a million rows loads,
// sorts and saves quickly: all text lives as UTF-8 in one shared buffer (for a loaded file, the
// file's own bytes), and each row is only where its text lies there; its cells are found by the
// TABs between them.
// A cell is decoded to a QString only when somebody asks for it (typically when it is drawn).
//
// The same class reads and writes the TAB-separated files of the program:
// one row per line, the cells separated by single TABs and followed by one more TAB (an always
// empty extra field), so every written line ends with a TAB right before its LF.
class TextRows {
public:
    explicit TextRows(int columns);

    int columnCount() const { return m_columns; }
    qsizetype rowCount() const;

    QString cell(qsizetype row, int column) const;
    // The cell's UTF-8 bytes; valid until the next change of the rows.
    QByteArrayView cellUtf8(qsizetype row, int column) const;
    // The same for every cell of the row at once, to `cells` (columnCount() of them).
    void cellsUtf8(qsizetype row, QByteArrayView* cells) const;
    QStringList row(qsizetype row) const;
    // The row's cells as they lie in memory, separated by TABs and without the cells a short
    // line did not reach; valid until the next change of the rows.
    QByteArrayView rowUtf8(qsizetype row) const;
    // Asks the processor to fetch a row's text that will be read soon.
    void prefetchRow(qsizetype row) const;

    void clear();
    // Missing cells are empty; cells past the column count are ignored. A TAB, CR or LF inside
    // a cell becomes a space, since in the file it would split the cell or the row.
    void appendRow(const QStringList& cells);
    // Puts a row at index `row` (at most rowCount()); the rows from there on move down.
    void insertRow(qsizetype row, const QStringList& cells);
    // Appends the rows of `other`, which has as many columns, after the last row.
    void appendRows(const TextRows& other);
    // The same, taking over the text of `other` rather than copying it where it can: rows just
    // read from a file, appended to rows without edits, move over in one pass of their bytes.
    void appendRows(TextRows&& other);
    void setRow(qsizetype row, const QStringList& cells);
    void removeRow(qsizetype row);
    void removeRows(qsizetype row, qsizetype count);
    // Moves one row so that it ends up at index `to` of the resulting order.
    void moveRow(qsizetype from, qsizetype to);
    // Moves `count` rows starting at `from` so that the first of them ends up at index `to` of
    // the resulting order.
    void moveRows(qsizetype from, qsizetype count, qsizetype to);

    // Sorts by one column in the order people read (see SortKeyMaker): letter case ignored,
    // accents beside their letters, numbers by value; rows whose cells sort as equal keep their
    // order. Returns the permutation applied: result[newIndex] == oldIndex.
    std::vector<quint32> sortByColumn(int column, Qt::SortOrder order);
    // Puts the rows in another order: row i becomes row order[i] (forward), or row order[i]
    // becomes row i (inverse), which takes a forward reordering back. `order` holds
    // rowCount() distinct indexes.
    enum class Direction { Forward, Inverse };
    void reorder(const quint32* order, Direction direction);
    // Puts the last row first and so on.
    void reverse();
    // Takes the rows from `first` on away and returns them, as rows of their own that hold only
    // their own text. Rows appended last (an import) cost one copy of their bytes, or none.
    TextRows takeRowsFrom(qsizetype first);

    // Replaces all rows with the lines of a file's bytes.
    // Reader rules: lines end with LF, CR LF or CR; a leading UTF-8 byte-order mark is skipped;
    // an empty line is skipped (the lines after it still load); each line is split at TABs, the
    // first columnCount() fields are taken, fields the line does not reach are empty and later
    // ones are ignored. Bytes that are not valid UTF-8 are read one by one as single-byte
    // characters and every valid sequence keeps its character (FileText), so nothing is replaced.
    void loadFileBytes(QByteArray bytes);
    // The same for bytes known to be valid UTF-8 (a reader's own output), which are not checked
    // again.
    void loadValidUtf8(QByteArray bytes);
    // Replaces all rows with the lines of a later piece of a file, cut at a line end: read as
    // loadFileBytes() does, except that a byte-order mark here is a cell's text.
    void loadFilePiece(QByteArray bytes);
    // Appends the rows of `piece` (rows just read by loadFileBytes() or loadFilePiece(), with
    // as many columns) after the last row, taking its text over in one copy.
    void appendPiece(TextRows&& piece);
    // Makes room for a file of `bytes` about to be appended piece by piece, so that the text
    // is never moved while it grows; `rowsPerByte` estimates the rows it holds.
    void reserveForFile(qsizetype bytes, double rowsPerByte);

    // Writes every row as described above (UTF-8, LF line ends). There is no byte-order mark,
    // except before a first cell that itself begins with U+FEFF, which would otherwise be lost.
    // Returns false when the device refuses a write.
    bool writeTo(QIODevice& out) const;
    QByteArray toFileBytes() const;

    // Bytes of heap held by the rows (for the benchmark's memory report).
    qsizetype memoryUsed() const;

private:
    // Per row, stride() words: the row's offset (two words, low word first; the top bits of
    // the high word are flags) and then the byte length of its text. The cells of a row lie
    // one after the other in its buffer, separated by single TABs; cells a short line does not
    // reach have no bytes and no TAB before them.
    static constexpr quint32 InEdits = 0x80000000u; // the row's text is in m_edits
    static constexpr quint32 Short = 0x40000000u;   // fewer than m_columns cells in the buffer
    static constexpr quint32 FlagMask = InEdits | Short;

    static constexpr qsizetype stride() { return 3; }
    const quint32* record(qsizetype row) const { return m_records.data() + row * stride(); }
    quint32* record(qsizetype row) { return m_records.data() + row * stride(); }
    const char* rowData(const quint32* rec) const;
    static qsizetype rowTextSize(const quint32* rec) { return rec[2]; }
    // The TABs a short line's row lacks for the cells the line did not reach.
    qsizetype missingTabs(const quint32* rec) const;
    static QString cellText(QByteArrayView utf8);
    void storeRow(quint32* rec, const QStringList& cells);
    // reorder() for records that no copy shares.
    void reorderInPlace(const quint32* order, Direction direction);
    void parse(qsizetype begin);
    // Reserves room for `values` record words, on large pages where the system has them.
    void reserveRecords(qsizetype values);
    void compactIfWasteful();
    // Appends `count` rows of `other` from `first` on.
    void appendRange(const TextRows& other, qsizetype first, qsizetype count);

    int m_columns;
    QByteArray m_text;  // the loaded file's bytes (or their UTF-8 form when some were not UTF-8)
    QByteArray m_edits; // text of rows added or changed since loading
    // Shared between copies until one of them changes: a snapshot for a background save costs
    // no copy of a million rows' records.
    QList<quint32> m_records;
    qsizetype m_garbage = 0; // bytes of m_text and m_edits no longer referenced by any row
};
