#include "formats/csvformat.h"

#include "table/filetext.h"
#include "table/memorypolicy.h"
#include "table/storedtext.h"

#include <QStringDecoder>
#include <QVarLengthArray>

#include <bit>
#include <cstring>

#include <csv.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace CsvFormat {
namespace {

constexpr qsizetype kChunk = 1 << 20;

bool hasNul(QByteArrayView bytes) {
    // A text file has no NUL byte; looking at the beginning is enough to tell.
    return bytes.first(qMin<qsizetype>(bytes.size(), 8192)).contains('\0');
}

// The separator that the first lines use most: TAB, then comma, then semicolon. Quoted parts
// are passed over, so a comma inside quotes does not count.
char detectSeparator(QByteArrayView bytes) {
    qsizetype tabs = 0, commas = 0, semicolons = 0;
    bool quoted = false;
    int lines = 0;
    const qsizetype end = qMin<qsizetype>(bytes.size(), 64 * 1024);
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

// The rows are gathered as the text of a rows file (UTF-8, TAB between the values, one line a
// row), which the rows' own reader then takes in one go.
struct ParseState {
    Table* table;
    int columns;
    bool utf8;
    bool mixed; // UTF-8 with some bytes that are not: those are read as Windows-1252
    QStringDecoder decoder;
    // The lines put together so far are the first `used` bytes; plainLine() writes on past
    // them into room made in large steps. libcsv's callbacks append, so around them the two are
    // the same (see ParseState::settle()).
    QByteArray lines;
    qsizetype used = 0;
    qsizetype rowStart = 0;
    int fieldsInRow = 0;
    bool rowHasText = false;
    bool special[256] = {};

    void settle() { lines.truncate(used); }
};

void onField(void* field, size_t length, void* data) {
    auto* state = static_cast<ParseState*>(data);
    ++state->fieldsInRow;
    if (state->fieldsInRow > state->columns)
        return;
    const QByteArrayView bytes(static_cast<const char*>(field), qsizetype(length));
    state->rowHasText = state->rowHasText || !bytes.isEmpty();
    if (state->mixed && FileText::validUtf8Length(bytes) < bytes.size())
        appendStoredText(state->lines, FileText::toUtf8(bytes), Breaks::Imported);
    else if (state->utf8)
        appendStoredText(state->lines, bytes, Breaks::Imported);
    else
        appendStoredText(state->lines, QString(state->decoder.decode(bytes)).toUtf8(),
                         Breaks::Imported);
    state->lines.append('\t');
}

void onRowEnd(int, void* data) {
    auto* state = static_cast<ParseState*>(data);
    if (state->fieldsInRow == 0)
        return;
    state->table->widestRow = qMax(state->table->widestRow, state->fieldsInRow);
    // A line that is nothing but separators holds no row. A row of fewer values gets the TABs
    // of the missing ones, so that every row holds all its cells.
    if (state->rowHasText) {
        for (int c = state->fieldsInRow; c < state->columns; ++c)
            state->lines.append('\t');
        state->lines.append('\n');
        state->rowStart = state->lines.size();
    } else {
        state->lines.truncate(state->rowStart);
    }
    state->fieldsInRow = 0;
    state->rowHasText = false;
}

// libcsv's state between rows: what follows begins a new row.
constexpr int kRowNotBegun = 0;

// Copies the bytes of one value from `in` to `out` sixteen at a time while none of them needs a
// closer look, and returns how many it copied; the byte after them is then one that may (or the
// last sixteen of the value, which the caller takes one by one). The bytes looked at: those below
// 0x20, a quote, 0xC2 and 0xE2 (which begin U+0085, U+2028 and U+2029), and `stop` (the separator
// in a bare value). Writes up to 16 bytes past what it counts, which the caller has room for.
class ValueCopier {
public:
    explicit ValueCopier(char stop)
#if defined(__SSE2__)
        : m_stop(_mm_set1_epi8(stop)), m_quote(_mm_set1_epi8('"')), m_c2(_mm_set1_epi8(char(0xC2))),
          m_e2(_mm_set1_epi8(char(0xE2))), m_belowSpace(_mm_set1_epi8(0x1F))
#endif
    {
        Q_UNUSED(stop);
    }

    qsizetype copy(const unsigned char* in, qsizetype length, char* out) const {
        qsizetype done = 0;
#if defined(__SSE2__)
        while (length - done >= 16) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + done));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + done), bytes);
            const __m128i marked = _mm_or_si128(
                _mm_or_si128(_mm_cmpeq_epi8(bytes, m_stop), _mm_cmpeq_epi8(bytes, m_quote)),
                _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, m_c2), _mm_cmpeq_epi8(bytes, m_e2)),
                             _mm_cmpeq_epi8(_mm_max_epu8(bytes, m_belowSpace), m_belowSpace)));
            const unsigned mask = unsigned(_mm_movemask_epi8(marked));
            if (mask)
                return done + std::countr_zero(mask);
            done += 16;
        }
