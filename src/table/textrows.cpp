#include "table/textrows.h"

#include "table/filetext.h"
#include "table/memorypolicy.h"
#include "table/sortkeymaker.h"
#include "table/storedtext.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <numeric>
#include <QBuffer>
#include <QChar>
#include <QStringDecoder>
#include <QtEndian>
#include <QVarLengthArray>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr quint64 Ones = 0x0101010101010101ull;
constexpr quint64 Highs = 0x8080808080808080ull;

// Loads 8 bytes so that the byte at the lowest address is the least significant one; the
// bit tricks below rely on borrows running from earlier bytes to later ones.
inline quint64 load8(const char* p) {
    return qFromLittleEndian<quint64>(p);
}

// The first byte below 14 at or after p (TAB, LF and CR are the ones that matter), or end.
// Eight bytes at a time: cells are mostly plain text, and this loop is most of the load time.
const char* findControl(const char* p, const char* end) {
#if defined(__SSE2__)
    // Sixteen at a time where the processor has SSE2 (every x86-64 one): the bytes whose
    // unsigned minimum with 13 is themselves.
    const __m128i limit = _mm_set1_epi8(13);
    while (end - p >= 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const int below = _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(bytes, limit), bytes));
        if (below)
            return p + std::countr_zero(unsigned(below));
        p += 16;
    }
#endif
    while (end - p >= 8) {
        const quint64 w = load8(p);
        // Flags every byte below 14; the lowest flagged byte is always a real one.
        const quint64 below = (w - Ones * 14) & ~w & Highs;
        if (below)
            return p + std::countr_zero(below) / 8;
        p += 8;
    }
    while (p < end && uchar(*p) >= 14)
        ++p;
    return p;
}

// The `n`th TAB (from 1) at or after p, or nullptr when there are fewer before end. Eight bytes
// at a time: finding a cell means passing the cells before it, which are mostly short.
const char* findTab(const char* p, const char* end, int n) {
    constexpr quint64 Lows = 0x7F7F7F7F7F7F7F7Full;
    while (end - p >= 8) {
        const quint64 x = load8(p) ^ (Ones * '\t');
        // Exactly the bytes that are TABs, each as its high bit.
        for (quint64 tabs = ~(((x & Lows) + Lows) | x | Lows); tabs; tabs &= tabs - 1) {
            if (--n == 0)
                return p + std::countr_zero(tabs) / 8;
        }
        p += 8;
    }
    for (; p < end; ++p) {
        if (*p == '\t' && --n == 0)
            return p;
    }
    return nullptr;
}

const char* findLineEnd(const char* p, const char* end) {
    for (;;) {
        p = findControl(p, end);
        if (p == end || *p == '\n' || *p == '\r')
            return p;
        ++p;
    }
}

// How many rows ahead the loops that go through rows in a random order fetch the next ones.
constexpr qsizetype Ahead = 16;

// Hints the processor to fetch memory that is about to be read in an order it cannot guess.
inline void prefetch(const void* address) {
#if defined(__GNUC__) || defined(__clang__)
    __builtin_prefetch(address);
#else
    Q_UNUSED(address)
#endif
}

// What the eight bytes in a SortKey leave of the cells' sort keys, kept for the length of one
// sort: the bytes one after the other in the rows' order, in blocks that never move, and for
// each row only where its bytes begin. A place is kept in 32 bits; the rows at which the places
// passed another 4 GiB give the rest.
class KeyStore {
public:
    // Blocks of about 16 bytes a row, between 64 KiB and 8 MiB, a power of two.
    explicit KeyStore(qsizetype rows)
        : m_starts(size_t(rows) + 1),
          m_blockShift(
              std::bit_width(quint64(std::clamp<qsizetype>(rows * 16, 1 << 16, 1 << 23)) - 1)),
          m_blockSize(qsizetype(1) << m_blockShift) {}

