/*
 * Reads delimited text into a Table and writes rows back out as CSV or tab-separated text, on top
 * of the libcsv parser. Reading first rejects bytes that hold a NUL and drops a UTF-8 byte order
 * mark. It then picks the encoding and the separator and feeds the bytes to the parser in 1 MiB
 * chunks. The parser's callbacks fill a ParseState, which builds each row and appends it to the
 * table. Writing gathers output in a buffer that is written to the device each time it reaches a
 * chunk.
 */
#include "transfer/csvformat.h"

#include "table/storedtext.h"

#include <QStringDecoder>

#include <algorithm>

#include <csv.h>

namespace CsvFormat {
namespace {

// Size of each piece that is checked, parsed or buffered for output: 1 MiB.
constexpr qsizetype kChunk = 1 << 20;

bool hasNul(const QByteArray& bytes) {
    // A text file has no NUL byte; looking at the beginning is enough to tell.
    return QByteArrayView(bytes).first(qMin<qsizetype>(bytes.size(), 8192)).contains('\0');
}

bool isValidUtf8(QByteArrayView bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The check goes through the bytes one chunk at a time and stops at the first chunk the
    // decoder reports as invalid.
    for (qsizetype at = 0; at < bytes.size(); at += kChunk) {
        const QString part = decoder.decode(bytes.sliced(at, qMin(kChunk, bytes.size() - at)));
        Q_UNUSED(part);
        if (decoder.hasError())
            return false;
    }
    return true;
}

// The separator that the first lines use most: TAB, then comma, then semicolon. Quoted parts
// are passed over, so a comma inside quotes does not count.
char detectSeparator(QByteArrayView bytes) {
    qsizetype tabs = 0, commas = 0, semicolons = 0;
    bool quoted = false;
    int lines = 0;
    const qsizetype end = qMin<qsizetype>(bytes.size(), 64 * 1024);
    // Only the first 64 KiB or the first 20 line ends are counted, whichever comes first.
    for (qsizetype i = 0; i < end && lines < 20; ++i) {
        const char c = bytes[i];
        if (c == '"')
            quoted = !quoted;
        else if (quoted)
            continue;
        else if (c == '\t')
            ++tabs;
        else if (c == ',')
            ++commas;
        else if (c == ';')
            ++semicolons;
        else if (c == '\n')
            ++lines;
    }
    // Tabs win even on a tie with commas or semicolons, but only when at least one tab was seen.
    // With 0 tabs, 3 commas and 5 semicolons the result is ';'. A tie between commas and
    // semicolons gives ','.
    if (tabs > 0 && tabs >= commas && tabs >= semicolons)
        return '\t';
    if (semicolons > commas)
        return ';';
    return ',';
}

// Values keep their spaces as they stand in the file.
int noSpaces(unsigned char) {
    return 0;
}

// State shared by the parser callbacks while read() runs: the target table, how many columns to
// keep, the decoder for the chosen encoding, the row being built and how many fields that row has
// had.
struct ParseState {
    Table* table;
    int columns;
    QStringDecoder decoder;
    QStringList row;
    int fieldsInRow = 0;
};

void onField(void* field, size_t length, void* data) {
    auto* state = static_cast<ParseState*>(data);
    // Every field is counted, so widestRow can report lines longer than `columns`. Only the first
    // `columns` values are kept.
    ++state->fieldsInRow;
    if (state->row.size() < state->columns) {
        const QByteArrayView bytes(static_cast<const char*>(field), qsizetype(length));
        state->row.append(storedText(state->decoder.decode(bytes)));
    }
}

void onRowEnd(int, void* data) {
    auto* state = static_cast<ParseState*>(data);
    // The parser can end a row that had no fields; such a row adds nothing and is not counted.
    if (state->fieldsInRow == 0)
        return;
    state->table->widestRow = qMax(state->table->widestRow, state->fieldsInRow);
    // A line that is nothing but separators holds no row.
    bool empty = true;
    for (const QString& value : std::as_const(state->row))
        empty = empty && value.isEmpty();
    if (!empty) {
        // Short lines are padded with empty values, so every stored row has exactly `columns`
        // cells.
        while (state->row.size() < state->columns)
            state->row.append(QString());
        state->table->rows.append(std::move(state->row));
    }
    // The row is reset whether or not it was kept, so an all-empty line does not carry over into
    // the next one.
    state->row = QStringList();
    state->fieldsInRow = 0;
}

bool needsQuotes(QByteArrayView value, Format format) {
    for (const char c : value) {
        // A double quote always forces quoting. Comma, CR and LF force it only in CSV.
        if (c == '"' || (format == Format::Csv && (c == ',' || c == '\r' || c == '\n')))
            return true;
    }
    return false;
}

} // namespace

ReadStatus read(const QByteArray& bytes, int columns, Table& table,
                const std::function<bool(qint64)>& progress) {
    // The table starts empty, so every early return leaves no rows behind.
    table = Table();
    if (hasNul(bytes))
        return ReadStatus::NotText;
    QByteArrayView text(bytes);
    // A UTF-8 byte order mark is dropped before the encoding check and before parsing.
    if (text.startsWith("\xEF\xBB\xBF"))
        text = text.sliced(3);
    const bool utf8 = isValidUtf8(text);
    // Bytes that are not valid UTF-8 are read as Windows-1252.
    table.encoding = utf8 ? QStringLiteral("UTF-8") : QStringLiteral("Windows-1252");
    table.separator = detectSeparator(text);

    ParseState state{&table, columns,
                     utf8 ? QStringDecoder(QStringDecoder::Utf8)
                          : QStringDecoder("Windows-1252", QStringDecoder::Flag::Stateless),
                     {}, 0};
    if (!state.decoder.isValid()) // no Windows-1252 in this Qt: Latin-1 keeps every byte too
        state.decoder = QStringDecoder(QStringDecoder::Latin1);

    csv_parser parser;
    // If the parser cannot be set up, the result is reported as NoRows.
    if (csv_init(&parser, 0) != 0)
        return ReadStatus::NoRows;
    csv_set_delim(&parser, static_cast<unsigned char>(table.separator));
    csv_set_space_func(&parser, noSpaces);
    ReadStatus status = ReadStatus::Ok;
    for (qsizetype at = 0; at < text.size(); at += kChunk) {
        const qsizetype length = qMin(kChunk, text.size() - at);
        csv_parse(&parser, text.data() + at, size_t(length), onField, onRowEnd, &state);
        // Progress is given in bytes of the original array, so the skipped mark counts too. With a
        // 3-byte mark and 10 bytes of text, the single chunk reports 13.
        if (progress && !progress(at + length + (bytes.size() - text.size()))) {
            status = ReadStatus::Cancelled;
            break;
        }
    }
    // csv_fini hands over a last row that has no line end. It is skipped on cancel, and the partly
    // filled table is then cleared.
    if (status == ReadStatus::Ok)
        csv_fini(&parser, onField, onRowEnd, &state);
    csv_free(&parser);
    if (status == ReadStatus::Cancelled) {
        table = Table();
        return status;
    }
    return table.rows.isEmpty() ? ReadStatus::NoRows : ReadStatus::Ok;
}

bool firstRowIsHeading(const QList<QStringList>& rows, const QStringList& parameterNames) {
    if (rows.isEmpty())
        return false;
    const QStringList& first = rows.first();
    // A heading is found as soon as one non-blank first-row value matches, ignoring case and
    // surrounding spaces, either its column's parameter name or "Col N", where N counts from 1.
    for (int column = 0; column < first.size(); ++column) {
        const QString value = first[column].trimmed();
        if (value.isEmpty())
            continue;
        if (value.compare(parameterNames.value(column).trimmed(), Qt::CaseInsensitive) == 0 ||
            value.compare(QStringLiteral("Col %1").arg(column + 1), Qt::CaseInsensitive) == 0)
            return true;
    }
    // Words above a column that below holds mostly numbers: "Telephone" over "030 1234".
    const auto hasDigit = [](const QString& text) {
        return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
    };
    // The sample is the first row plus at most 20 rows below it. With fewer than two rows there is
    // nothing to compare.
    const qsizetype sample = qMin<qsizetype>(rows.size(), 21);
    if (sample < 2)
        return false;
    bool numbersBelowWords = false;
    for (int column = 0; column < first.size(); ++column) {
        if (first[column].trimmed().isEmpty())
            continue;
        // Any digit in a non-blank first-row value means that row is data.
        if (hasDigit(first[column]))
            return false;
        qsizetype withDigits = 0;
        for (qsizetype r = 1; r < sample; ++r)
            withDigits += hasDigit(rows[r].value(column)) ? 1 : 0;
        // Half or more of the sampled rows below need a digit in this column. With 20 rows below,
        // 10 is enough, and empty cells count as having none.
        if (withDigits * 2 >= sample - 1)
            numbersBelowWords = true;
    }
    return numbersBelowWords;
}

// Writes a heading line and then `rowCount` rows of `columns` cells each. It returns false as soon
// as the device takes fewer bytes than it was given.
bool write(QIODevice& out, Format format, const QStringList& headings, qsizetype rowCount,
           int columns, const std::function<QByteArrayView(qsizetype, int)>& cell) {
    const char separator = format == Format::Csv ? ',' : '\t';
    const QByteArrayView lineEnd = format == Format::Csv ? "\r\n" : "\n";
    QByteArray buffer;
    buffer.reserve(kChunk + 4096);
    // Only CSV output starts with a UTF-8 byte order mark and ends its lines with CRLF.
    if (format == Format::Csv)
        buffer.append("\xEF\xBB\xBF");
    QByteArray quoted;
    const auto appendValue = [&](QByteArrayView value) {
        if (!needsQuotes(value, format)) {
            buffer.append(value);
            return;
        }
        // Twice the length plus two is the most a quoted value can need: every character a doubled
        // quote, plus the opening and closing quotes.
        quoted.resize(value.size() * 2 + 2);
        const size_t length = csv_write(quoted.data(), size_t(quoted.size()), value.data(),
                                        size_t(value.size()));
        buffer.append(quoted.constData(), qsizetype(length));
    };
    const auto flushIfFull = [&](bool always) {
        // The buffer is written out once it holds at least a chunk, or when `always` asks for it
        // at the end.
        if (buffer.size() < kChunk && !always)
            return true;
        const bool ok = out.write(buffer) == buffer.size();
        buffer.clear();
        return ok;
    };
    for (int column = 0; column < columns; ++column) {
        if (column > 0)
            buffer.append(separator);
        // Missing headings are written as empty values, so the heading line still has `columns`
        // values.
        appendValue(headings.value(column).toUtf8());
    }
    buffer.append(lineEnd);
    for (qsizetype row = 0; row < rowCount; ++row) {
        for (int column = 0; column < columns; ++column) {
            if (column > 0)
                buffer.append(separator);
            appendValue(cell(row, column));
        }
        buffer.append(lineEnd);
        if (!flushIfFull(false))
            return false;
    }
    return flushIfFull(true);
}

} // namespace CsvFormat