#else
        Q_UNUSED(in);
        Q_UNUSED(length);
        Q_UNUSED(out);
#endif
        return done;
    }

private:
#if defined(__SSE2__)
    __m128i m_stop;
    __m128i m_quote;
    __m128i m_c2;
    __m128i m_e2;
    __m128i m_belowSpace;
#endif
};

// Takes one line [at, next) as libcsv would, when it is plain enough: its values either bare
// (no quote in them) or quoted and closed on this line, with a quote inside doubled and the
// closing quote right before a separator or the line's end; no CR but one before the LF, nothing
// that becomes a space, no more values than the columns, valid UTF-8 that needs no decoding.
// False, with nothing done, for any other line. Most lines of a large file are plain, and this
// is many times faster than libcsv's care for every byte.
bool plainLine(ParseState& state, char separator, const char* at, const char* next) {
    if (!state.utf8 || state.mixed)
        return false;
    const char* end = next;
    if (end > at && end[-1] == '\n')
        --end;
    if (end > at && end[-1] == '\r')
        --end;
    if (end == at)
        return true; // an empty line is no row
    const auto* b = reinterpret_cast<const unsigned char*>(at);
    const qsizetype length = end - at;
    const auto sep = static_cast<unsigned char>(separator);
    // Control characters (TAB, CR, VT, FF ...) and U+0085, U+2028 and U+2029: values that hold
    // them are cleaned on libcsv's road.
    const auto breaks = [&](qsizetype i) {
        const unsigned char c = b[i];
        return c < 0x20 || (c == 0xC2 && i + 1 < length && b[i + 1] == 0x85) ||
               (c == 0xE2 && i + 2 < length && b[i + 1] == 0x80 &&
                (b[i + 2] == 0xA8 || b[i + 2] == 0xA9));
    };
    // Bytes that need a closer look: the separator, a quote, and those that may begin a break.
    const bool* const special = state.special;
    QByteArray& lines = state.lines;
    const qsizetype start = state.used;
    const qsizetype need = length + state.columns + 1;
    if (lines.size() - start < need)
        lines.resize(start + std::max<qsizetype>(need, kChunk));
    char* const out = lines.data() + start;
    char* o = out;
    int fields = 0;
    const ValueCopier bare(separator);
    const ValueCopier quoted('"');
    const auto copyPlain = [&](const ValueCopier& copier, qsizetype& i) {
        const qsizetype copied = copier.copy(b + i, length - i, o);
        i += copied;
        o += copied;
    };
    for (qsizetype i = 0;;) { // one value a turn
        if (i < length && b[i] == '"') {
            for (++i;; ++i) {
                copyPlain(quoted, i);
                if (i >= length || breaks(i))
                    return false; // the quote goes on past the line, or a break needs care
                if (b[i] == '"') {
                    if (i + 1 < length && b[i + 1] == '"')
                        ++i; // a doubled quote stands for one
                    else
                        break;
                }
                *o++ = char(b[i]);
            }
            ++i; // past the closing quote
            if (i < length && b[i] != sep)
                return false; // text after the closing quote
        } else {
            for (; i < length; ++i) {
                copyPlain(bare, i);
                if (i >= length)
                    break;
                const unsigned char c = b[i];
                if (special[c]) {
                    if (c == sep)
                        break;
                    if (c == '"' || breaks(i))
                        return false;
                }
                *o++ = char(c);
            }
        }
        if (++fields > state.columns)
            return false;
        *o++ = '\t';
        if (i >= length)
            break;
        ++i; // past the separator
    }
    state.table->widestRow = qMax(state.table->widestRow, fields);
    if (o - out == fields) // nothing but separators and empty values: no row
        return true;
    for (int c = fields; c < state.columns; ++c)
        *o++ = '\t';
    *o++ = '\n';
    state.used = start + (o - out);
    state.rowStart = state.used;
    return true;
}

