#include "merge/rowmerge.h"

#include <algorithm>
#include <array>
#include <unordered_map>

namespace {
struct Counts {
    qsizetype base = 0;
    qsizetype mine = 0;
    qsizetype theirs = 0;
};

// How often a row occurs in the result: where both sides moved the same way (both added, or both
// removed) the larger step counts once, so a row both added is there once; where they moved
// apart, both steps count.
qsizetype mergedCount(const Counts& c) {
    const qsizetype toMine = c.mine - c.base;
    const qsizetype toTheirs = c.theirs - c.base;
    if (toMine >= 0 && toTheirs >= 0)
        return c.base + std::max(toMine, toTheirs);
    if (toMine <= 0 && toTheirs <= 0)
        return c.base + std::min(toMine, toTheirs);
    return std::max<qsizetype>(0, c.base + toMine + toTheirs);
}

std::vector<quint64> hashesOf(const TextRows& rows) {
    std::vector<quint64> hashes(static_cast<size_t>(rows.rowCount()));
    for (qsizetype r = 0; r < rows.rowCount(); ++r)
        hashes[size_t(r)] = RowBase::rowHash(rows, r);
    return hashes;
}

// The rows one side added (occurrences beyond the base's count), by index.
std::vector<qsizetype> addedRows(const std::vector<quint64>& hashes, const RowBase& base) {
    std::unordered_map<quint64, qsizetype> seen;
    std::vector<qsizetype> added;
    for (size_t r = 0; r < hashes.size(); ++r) {
        if (++seen[hashes[r]] > base.count(hashes[r]))
            added.push_back(qsizetype(r));
    }
    return added;
}

// Pairs base rows with the rows a side added in their place: for each of `gone` (base row
// indexes, one entry per occurrence removed), the index into `added` of its changed form, or -1.
// The pairs with the most cells in common are taken first (empty cells do not count, and a pair
// needs one cell in common), so that a chance match of a cell's short hash never beats the row
// that was really changed.
std::vector<qsizetype> changedForms(const RowBase& base, const std::vector<qsizetype>& gone,
                                    const TextRows& side, const std::vector<qsizetype>& added) {
    const int columns = std::min(side.columnCount(), 16);
    struct Pair {
        int shared;
        size_t gone;
        size_t added;
    };
    std::vector<Pair> pairs;
    std::array<quint16, 16> cells{};
    for (size_t a = 0; a < added.size(); ++a) {
        RowBase::cellHashes(side, added[a], cells.data());
        for (size_t g = 0; g < gone.size(); ++g) {
            const quint16* old = base.cellHashes(gone[g]);
            int shared = 0;
            for (int c = 0; c < columns; ++c)
                shared += old[c] != 0 && old[c] == cells[size_t(c)];
            if (shared > 0)
                pairs.push_back({shared, g, a});
        }
    }
    std::sort(pairs.begin(), pairs.end(), [](const Pair& x, const Pair& y) {
        if (x.shared != y.shared)
            return x.shared > y.shared;
        return x.gone != y.gone ? x.gone < y.gone : x.added < y.added;
    });
    std::vector<qsizetype> form(gone.size(), -1);
    std::vector<bool> taken(added.size());
    for (const Pair& p : pairs) {
        if (form[p.gone] >= 0 || taken[p.added])
            continue;
        form[p.gone] = qsizetype(p.added);
        taken[p.added] = true;
    }
    return form;
}
} // namespace