    // The bytes of row `row`; every row in turn from 0, with no bytes where it has none.
    void add(qsizetype row, QByteArrayView bytes) {
        noteStart(row);
        while (!bytes.isEmpty()) {
            if (m_blocks.empty() || m_used == m_blockSize) {
                m_blocks.push_back(
                    std::make_unique<MemoryPolicy::Scratch<char>>(size_t(m_blockSize)));
                m_used = 0;
            }
            const qsizetype n = std::min(bytes.size(), m_blockSize - m_used);
            std::memcpy(m_blocks.back()->data() + m_used, bytes.data(), size_t(n));
            m_used += n;
            m_end += quint64(n);
            bytes = bytes.sliced(n);
        }
    }
    // After the last row's bytes: its end.
    void finish(qsizetype rows) { noteStart(rows); }

    // Up to eight of the row's bytes from `from` on, to `out`; returns how many it has from
    // there on, all of them.
    qsizetype read8(quint32 row, qsizetype from, char* out) const {
        quint64 at = start(row);
        const qsizetype left = qsizetype(start(row + 1) - at) - from;
        qsizetype count = std::clamp<qsizetype>(left, 0, 8);
        at += quint64(from);
        while (count > 0) {
            const qsizetype within = qsizetype(at & quint64(m_blockSize - 1));
            const qsizetype n = std::min(count, m_blockSize - within);
            std::memcpy(out, m_blocks[size_t(at >> m_blockShift)]->data() + within, size_t(n));
            out += n;
            at += quint64(n);
            count -= n;
        }
        return left;
    }
    const char* address(quint32 row, qsizetype from) const {
        const quint64 at = start(row) + quint64(from);
        const size_t block = size_t(at >> m_blockShift);
        return block < m_blocks.size()
                   ? m_blocks[block]->data() + qsizetype(at & quint64(m_blockSize - 1))
                   : nullptr;
    }

private:
    void noteStart(qsizetype row) {
        while (quint64(m_passed.size()) < (m_end >> 32))
            m_passed.push_back(quint32(row));
        m_starts[size_t(row)] = quint32(m_end);
    }
    quint64 start(quint32 row) const {
        if (m_passed.empty())
            return m_starts[row];
        const quint64 high =
            quint64(std::upper_bound(m_passed.begin(), m_passed.end(), row) - m_passed.begin());
        return (high << 32) | m_starts[row];
    }

    MemoryPolicy::Scratch<quint32> m_starts;
    std::vector<quint32> m_passed; // the first row of each further 4 GiB
    const int m_blockShift;
    const qsizetype m_blockSize;
    std::vector<std::unique_ptr<MemoryPolicy::Scratch<char>>> m_blocks;
    qsizetype m_used = 0;
    quint64 m_end = 0;
};

// Eight bytes of a cell's sort key from some offset on, as a number that orders like the bytes do,
// then how the text goes on (0..8 bytes were left, zero padded, or 9 for more) and the row.
// For a descending sort the first two are inverted, so that one ascending sort serves both
// directions while the row number still breaks ties in the original order.
struct SortKey {
    quint64 chunk;
    quint64 tail; // rest << 32 | row

    quint32 row() const { return quint32(tail); }
    quint32 rest() const { return quint32(tail >> 32); }
    friend bool operator<(const SortKey& a, const SortKey& b) {
        return a.chunk < b.chunk || (a.chunk == b.chunk && a.tail < b.tail);
    }
};

// `left` bytes of the key from `data` on.
void fillKey(SortKey& key, const char* data, qsizetype left, bool descending) {
    left = std::max<qsizetype>(left, 0);
    char bytes[8] = {};
    if (left > 0)
        std::memcpy(bytes, data, size_t(std::min<qsizetype>(left, 8)));
    quint64 chunk = qFromBigEndian<quint64>(bytes);
    quint64 rest = quint64(std::min<qsizetype>(left, 9));
    if (descending) {
        chunk = ~chunk;
        rest = 9 - rest;
    }
    key.chunk = chunk;
    key.tail = (rest << 32) | quint32(key.tail);
}

} // namespace

TextRows::TextRows(int columns) : m_columns(std::max(columns, 1)) {}

qsizetype TextRows::rowCount() const {
    return qsizetype(m_records.size()) / stride();
}

const char* TextRows::rowData(const quint32* rec) const {
    const qint64 offset = qint64(rec[0]) | (qint64(rec[1] & ~FlagMask) << 32);
    return ((rec[1] & InEdits) ? m_edits : m_text).constData() + offset;
}

qsizetype TextRows::missingTabs(const quint32* rec) const {
    if (!(rec[1] & Short))
        return 0;
    const char* text = rowData(rec);
    return m_columns - 1 - std::count(text, text + rowTextSize(rec), '\t');
}