// Bytes that make a CSV value need quotes.
struct QuoteTable {
    bool csv[256] = {};
    constexpr QuoteTable() {
        csv[int('"')] = csv[int(',')] = csv[int('\r')] = csv[int('\n')] = true;
    }
};
constexpr QuoteTable kQuote;

// Whether a CSV value needs quotes: it holds a quote, a comma, a CR or an LF. Sixteen bytes at a
// time, since an export looks at every byte of every value.
bool needsCsvQuotes(QByteArrayView value) {
    const auto* p = reinterpret_cast<const unsigned char*>(value.data());
    const auto* const end = p + value.size();
#if defined(__SSE2__)
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i comma = _mm_set1_epi8(',');
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    for (; end - p >= 16; p += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i marked =
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, quote), _mm_cmpeq_epi8(bytes, comma)),
                         _mm_or_si128(_mm_cmpeq_epi8(bytes, cr), _mm_cmpeq_epi8(bytes, lf)));
        if (_mm_movemask_epi8(marked))
            return true;
    }
#endif
    for (; p < end; ++p) {
        if (kQuote.csv[*p])
            return true;
    }
    return false;
}

// Puts `value` at `p` in quotes, each quote in it doubled; returns the end.
char* putQuoted(char* p, QByteArrayView value) {
    *p++ = '"';
    const char* at = value.data();
    const char* const end = at + value.size();
    while (at < end) {
        const auto* quote = static_cast<const char*>(std::memchr(at, '"', size_t(end - at)));
        const char* const upTo = quote ? quote + 1 : end;
        std::memcpy(p, at, size_t(upTo - at));
        p += upTo - at;
        if (quote)
            *p++ = '"';
        at = upTo;
    }
    *p++ = '"';
    return p;
}

// The most bytes a line of `columns` values can take: each value quoted, every byte of it a
// doubled quote, a separator after it, and the line end.
template <typename CellOf> qsizetype lineRoom(int columns, CellOf cellOf) {
    qsizetype need = 2;
    for (int c = 0; c < columns; ++c)
        need += 2 * cellOf(c).size() + 3;
    return need;
}

// Puts one line of `columns` values at `p`, which has lineRoom() for it; returns its end.
template <typename CellOf> char* encodeLine(char* p, Format format, int columns, CellOf cellOf) {
    const bool csv = format == Format::Csv;
    for (int c = 0; c < columns; ++c) {
        if (c > 0)
            *p++ = csv ? ',' : '\t';
        const QByteArrayView value = cellOf(c);
        // A TAB-separated value is written as it is, unless a quote at its start would be
        // taken for the opening of a quoted value.
        if (csv ? needsCsvQuotes(value) : value.startsWith('"')) {
            p = putQuoted(p, value);
        } else if (!value.isEmpty()) {
            std::memcpy(p, value.data(), size_t(value.size()));
            p += value.size();
        }
    }
    if (csv)
        *p++ = '\r';
    *p++ = '\n';
    return p;
}

template <typename CellOf> QByteArray lineOf(Format format, int columns, CellOf cellOf) {
    QByteArray line(lineRoom(columns, cellOf), Qt::Uninitialized);
    line.truncate(encodeLine(line.data(), format, columns, cellOf) - line.data());
    return line;
}

bool initParser(csv_parser& parser, char separator) {
    if (csv_init(&parser, 0) != 0)
        return false;
    csv_set_delim(&parser, static_cast<unsigned char>(separator));
    csv_set_space_func(&parser, noSpaces);
    return true;
}