RowMerge::Result RowMerge::merge(const RowBase& base, const TextRows& mine,
                                 const TextRows& theirs) {
    Result result(mine.columnCount());
    const std::vector<quint64> mineHashes = hashesOf(mine);
    const std::vector<quint64> theirHashes = hashesOf(theirs);

    std::unordered_map<quint64, Counts> counts;
    for (quint64 h : mineHashes)
        ++counts[h].mine;
    for (quint64 h : theirHashes)
        ++counts[h].theirs;
    for (auto& [hash, c] : counts)
        c.base = base.count(hash);

    // Mine in its order, each row kept as often as the result holds it (the first occurrences).
    // The k-th occurrence of a row in theirs stands for the k-th in mine.
    std::unordered_map<quint64, qsizetype> mineSeen;
    std::vector<bool> kept;     // whether each mine row stays
    std::vector<bool> mineOnly; // whether theirs does not hold it
    std::unordered_map<quint64, std::vector<qsizetype>> keptAt;
    kept.reserve(mineHashes.size());
    mineOnly.reserve(mineHashes.size());
    for (size_t r = 0; r < mineHashes.size(); ++r) {
        const quint64 h = mineHashes[r];
        const qsizetype k = mineSeen[h]++;
        mineOnly.push_back(k >= counts[h].theirs);
        if (k < mergedCount(counts[h])) {
            kept.push_back(true);
            keptAt[h].push_back(qsizetype(r));
        } else {
            kept.push_back(false);
            result.changedMine = true;
        }
    }

    // Theirs: the occurrences beyond those mine keeps are added (the last ones), each after the
    // row that precedes it in theirs. after[i + 1] lists the rows that follow mine row i;
    // after[0] those that open theirs (they open the result too), atEnd those whose row before
    // is gone.
    std::vector<std::vector<qsizetype>> after(mineHashes.size() + 1);
    std::vector<qsizetype> atEnd;
    // A row of theirs goes after the rows of mine's own that follow its row before (rows theirs
    // does not hold: what this side added or changed there), so that the two versions of a row
    // changed on both sides stand together, this side's first.
    const auto pastOwnRows = [&](qsizetype slot) {
        while (slot < qsizetype(mineHashes.size()) && kept[size_t(slot)] && mineOnly[size_t(slot)])
            ++slot;
        return slot;
    };
    std::unordered_map<quint64, qsizetype> theirSeen;
    // Where the row before this one of theirs is: an index into after, or -1 when it is gone.
    qsizetype previousSlot = pastOwnRows(0);
    for (size_t t = 0; t < theirHashes.size(); ++t) {
        const quint64 h = theirHashes[t];
        const qsizetype k = theirSeen[h]++;
        const Counts& c = counts[h];
        const qsizetype keptOfMine = qsizetype(keptAt[h].size());
        const qsizetype toAdd = mergedCount(c) - keptOfMine;
        if (k >= c.theirs - toAdd && k >= keptOfMine) {
            // The rows that follow it in theirs follow it here too.
            (previousSlot < 0 ? atEnd : after[size_t(previousSlot)]).push_back(qsizetype(t));
            result.changedMine = true;
        } else {
            previousSlot = k < keptOfMine ? pastOwnRows(keptAt[h][size_t(k)] + 1) : -1;
        }
    }

    for (qsizetype t : after[0])
        result.rows.appendRow(theirs.row(t));
    for (size_t r = 0; r < mineHashes.size(); ++r) {
        if (kept[r])
            result.rows.appendRow(mine.row(qsizetype(r)));
        for (qsizetype t : after[r + 1])
            result.rows.appendRow(theirs.row(t));
    }
    for (qsizetype t : atEnd)
        result.rows.appendRow(theirs.row(t));

    // The result differs from theirs unless it holds theirs' rows in theirs' order.
    result.changedTheirs = result.rows.rowCount() != theirs.rowCount();
    for (qsizetype r = 0; !result.changedTheirs && r < theirs.rowCount(); ++r)
        result.changedTheirs = RowBase::rowHash(result.rows, r) != theirHashes[size_t(r)];

    // Base rows both sides removed: where both put a changed form of it in its place and the two
    // differ, or one deleted it while the other changed it, the row is in conflict.
    const std::vector<qsizetype> mineAdded = addedRows(mineHashes, base);
    const std::vector<qsizetype> theirAdded = addedRows(theirHashes, base);
    std::vector<qsizetype> gone;
    for (qsizetype b = 0; b < base.rowCount();) {
        const quint64 h = base.hash(b);
        const auto c = counts.find(h);
        const qsizetype here = base.count(h);
        const qsizetype mineHas = c == counts.end() ? 0 : c->second.mine;
        const qsizetype theirsHave = c == counts.end() ? 0 : c->second.theirs;
        const qsizetype removedByBoth =
            here - std::max(std::min(here, mineHas), std::min(here, theirsHave));
        for (qsizetype n = 0; n < removedByBoth; ++n)
            gone.push_back(b);
        b += here;
    }
    const std::vector<qsizetype> mineForm = changedForms(base, gone, mine, mineAdded);
    const std::vector<qsizetype> theirForm = changedForms(base, gone, theirs, theirAdded);
    struct Found {
        qsizetype order;
        Conflict conflict;
    };
    std::vector<Found> found;
    for (size_t g = 0; g < gone.size(); ++g) {
        const qsizetype mineRow = mineForm[g] < 0 ? -1 : mineAdded[size_t(mineForm[g])];
        const qsizetype theirRow = theirForm[g] < 0 ? -1 : theirAdded[size_t(theirForm[g])];
        if (mineRow < 0 && theirRow < 0)
            continue; // deleted on both sides
        if (mineRow >= 0 && theirRow >= 0 &&
            mineHashes[size_t(mineRow)] == theirHashes[size_t(theirRow)])
            continue; // the same change on both sides
        Found f{mineRow >= 0 ? mineRow : qsizetype(mineHashes.size()) + theirRow, {}};
        if (mineRow >= 0)
            f.conflict.mine = mine.row(mineRow);
        if (theirRow >= 0)
            f.conflict.theirs = theirs.row(theirRow);
        found.push_back(std::move(f));
    }
    std::sort(found.begin(), found.end(),
              [](const Found& a, const Found& b) { return a.order < b.order; });
    for (Found& f : found)
        result.conflicts.push_back(std::move(f.conflict));
    return result;
}

bool RowMerge::holdsRows(QByteArrayView bytes) {
    if (bytes.contains('\0'))
        return false;
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = start;
        while (end < bytes.size() && bytes[end] != '\n' && bytes[end] != '\r')
            ++end;
        const QByteArrayView line = bytes.sliced(start, end - start);
        if (!line.isEmpty() && !line.contains('\t'))
            return false;
        start = end + 1;
    }
    return true;
}