QByteArrayView TextRows::cellUtf8(qsizetype row, int column) const {
    if (row < 0 || row >= rowCount() || column < 0 || column >= m_columns)
        return {};
    const quint32* rec = record(row);
    const char* at = rowData(rec);
    const char* const end = at + rowTextSize(rec);
    if (column > 0) {
        at = findTab(at, end, column);
        if (!at)
            return {}; // a cell the line did not reach
        ++at;
    }
    const char* tab = findTab(at, end, 1);
    return QByteArrayView(at, (tab ? tab : end) - at);
}

void TextRows::cellsUtf8(qsizetype row, QByteArrayView* cells) const {
    if (row < 0 || row >= rowCount())
        return;
    const quint32* rec = record(row);
    const char* at = rowData(rec);
    const char* const end = at + rowTextSize(rec);
    int c = 0;
    for (; c < m_columns && at; ++c) {
        const char* tab = findTab(at, end, 1);
        cells[c] = QByteArrayView(at, (tab ? tab : end) - at);
        at = tab ? tab + 1 : nullptr;
    }
    for (; c < m_columns; ++c)
        cells[c] = {};
}

QString TextRows::cell(qsizetype row, int column) const {
    return cellText(cellUtf8(row, column));
}

QString TextRows::cellText(QByteArrayView text) {
    // QString::fromUtf8() drops a leading byte-order mark; inside a file it is the cell's text.
    if (text.startsWith("\xEF\xBB\xBF")) {
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
        return decoder.decode(text);
    }
    return QString::fromUtf8(text);
}

QByteArrayView TextRows::rowUtf8(qsizetype row) const {
    if (row < 0 || row >= rowCount())
        return {};
    const quint32* rec = record(row);
    // Up to the end of the last cell that holds text.
    const char* text = rowData(rec);
    qsizetype end = rowTextSize(rec);
    while (end > 0 && text[end - 1] == '\t')
        --end;
    return QByteArrayView(text, end);
}

void TextRows::prefetchRow(qsizetype row) const {
    if (row < 0 || row >= rowCount())
        return;
    // A row's text spans a cache line or two; a longer one is read on as it goes.
    const quint32* rec = record(row);
    const char* text = rowData(rec);
    prefetch(text);
    if (rowTextSize(rec) > 64)
        prefetch(text + 64);
}

QStringList TextRows::row(qsizetype row) const {
    QStringList cells;
    if (row < 0 || row >= rowCount())
        return cells;
    cells.reserve(m_columns);
    QVarLengthArray<QByteArrayView, 16> text(m_columns);
    cellsUtf8(row, text.data());
    for (const QByteArrayView cell : text)
        cells.append(cellText(cell));
    return cells;
}

void TextRows::clear() {
    m_text = QByteArray();
    m_edits = QByteArray();
    m_records = QList<quint32>();
    m_garbage = 0;
}

// New text goes to the end of m_edits, so that a loaded file's buffer is never copied because
// of a small edit.
void TextRows::storeRow(quint32* rec, const QStringList& cells) {
    const quint64 offset = quint64(m_edits.size());
    for (int c = 0; c < m_columns; ++c) {
        if (c > 0)
            m_edits.append('\t');
        // TAB and line ends would split the cell when the file is read again.
        if (c < cells.size())
            appendStoredText(m_edits, cells.at(c).toUtf8(), Breaks::OfTheFile);
    }
    rec[0] = quint32(offset);
    rec[1] = quint32(offset >> 32) | InEdits;
    rec[2] = quint32(std::min<quint64>(quint64(m_edits.size()) - offset, 0xFFFFFFFF));
}

void TextRows::appendRow(const QStringList& cells) {
    m_records.resize(m_records.size() + size_t(stride()));
    storeRow(record(rowCount() - 1), cells);
}

void TextRows::insertRow(qsizetype row, const QStringList& cells) {
    row = std::clamp<qsizetype>(row, 0, rowCount());
    appendRow(cells);
    moveRow(rowCount() - 1, row);
}

void TextRows::appendRows(const TextRows& other) {
    appendRange(other, 0, other.rowCount());
}