// The line on which the quoted value begins that is still open at the end of `text`: the last
// line that the parser begins outside a quoted value. Lines end as the parser takes them: LF,
// CR LF or CR alone. Reads the whole text once more, which only a faulty file needs.
qsizetype lineOfUnclosedQuote(QByteArrayView text, char separator) {
    csv_parser parser;
    if (!initParser(parser, separator))
        return 1;
    qsizetype line = 0;
    qsizetype opening = 1;
    for (qsizetype at = 0, n = text.size(); at < n;) {
        qsizetype end = at;
        while (end < n && text[end] != '\n' && text[end] != '\r')
            ++end;
        if (end < n && text[end] == '\r' && end + 1 < n && text[end + 1] == '\n')
            ++end;
        end = qMin(end + 1, n);
        ++line;
        if (!parser.quoted)
            opening = line;
        csv_parse(&parser, text.data() + at, size_t(end - at), nullptr, nullptr, nullptr);
        at = end;
    }
    csv_free(&parser);
    return opening;
}

// The line (counted from 1) that holds the byte at `offset`, its lines ended as an editor ends
// them: LF, CR LF or CR alone.
qsizetype lineAt(QByteArrayView text, qsizetype offset) {
    qsizetype line = 1;
    for (qsizetype i = 0; i < offset; ++i) {
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n')))
            ++line;
    }
    return line;
}

// Line ends in `text` as lineAt() counts them; `afterCr` says whether the byte before it was a
// CR, whose line an LF at the start of `text` then ends. Every CR ends a line, and every LF but
// one right after a CR.
qsizetype lineEnds(QByteArrayView text, bool afterCr) {
    const auto* const b = reinterpret_cast<const unsigned char*>(text.data());
    const qsizetype n = text.size();
    qsizetype ends = 0;
    qsizetype i = 0;
    unsigned crBefore = afterCr ? 1 : 0; // whether the byte before b[i] is a CR
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    for (; n - i >= 16; i += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
        const unsigned crs = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, cr)));
        const unsigned lfs = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, lf)));
        // Line ends are a few in 16 bytes at most: counted one by one, as a processor without
        // a population count instruction has to.
        for (unsigned marks = crs | (lfs & ~((crs << 1) | crBefore)); marks; marks &= marks - 1)
            ++ends;
        crBefore = crs >> 15;
    }
#endif
    for (; i < n; ++i) {
        ends += b[i] == '\r' || (b[i] == '\n' && !crBefore);
        crBefore = b[i] == '\r';
    }
    return ends;
}

ParseState newState(Table& table, int columns, bool utf8, bool mixed, qsizetype expectedBytes) {
    ParseState state{&table,
                     columns,
                     utf8,
                     mixed,
                     QStringDecoder("Windows-1252", QStringDecoder::Flag::Stateless),
                     {}};
    if (!state.decoder.isValid()) // no Windows-1252 in this Qt: Latin-1 keeps every byte too
        state.decoder = QStringDecoder(QStringDecoder::Latin1);
    // The reader skips one byte-order mark, so a first value that begins with U+FEFF keeps it.
    state.lines.reserve(expectedBytes + expectedBytes / 8 + 16);
    MemoryPolicy::preferLargePages(state.lines.constData(), state.lines.capacity());
    state.lines.append("\xEF\xBB\xBF");
    state.used = state.rowStart = state.lines.size();
    for (int c = 0; c < 0x20; ++c)
        state.special[c] = true;
    for (const unsigned char c : {uchar('"'), uchar(0xC2), uchar(0xE2), uchar(table.separator)})
        state.special[c] = true;
    return state;
}

// Parses [at, end), which begins where the text before it left the parser: a line without
// quotes, begun outside any quoted value, needs none of libcsv's care; the rest goes through
// libcsv up to the end of the row it is in. The text's last line counts as whole only when
// `endsLine` says so; a part of a line always goes to libcsv, which keeps its place between
// calls. `progress` gets the bytes done (from `at`) every megabyte.
bool parseLines(ParseState& state, csv_parser& parser, char separator, const char* at,
                const char* const end, bool endsLine,
                const std::function<bool(qsizetype)>& progress) {
    const char* const begin = at;
    qsizetype reported = 0;
    while (at < end) {
        const char* lf = static_cast<const char*>(std::memchr(at, '\n', size_t(end - at)));
        const char* const lineEnd = lf ? lf + 1 : end;
        // One long line, as one long value or CR line ends make it, goes to libcsv in parts.
        const char* const next = lineEnd - at > kChunk ? at + kChunk : lineEnd;
        if (next != lineEnd || (!lf && !endsLine) || parser.pstate != kRowNotBegun ||
            !plainLine(state, separator, at, next)) {
            state.settle();
            csv_parse(&parser, at, size_t(next - at), onField, onRowEnd, &state);
            state.used = state.lines.size();
        }
        at = next;
        if (progress && at - begin - reported >= kChunk) {
            reported = at - begin;
            if (!progress(reported))
                return false;
        }
    }
    return true;
}

// Ends a reading of the whole text: a quote still open fails, and the lines become the rows.
// `wholeText` gives the text again for the line of that quote, which only a faulty file needs.
ReadStatus finish(ParseState& state, csv_parser& parser, Table& table, int columns,
                  const std::function<QByteArray()>& wholeText) {
    // Strict at the end only: then the last value failing to close its quote is an error
    // rather than a value that holds the rest of the file.
    csv_set_opts(&parser, CSV_STRICT | CSV_STRICT_FINI);
    state.settle();
    const bool quoteOpen =
        csv_fini(&parser, onField, onRowEnd, &state) != 0 && csv_error(&parser) == CSV_EPARSE;
    csv_free(&parser);
    if (quoteOpen) {
        // The values of the row begun before the quote go with it.
        state.lines.truncate(state.rowStart);
        table.unclosedQuoteLine = lineOfUnclosedQuote(wholeText(), table.separator);
    }
    table.rows = TextRows(columns);
    // Every line put together is UTF-8: the file's own valid bytes, or decoded ones.
    table.rows.loadValidUtf8(std::move(state.lines));
    return table.rows.rowCount() == 0 ? ReadStatus::NoRows : ReadStatus::Ok;
}

} // namespace

ReadStatus read(const QByteArray& bytes, int columns, Table& table,
                const std::function<bool(qint64)>& progress, Extent extent,
                const Table* beginning) {
    table = Table();
    table.rows = TextRows(columns);
    table.bytesRead = bytes.size();
    QByteArrayView text(bytes);
    QByteArray converted;
    bool utf8 = true;
    bool mixed = false;
    const auto marked = QStringConverter::encodingForData(text);
    if (marked && *marked != QStringConverter::Utf8) {
        // UTF-16 or UTF-32 with its byte-order mark, as spreadsheets save "Unicode Text": read
        // as UTF-8, which the rest of the reading takes. The decoder drops the mark.
        QStringDecoder decoder(*marked);
        converted = QString(decoder.decode(text)).toUtf8();
        text = converted;
        table.encoding = QString::fromLatin1(QStringConverter::nameForEncoding(*marked));
    } else {
        if (text.startsWith("\xEF\xBB\xBF"))
            text = text.sliced(3);
    }
    if (extent == Extent::Beginning) {
        // Only whole lines: the last one may be cut short, a character of it cut in two.
        const qsizetype end = qMax(text.lastIndexOf('\n'), text.lastIndexOf('\r'));
        text = text.first(end + 1);
    }
    if (!marked || *marked == QStringConverter::Utf8) {
        const qsizetype validLength = FileText::validUtf8Length(text);
        const bool valid = validLength == text.size();
        utf8 = beginning ? beginning->encoding == u"UTF-8" : valid;
        mixed = utf8 && !valid;
        if (mixed)
            table.notUtf8Line = lineAt(text, validLength);
        table.encoding = utf8 ? QStringLiteral("UTF-8") : QStringLiteral("Windows-1252");
    }
    if (hasNul(text))
        return ReadStatus::NotText;
    table.separator = beginning ? beginning->separator : detectSeparator(text);

    ParseState state = newState(table, columns, utf8, mixed, text.size());
    csv_parser parser;
    if (!initParser(parser, table.separator))
        return ReadStatus::NoRows;
    const bool done =
        parseLines(state, parser, table.separator, text.data(), text.data() + text.size(), true,
                   [&](qsizetype at) {
                       // In bytes of the file, which a conversion from UTF-16
                       // made longer or shorter.
                       return !progress || progress(qint64(at) * bytes.size() / text.size());
                   });
    if (!done) {
        csv_free(&parser);
        table = Table();
        return ReadStatus::Cancelled;
    }
    if (progress)
        progress(bytes.size());
    if (extent == Extent::Beginning) {
        // A row still open at the end goes on past these bytes.
        csv_free(&parser);
        state.settle();
        state.lines.truncate(state.rowStart);
        table.rows = TextRows(columns);
        table.rows.loadValidUtf8(std::move(state.lines));
        return table.rows.rowCount() == 0 ? ReadStatus::NoRows : ReadStatus::Ok;
    }
    return finish(state, parser, table, columns, [&] { return text.toByteArray(); });
}