void TextRows::appendRows(TextRows&& other) {
    if (other.m_columns != m_columns || !m_edits.isEmpty() || !other.m_edits.isEmpty() ||
        other.m_records.empty()) {
        appendRows(std::as_const(other));
        return;
    }
    // The rows' text lies in other.m_text in their order, each whole (no short line): it is
    // closed up in place, so that it becomes the one run at the start of m_edits that Undo can
    // take back whole, with no second copy of the bytes.
    const qsizetype added = other.rowCount();
    quint64 end = 0;
    for (qsizetype r = 0; r < added; ++r) {
        const quint32* rec = other.record(r);
        const quint64 offset = quint64(rec[0]) | (quint64(rec[1] & ~FlagMask) << 32);
        if ((rec[1] & FlagMask) != 0 || offset < end) {
            appendRows(std::as_const(other));
            return;
        }
        end = offset + quint64(other.rowTextSize(rec));
    }
    QByteArray text = std::move(other.m_text);
    char* const data = text.data(); // detaches if another copy shares it
    const qsizetype first = rowCount();
    if (m_records.isEmpty())
        m_records = std::move(other.m_records); // rewritten below where they lie
    else
        m_records.append(std::move(other.m_records));
    quint64 at = 0;
    for (qsizetype r = 0; r < added; ++r) {
        quint32* rec = record(first + r);
        const quint64 offset = quint64(rec[0]) | (quint64(rec[1]) << 32);
        const qsizetype size = rowTextSize(rec);
        if (offset != at)
            std::memmove(data + at, data + offset, size_t(size));
        rec[0] = quint32(at);
        rec[1] = quint32(at >> 32) | InEdits;
        at += quint64(size);
    }
    text.truncate(qsizetype(at));
    m_edits = std::move(text);
    other.clear();
}

void TextRows::appendRange(const TextRows& other, qsizetype from0, qsizetype added) {
    const qsizetype first = rowCount();
    m_records.resize(m_records.size() + size_t(added * stride()));
    qsizetype bytes = 0;
    for (qsizetype r = 0; r < added; ++r)
        bytes += other.rowTextSize(other.record(from0 + r)) + m_columns - 1;
    m_edits.reserve(m_edits.size() + bytes);
    for (qsizetype r = 0; r < added; ++r) {
        const quint32* from = other.record(from0 + r);
        quint32* to = record(first + r);
        const quint64 offset = quint64(m_edits.size());
        // A row from a short line is stored whole: the TABs of the cells it did not reach are
        // added.
        m_edits.append(other.rowData(from), other.rowTextSize(from));
        m_edits.append(other.missingTabs(from), '\t');
        to[0] = quint32(offset);
        to[1] = quint32(offset >> 32) | InEdits;
        to[2] = quint32(quint64(m_edits.size()) - offset);
    }
}

void TextRows::setRow(qsizetype row, const QStringList& cells) {
    if (row < 0 || row >= rowCount())
        return;
    m_garbage += rowTextSize(record(row));
    storeRow(record(row), cells);
    compactIfWasteful();
}

void TextRows::removeRow(qsizetype row) {
    removeRows(row, 1);
}

void TextRows::removeRows(qsizetype row, qsizetype count) {
    if (row < 0 || count <= 0 || row >= rowCount())
        return;
    count = std::min(count, rowCount() - row);
    if (count == rowCount()) {
        clear();
        return;
    }
    for (qsizetype r = row; r < row + count; ++r)
        m_garbage += rowTextSize(record(r));
    const auto first = m_records.begin() + row * stride();
    m_records.erase(first, first + count * stride());
    compactIfWasteful();
}

void TextRows::moveRow(qsizetype from, qsizetype to) {
    moveRows(from, 1, to);
}

void TextRows::moveRows(qsizetype from, qsizetype count, qsizetype to) {
    const qsizetype rows = rowCount();
    if (count <= 0 || from < 0 || from + count > rows || to < 0 || to + count > rows || to == from)
        return;
    // The moved rows wait in a copy while the rows between slide over in one memmove.
    const qsizetype step = stride();
    quint32* const data = m_records.data();
    const std::vector<quint32> moved(data + from * step, data + (from + count) * step);
    if (to < from)
        std::memmove(data + (to + count) * step, data + to * step,
                     size_t((from - to) * step) * sizeof(quint32));
    else
        std::memmove(data + from * step, data + (from + count) * step,
                     size_t((to - from) * step) * sizeof(quint32));
    std::memcpy(data + to * step, moved.data(), moved.size() * sizeof(quint32));
}