ReadStatus readFile(QIODevice& in, int columns, Table& table, const Table& beginning,
                    const std::function<bool(qint64)>& progress, qsizetype pieceSize) {
    table = Table();
    table.rows = TextRows(columns);
    const qint64 size = in.size();
    // A file marked as UTF-16 or UTF-32 is converted whole, as read() does.
    if (beginning.encoding != u"UTF-8" && beginning.encoding != u"Windows-1252") {
        const QByteArray bytes = in.readAll();
        if (in.bytesAvailable() > 0 || bytes.size() < size)
            return ReadStatus::NoRows;
        return read(bytes, columns, table, progress, Extent::Whole, &beginning);
    }
    table.encoding = beginning.encoding;
    table.separator = beginning.separator;
    const bool utf8 = beginning.encoding == u"UTF-8";
    ParseState state = newState(table, columns, utf8, false, size);
    csv_parser parser;
    if (!initParser(parser, table.separator))
        return ReadStatus::NoRows;

    // The file goes through one buffer a piece at a time, each piece cut after its last line
    // end; what follows that line end waits for the next piece.
    const qsizetype kPiece = qMax<qsizetype>(pieceSize, 4); // room for any one character
    QByteArray buffer(kPiece, Qt::Uninitialized);
    qsizetype held = 0;  // bytes at the buffer's start still to parse
    qint64 done = 0;     // bytes of the file parsed
    qsizetype lines = 0; // line ends before the held bytes, until a byte is not UTF-8
    bool afterCr = false;
    bool first = true;
    bool atEnd = false;
    const auto failed = [&] {
        csv_free(&parser);
        table = Table();
        table.rows = TextRows(columns);
        return ReadStatus::NoRows;
    };
    while (!atEnd) {
        const qint64 got = in.read(buffer.data() + held, kPiece - held);
        if (got < 0)
            return failed();
        atEnd = got == 0;
        held += got;
        const char* begin = buffer.constData();
        if (first && held >= 3 && std::memcmp(begin, "\xEF\xBB\xBF", 3) == 0) {
            begin += 3;
            held -= 3;
            done += 3;
        }
        if (first && hasNul(QByteArrayView(begin, held))) {
            csv_free(&parser);
            return ReadStatus::NotText;
        }
        first = false;
        // Whole lines, or at the end all that is left; a line longer than the buffer goes in
        // parts, each cut before a character's first byte.
        qsizetype cut = held;
        bool endsLine = atEnd;
        if (!atEnd) {
            const qsizetype lf = QByteArrayView(begin, held).lastIndexOf('\n');
            if (lf >= 0) {
                cut = lf + 1;
                endsLine = true;
            } else if (held < kPiece) {
                cut = 0; // the read came up short: read on before parsing
            } else {
                // Not in the middle of a character: its first byte waits for the next part.
                for (qsizetype j = held - 1; j >= 0 && j >= held - 4; --j) {
                    const uchar c = uchar(begin[j]);
                    if ((c & 0xC0) == 0x80)
                        continue;
                    const qsizetype need = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
                    if (j + need > held && j > 0)
                        cut = j;
                    break;
                }
            }
        }
        const QByteArrayView piece(begin, cut);
        if (state.utf8 && !state.mixed) {
            const qsizetype valid = FileText::validUtf8Length(piece);
            if (valid < piece.size()) {
                state.mixed = true;
                table.notUtf8Line =
                    lines + lineAt(piece, valid) - (afterCr && valid > 0 && piece[0] == '\n');
            } else {
                lines += lineEnds(piece, afterCr);
                if (!piece.isEmpty())
                    afterCr = piece.back() == '\r';
            }
        }
        if (!parseLines(state, parser, table.separator, piece.data(), piece.data() + cut, endsLine,
                        {}))
            return failed();
        done += cut;
        if (progress && !progress(done)) {
            csv_free(&parser);
            table = Table();
            return ReadStatus::Cancelled;
        }
        held -= cut;
        std::memmove(buffer.data(), begin + cut, size_t(held));
    }
    table.bytesRead = done;
    return finish(state, parser, table, columns, [&] {
        QByteArray bytes;
        if (in.seek(0))
            bytes = in.readAll();
        return bytes.startsWith("\xEF\xBB\xBF") ? bytes.sliced(3) : bytes;
    });
}