// Rewrites the text of all rows into one new buffer once at least half of the bytes held are
// no longer used, so that repeated edits keep memory bounded at a linear total cost.
void TextRows::compactIfWasteful() {
    const qsizetype held = m_text.size() + m_edits.size();
    if (m_garbage < 64 * 1024 || m_garbage * 2 < held)
        return;
    const qsizetype rows = rowCount();
    qsizetype size = 0;
    for (qsizetype r = 0; r < rows; ++r)
        size += rowTextSize(record(r)) + missingTabs(record(r));
    QByteArray text(size, Qt::Uninitialized);
    char* out = text.data();
    for (qsizetype r = 0; r < rows; ++r) {
        quint32* rec = record(r);
        const quint64 offset = quint64(out - text.constData());
        const qsizetype n = rowTextSize(rec);
        std::memcpy(out, rowData(rec), size_t(n));
        out += n;
        // Cells a short line did not reach are empty: the TABs before them are added.
        const qsizetype missing = missingTabs(rec);
        std::memset(out, '\t', size_t(missing));
        out += missing;
        rec[0] = quint32(offset);
        rec[1] = quint32(offset >> 32);
        rec[2] = quint32(n + missing);
    }
    m_text = std::move(text);
    m_edits = QByteArray();
    m_garbage = 0;
}

std::vector<quint32> TextRows::sortByColumn(int column, Qt::SortOrder order) {
    const qsizetype rows = rowCount();
    if (column < 0 || column >= m_columns || rows < 2 || rows > qsizetype(0xFFFFFFFF)) {
        std::vector<quint32> permutation(static_cast<size_t>(rows));
        std::iota(permutation.begin(), permutation.end(), 0u);
        return permutation;
    }

    // Each cell's sort key is made once, and the first eight bytes of it go with the row number
    // into a SortKey. Rows whose keys tie are sorted again on their next eight bytes, and so
    // on; the row number breaks the last ties, which keeps rows whose cells sort as equal in
    // their order in both directions.
    const bool descending = order == Qt::DescendingOrder;
    auto keys = std::make_unique<MemoryPolicy::Scratch<SortKey>>(size_t(rows));
    {
        SortKeyMaker maker;
        KeyStore store(rows);
        for (qsizetype r = 0; r < rows; ++r) {
            if (r + Ahead < rows)
                prefetchRow(r + Ahead);
            const QByteArrayView cellKey = maker.keyOf(cellUtf8(r, column));
            store.add(r, cellKey.size() > 8 ? cellKey.sliced(8) : QByteArrayView());
            SortKey& key = (*keys)[size_t(r)];
            key.tail = quint32(r);
            fillKey(key, cellKey.data(), cellKey.size(), descending);
        }
        store.finish(rows);

        struct Range {
            qsizetype begin;
            qsizetype end;
            qsizetype offset;
        };
        const quint32 continues = descending ? 0 : 9;
        std::vector<Range> pending{{0, rows, 0}};
        while (!pending.empty()) {
            const Range range = pending.back();
            pending.pop_back();
            SortKey* const first = keys->data() + range.begin;
            SortKey* const last = keys->data() + range.end;
            if (range.offset > 0) {
                for (SortKey* key = first; key != last; ++key) {
                    if (last - key > Ahead) {
                        if (const char* soon = store.address(key[Ahead].row(), range.offset - 8))
                            prefetch(soon);
                    }
                    // Only rows whose keys went on past the last offset get here: their bytes
                    // after the first eight are in the store.
                    char bytes[8];
                    const qsizetype left = store.read8(key->row(), range.offset - 8, bytes);
                    fillKey(*key, bytes, left, descending);
                }
            }
            std::sort(first, last);
            for (SortKey* run = first; run != last;) {
                SortKey* next = run + 1;
                while (next != last && next->chunk == run->chunk && next->rest() == run->rest())
                    ++next;
                if (next - run > 1 && run->rest() == continues)
                    pending.push_back({run - keys->data(), next - keys->data(), range.offset + 8});
                run = next;
            }
        }
    }

    // Made only now that the keys' text is gone: the peak of a large sort is its scratch.
    std::vector<quint32> permutation(static_cast<size_t>(rows));
    for (qsizetype i = 0; i < rows; ++i)
        permutation[size_t(i)] = (*keys)[size_t(i)].row();
    keys.reset();

    reorder(permutation.data(), Direction::Forward);
    return permutation;
}