bool firstRowIsHeading(const TextRows& rows, int columnsUsed) {
    columnsUsed = qMin(columnsUsed, rows.columnCount());
    if (rows.rowCount() < 2 || columnsUsed < 1)
        return false;
    QList<QByteArrayView> headings;
    for (int c = 0; c < columnsUsed; ++c) {
        const QByteArrayView heading = rows.cellUtf8(0, c);
        if (heading.isEmpty() || headings.contains(heading))
            return false;
        headings.append(heading);
    }
    QVarLengthArray<QByteArrayView, 16> cells(rows.columnCount());
    for (qsizetype r = 1; r < rows.rowCount(); ++r) {
        rows.cellsUtf8(r, cells.data());
        for (int c = 0; c < columnsUsed; ++c) {
            if (cells[c] == headings[c])
                return false;
        }
    }
    return true;
}

QByteArray line(Format format, const QStringList& values) {
    QList<QByteArray> bytes;
    for (const QString& value : values)
        bytes.append(value.toUtf8());
    return lineOf(format, int(bytes.size()), [&](int c) { return QByteArrayView(bytes[c]); });
}

bool write(QIODevice& out, Format format, const QStringList& headings, const TextRows& rows,
           const QList<qsizetype>* order) {
    const int columns = rows.columnCount();

    // Rows are put together in a buffer that goes to the device a megabyte at a time.
    QByteArray buffer(kChunk + 4096, Qt::Uninitialized);
    char* const begin = buffer.data();
    char* at = begin;
    const auto flush = [&] {
        const qsizetype size = at - begin;
        at = begin;
        return out.write(begin, size) == size;
    };
    const auto writeLine = [&](auto cellOf) {
        const qsizetype need = lineRoom(columns, cellOf);
        if (need > kChunk) { // one huge line goes out on its own
            if (!flush())
                return false;
            const QByteArray line = lineOf(format, columns, cellOf);
            return out.write(line) == line.size();
        }
        if (need > buffer.size() - (at - begin) && !flush())
            return false;
        at = encodeLine(at, format, columns, cellOf);
        return true;
    };

    if (format == Format::Csv) {
        std::memcpy(at, "\xEF\xBB\xBF", 3);
        at += 3;
    }
    QList<QByteArray> headingBytes;
    for (int c = 0; c < columns; ++c)
        headingBytes.append(headings.value(c).toUtf8());
    if (!writeLine([&](int c) { return QByteArrayView(headingBytes[c]); }))
        return false;
    const qsizetype count = order ? order->size() : rows.rowCount();
    QVarLengthArray<QByteArrayView, 16> cells(columns);
    for (qsizetype i = 0; i < count; ++i) {
        rows.cellsUtf8(order ? order->at(i) : i, cells.data());
        if (!writeLine([&](int c) { return cells[c]; }))
            return false;
    }
    return flush();
}

} // namespace CsvFormat