void TextRows::reorder(const quint32* order, Direction direction) {
    const qsizetype rows = rowCount();
    const qsizetype step = stride();
    const size_t bytes = size_t(step) * sizeof(quint32);
    if (m_records.isDetached()) {
        reorderInPlace(order, direction);
        return;
    }
    // The records are shared with a copy (a save's, or one being hashed), which keeps them as
    // they are: the new order goes to records of its own, read through a const view so that
    // the old ones are not copied first.
    const TextRows& from = *this;
    QList<quint32> moved(m_records.size());
    if (direction == Direction::Forward) {
        for (qsizetype i = 0; i < rows; ++i) {
            if (i + Ahead < rows)
                prefetch(from.record(order[i + Ahead]));
            std::memcpy(moved.data() + i * step, from.record(order[i]), bytes);
        }
    } else {
        for (qsizetype i = 0; i < rows; ++i)
            std::memcpy(moved.data() + qsizetype(order[i]) * step, from.record(i), bytes);
    }
    m_records.swap(moved);
}

void TextRows::reorderInPlace(const quint32* order, Direction direction) {
    // One cycle of the permutation at a time, so that a large table's records are never held
    // twice. Each cycle is first listed, which reads only `order`; its rows are then moved
    // along the list with the records needed soon fetched ahead.
    const qsizetype rows = rowCount();
    const qsizetype step = stride();
    const size_t bytes = size_t(step) * sizeof(quint32);
    std::vector<bool> placed(static_cast<size_t>(rows));
    std::vector<quint32> cycle;
    std::vector<quint32> held(static_cast<size_t>(step));
    for (qsizetype start = 0; start < rows; ++start) {
        if (placed[size_t(start)] || order[start] == quint32(start))
            continue;
        cycle.clear();
        for (quint32 at = quint32(start);; at = order[at]) {
            if (placed[at])
                break;
            placed[at] = true;
            cycle.push_back(at);
        }
        // Forward: the row at cycle[k + 1] comes to cycle[k]. Inverse: the row at cycle[k]
        // goes to cycle[k + 1], so the cycle is walked from its end.
        if (direction == Direction::Inverse)
            std::reverse(cycle.begin(), cycle.end());
        const qsizetype length = qsizetype(cycle.size());
        std::memcpy(held.data(), record(cycle[0]), bytes);
        for (qsizetype k = 0; k + 1 < length; ++k) {
            if (k + 1 + Ahead < length)
                prefetch(record(cycle[size_t(k + 1 + Ahead)]));
            std::memcpy(record(cycle[size_t(k)]), record(cycle[size_t(k + 1)]), bytes);
        }
        std::memcpy(record(cycle[size_t(length - 1)]), held.data(), bytes);
    }
}

void TextRows::reverse() {
    const qsizetype step = stride();
    for (qsizetype low = 0, high = rowCount() - 1; low < high; ++low, --high)
        std::swap_ranges(record(low), record(low) + step, record(high));
}

TextRows TextRows::takeRowsFrom(qsizetype first) {
    TextRows taken(m_columns);
    const qsizetype rows = rowCount();
    first = std::clamp<qsizetype>(first, 0, rows);
    if (first == rows)
        return taken;
    const qsizetype step = stride();
    // Rows appended last keep their text in one run at the end of m_edits, in their order:
    // that run moves over whole (or is copied once), and only the records are rewritten.
    quint64 start = quint64(m_edits.size());
    qsizetype size = 0;
    bool tail = true;
    for (qsizetype r = first; r < rows && tail; ++r) {
        const quint32* rec = record(r);
        const quint64 offset = quint64(rec[0]) | (quint64(rec[1] & ~FlagMask) << 32);
        if (r == first)
            start = offset;
        tail = (rec[1] & InEdits) && !(rec[1] & Short) && offset == start + quint64(size);
        size += rowTextSize(rec);
    }
    if (tail && start + quint64(size) == quint64(m_edits.size())) {
        if (start == 0) {
            taken.m_edits = std::move(m_edits);
            m_edits = QByteArray();
        } else {
            taken.m_edits = m_edits.sliced(qsizetype(start));
            m_edits.truncate(qsizetype(start));
            m_edits.squeeze();
        }
        taken.m_records = m_records.sliced(first * step);
        for (qsizetype r = 0; r < rows - first; ++r) {
            quint32* rec = taken.record(r);
            const quint64 offset = (quint64(rec[0]) | (quint64(rec[1] & ~FlagMask) << 32)) - start;
            rec[0] = quint32(offset);
            rec[1] = quint32(offset >> 32) | InEdits;
        }
        m_records.resize(size_t(first * step));
        if (m_records.empty())
            clear();
        return taken;
    }
    taken.appendRange(*this, first, rows - first);
    removeRows(first, rows - first);
    return taken;
}

void TextRows::loadFileBytes(QByteArray bytes) {
    clear();
    qsizetype begin = 0;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        begin = 3;
    const QByteArrayView text = QByteArrayView(bytes).sliced(begin);
    const qsizetype valid = FileText::validUtf8Length(text);
    if (valid < text.size()) {
        bytes = FileText::toUtf8(text, valid);
        begin = 0;
    }
    m_text = std::move(bytes);
    parse(begin);
}

void TextRows::loadValidUtf8(QByteArray bytes) {
    clear();
    const qsizetype begin = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    m_text = std::move(bytes);
    parse(begin);
}

void TextRows::loadFilePiece(QByteArray bytes) {
    clear();
    const qsizetype valid = FileText::validUtf8Length(bytes);
    if (valid < bytes.size())
        bytes = FileText::toUtf8(bytes, valid);
    m_text = std::move(bytes);
    parse(0);
}

void TextRows::appendPiece(TextRows&& piece) {
    if (piece.m_records.empty() || piece.m_columns != m_columns)
        return;
    if (m_records.empty() && m_edits.isEmpty() && m_text.capacity() < piece.m_text.size()) {
        *this = std::move(piece);
        return;
    }
    // A piece holds only text it read (no edits), so each row's offset just moves by where
    // the piece's text lands.
    const quint64 base = quint64(m_text.size());
    m_text.append(QByteArrayView(piece.m_text));
    const qsizetype first = m_records.size();
    m_records.append(std::move(piece.m_records));
    const qsizetype step = stride();
    quint32* const records = m_records.data();
    for (qsizetype at = first; at < m_records.size(); at += step) {
        const quint64 offset =
            (quint64(records[at]) | (quint64(records[at + 1] & ~FlagMask) << 32)) + base;
        records[at] = quint32(offset);
        records[at + 1] = quint32(offset >> 32) | (records[at + 1] & FlagMask);
    }
    piece.clear();
}

void TextRows::reserveForFile(qsizetype bytes, double rowsPerByte) {
    m_text.reserve(m_text.size() + bytes);
    const double rows = double(bytes) * rowsPerByte * 1.05 + 16;
    MemoryPolicy::preferLargePages(m_text.constData(), m_text.capacity());
    reserveRecords(m_records.size() + qsizetype(rows) * stride());
}

void TextRows::reserveRecords(qsizetype values) {
    m_records.reserve(values);
    MemoryPolicy::preferLargePages(m_records.constData(),
                                   m_records.capacity() * qsizetype(sizeof(quint32)));
}

void TextRows::parse(qsizetype begin) {
    const char* base = m_text.constData();
    const char* const start = base + begin;
    const char* const end = base + m_text.size();
    const char* p = start;
    const int columns = m_columns;
    const size_t step = size_t(stride());

    // The records are allocated about once: the row count is estimated from the line ends of
    // a sample, later from the average line so far. Reserved pages that are never written
    // cost no memory.
    const auto reserveFor = [&](qsizetype rowsSoFar) {
        qsizetype estimate;
        if (rowsSoFar == 0) {
            const qsizetype sample = std::min<qsizetype>(end - start, 256 * 1024);
            const qsizetype ends =
                std::count_if(start, start + sample, [](char c) { return c == '\n' || c == '\r'; });
            estimate =
                sample ? qsizetype(double(ends + 1) * double(end - start) / double(sample)) : 0;
        } else {
            estimate = qsizetype(double(rowsSoFar) * double(end - start) / double(p - start));
        }
        estimate = std::max(estimate + estimate / 16 + 16, rowsSoFar + rowsSoFar / 2 + 16);
        reserveRecords(estimate * qsizetype(step));
    };
    reserveFor(0);

    while (p < end) {
        if (m_records.size() + qsizetype(step) > m_records.capacity())
            reserveFor(qsizetype(m_records.size() / step));
        const char* const lineStart = p;
        const char* rowEnd = nullptr; // after the last cell taken, where the line goes on
        int tabs = 0;
        for (;;) {
            p = findControl(p, end);
            if (p == end)
                break;
            const char c = *p;
            if (c == '\t') {
                if (++tabs == columns) {
                    rowEnd = p;
                    p = findLineEnd(p + 1, end);
                    break;
                }
                ++p;
            } else if (c == '\n' || c == '\r') {
                break;
            } else {
                ++p;
            }
        }

        if (p != lineStart) { // an empty line holds no row
            if (!rowEnd)
                rowEnd = p;
            // Fewer than `columns` fields: the cells the line did not reach have no bytes.
            const quint32 flags = tabs < columns - 1 ? Short : 0;
            const quint64 offset = quint64(lineStart - base);
            const size_t at = m_records.size();
            m_records.resize(at + step);
            m_records[at] = quint32(offset);
            m_records[at + 1] = quint32(offset >> 32) | flags;
            m_records[at + 2] = quint32(std::min<qsizetype>(rowEnd - lineStart, 0xFFFFFFFF));
        }

        if (p < end && *p++ == '\r' && p < end && *p == '\n')
            ++p;
    }
}

bool TextRows::writeTo(QIODevice& out) const {
    // Lines are gathered into blocks of about a megabyte, so the device sees few large writes.
    constexpr qsizetype BlockSize = 1 << 20;
    std::unique_ptr<char[]> block(new char[BlockSize]);
    qsizetype used = 0;
    const auto flush = [&] {
        const bool ok = used == 0 || out.write(block.get(), used) == used;
        used = 0;
        return ok;
    };
    const auto put = [&](const char* data, qsizetype size) {
        if (used + size > BlockSize) {
            if (!flush())
                return false;
            if (size > BlockSize)
                return out.write(data, size) == size;
        }
        std::memcpy(block.get() + used, data, size_t(size));
        used += size;
        return true;
    };

    // A first cell that begins with U+FEFF would put the bytes of a byte-order mark at the very
    // start of the file, where the reader skips them: a real mark goes first, so that the cell's
    // own character survives.
    const qsizetype rows = rowCount();
    if (rows > 0) {
        const quint32* first = record(0);
        if (rowTextSize(first) >= 3 && std::memcmp(rowData(first), "\xEF\xBB\xBF", 3) == 0 &&
            !put("\xEF\xBB\xBF", 3))
            return false;
    }

    // After a sort the rows' text lies in random order in the buffer: fetch a later row's
    // text while this one is copied.
    for (qsizetype r = 0; r < rows; ++r) {
        if (r + Ahead < rows)
            prefetch(rowData(record(r + Ahead)));
        const quint32* rec = record(r);
        // The row's cells and the TABs between them are already one run of bytes; a short
        // line's row gets the TABs of the cells it did not reach.
        bool ok = put(rowData(rec), rowTextSize(rec));
        for (qsizetype missing = missingTabs(rec); ok && missing > 0; --missing)
            ok = put("\t", 1);
        if (!ok || !put("\t\n", 2))
            return false;
    }
    return flush();
}

QByteArray TextRows::toFileBytes() const {
    qsizetype size = 0;
    const qsizetype rows = rowCount();
    for (qsizetype r = 0; r < rows; ++r)
        size += rowTextSize(record(r)) + missingTabs(record(r)) + 2;
    QByteArray bytes;
    bytes.reserve(size);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    writeTo(buffer);
    return bytes;
}

qsizetype TextRows::memoryUsed() const {
    return m_text.capacity() + m_edits.capacity() +
           qsizetype(m_records.capacity() * sizeof(quint32));
}
