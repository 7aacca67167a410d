// The three-way merge of rows: named cases, and random tables edited on both sides at once, where
// the result must hold everything either side added, nothing either side removed, and both
// versions of a row the two sides changed differently.
#include "merge/rowbase.h"
#include "merge/rowmerge.h"
#include "table/textrows.h"

#include <algorithm>
#include <map>
#include <QRandomGenerator>
#include <QTest>
#include <set>

using Rows = QList<QStringList>;

namespace {
constexpr int kColumns = 5;

TextRows textRows(const Rows& rows) {
    TextRows text(kColumns);
    for (const QStringList& row : rows)
        text.appendRow(row);
    return text;
}

Rows rowsOf(const TextRows& text) {
    Rows rows;
    for (qsizetype r = 0; r < text.rowCount(); ++r)
        rows.append(text.row(r));
    return rows;
}

RowMerge::Result merged(const Rows& base, const Rows& mine, const Rows& theirs) {
    return RowMerge::merge(RowBase::of(textRows(base)), textRows(mine), textRows(theirs));
}

// A row from a line of short texts: "Smith|555" is the cells Smith and 555, the rest empty.
QStringList row(const QString& line) {
    QStringList cells = line.split(u'|');
    while (cells.size() < kColumns)
        cells.append(QString());
    return cells;
}

Rows rowList(const QStringList& lines) {
    Rows rows;
    for (const QString& line : lines)
        rows.append(row(line));
    return rows;
}

std::map<QStringList, int> countsOf(const Rows& rows) {
    std::map<QStringList, int> counts;
    for (const QStringList& r : rows)
        ++counts[r];
    return counts;
}

int countIn(const std::map<QStringList, int>& counts, const QStringList& r) {
    const auto found = counts.find(r);
    return found == counts.end() ? 0 : found->second;
}

// One side's copy of a random base, and what it did to which base row.
struct Side {
    struct Row {
        QStringList cells;
        int origin;   // the base row it was, or -1 for an added row
        bool touched; // changed by this side already (a changed row is not changed again)
    };
    std::vector<Row> rows;
    std::map<int, QStringList> updated; // base row -> its new form
    Rows added;
    Rows fresh; // the rows added as new ones (not changed forms)
};

QString word(QRandomGenerator& random) {
    QString text;
    for (int i = 0; i < 6; ++i)
        text += QChar(u'a' + random.bounded(26));
    return text;
}

QStringList randomRow(QRandomGenerator& random) {
    QStringList cells;
    for (int c = 0; c < kColumns; ++c)
        cells.append(random.bounded(6) == 0 ? QString() : word(random));
    return cells;
}

// Picks a row of the side that still stands for an untouched base row; -1 when there is none.
int untouchedBaseRow(const Side& side, QRandomGenerator& random) {
    std::vector<int> candidates;
    for (size_t i = 0; i < side.rows.size(); ++i) {
        if (side.rows[i].origin >= 0 && !side.rows[i].touched)
            candidates.push_back(int(i));
    }
    return candidates.empty() ? -1 : candidates[random.bounded(int(candidates.size()))];
}

void edit(Side& side, QRandomGenerator& random, int edits) {
    for (int e = 0; e < edits; ++e) {
        const int size = int(side.rows.size());
        switch (random.bounded(5)) {
        case 0: { // add
            const QStringList cells = randomRow(random);
            side.rows.insert(side.rows.begin() + random.bounded(size + 1), {cells, -1, true});
            side.added.append(cells);
            side.fresh.append(cells);
            break;
        }
        case 1: { // update one cell of a base row
            const int i = untouchedBaseRow(side, random);
            if (i < 0)
                break;
            Side::Row& r = side.rows[size_t(i)];
            r.cells[random.bounded(kColumns)] = word(random);
            r.touched = true;
            side.updated[r.origin] = r.cells;
            side.added.append(r.cells);
            break;
        }
        case 2: { // delete a base row
            const int i = untouchedBaseRow(side, random);
            if (i >= 0)
                side.rows.erase(side.rows.begin() + i);
            break;
        }
        case 3: { // move
            if (size < 2)
                break;
            const int from = random.bounded(size);
            const Side::Row moving = side.rows[size_t(from)];
            side.rows.erase(side.rows.begin() + from);
            side.rows.insert(side.rows.begin() + random.bounded(size), moving);
            break;
        }
        case 4: { // sort by a column
            const int column = random.bounded(kColumns);
            std::stable_sort(side.rows.begin(), side.rows.end(),
                             [column](const Side::Row& a, const Side::Row& b) {
                                 return a.cells[column] < b.cells[column];
                             });
            break;
        }
        }
    }
}

Rows rowsOf(const Side& side) {
    Rows rows;
    for (const Side::Row& r : side.rows)
        rows.append(r.cells);
    return rows;
}
} // namespace

class TestRowMerge : public QObject {
    Q_OBJECT
private slots:
    void namedCases_data();
    void namedCases();
    void randomEditsOnBothSides_data();
    void randomEditsOnBothSides();
    void baseCostsLessThanHalfTheFile();
    void baseOfPiecesIsTheBaseOfTheWhole();
};

void TestRowMerge::namedCases_data() {
    QTest::addColumn<QStringList>("base");
    QTest::addColumn<QStringList>("mine");
    QTest::addColumn<QStringList>("theirs");
    QTest::addColumn<QStringList>("expected");
    // Each conflict as "mine / theirs".
    QTest::addColumn<QStringList>("conflicts");

    const QStringList base{"Smith|555 1", "Adams|555 2", "Brown|555 3"};
    QTest::newRow("different rows touched")
        << base << QStringList{"Smith|555 1", "Adams|555 22", "Brown|555 3", "Jones|555 4"}
        << QStringList{"Smith|555 11", "Adams|555 2"}
        << QStringList{"Smith|555 11", "Adams|555 22", "Jones|555 4"} << QStringList{};
    QTest::newRow("the same change on both sides")
        << base << QStringList{"Smith|555 1", "Adams|555 9", "Brown|555 3"}
        << QStringList{"Smith|555 1", "Adams|555 9", "Brown|555 3"}
        << QStringList{"Smith|555 1", "Adams|555 9", "Brown|555 3"} << QStringList{};
    QTest::newRow("the same row deleted on both sides")
        << base << QStringList{"Smith|555 1", "Brown|555 3"}
        << QStringList{"Smith|555 1", "Brown|555 3"} << QStringList{"Smith|555 1", "Brown|555 3"}
        << QStringList{};
    QTest::newRow("a sort here, an edit there")
        << base << QStringList{"Adams|555 2", "Brown|555 3", "Smith|555 1"}
        << QStringList{"Smith|555 1", "Adams|555 2", "Brown|555 7"}
        << QStringList{"Adams|555 2", "Brown|555 7", "Smith|555 1"} << QStringList{};
    QTest::newRow("an edit here, a sort there")
        << base << QStringList{"Smith|555 1", "Adams|555 2", "Brown|555 7"}
        << QStringList{"Adams|555 2", "Brown|555 3", "Smith|555 1"}
        << QStringList{"Smith|555 1", "Adams|555 2", "Brown|555 7"} << QStringList{};
    QTest::newRow("the same row added on both sides")
        << base << QStringList{"Smith|555 1", "Adams|555 2", "Brown|555 3", "Jones|555 4"}
        << QStringList{"Jones|555 4", "Smith|555 1", "Adams|555 2", "Brown|555 3"}
        << QStringList{"Smith|555 1", "Adams|555 2", "Brown|555 3", "Jones|555 4"} << QStringList{};
    QTest::newRow("their rows follow the row before them, or go to the end")
        << base << QStringList{"Adams|555 2", "Smith|555 1"}
        << QStringList{"New 1",       "Smith|555 1", "New 2", "New 3",
                       "Adams|555 2", "Brown|555 3", "New 4"}
        << QStringList{"New 1", "Adams|555 2", "Smith|555 1", "New 2", "New 3", "New 4"}
        << QStringList{};
    QTest::newRow("one row changed differently on both sides")
        << base << QStringList{"Smith|555 1", "Adams|555 8", "Brown|555 3"}
        << QStringList{"Smith|555 1", "Adams|555 9", "Brown|555 3"}
        << QStringList{"Smith|555 1", "Adams|555 8", "Adams|555 9", "Brown|555 3"}
        << QStringList{"Adams|555 8 / Adams|555 9"};
    QTest::newRow("deleted here, changed there")
        << base << QStringList{"Smith|555 1", "Brown|555 3"}
        << QStringList{"Smith|555 1", "Adams|555 9", "Brown|555 3"}
        << QStringList{"Smith|555 1", "Adams|555 9", "Brown|555 3"}
        << QStringList{" / Adams|555 9"};
    QTest::newRow("a copy of unknown base")
        << QStringList{} << QStringList{"Smith|555 1", "Adams|555 2"}
        << QStringList{"Adams|555 2", "Smith|555 0", "Smith|555 1"}
        << QStringList{"Smith|555 1", "Adams|555 2", "Smith|555 0"} << QStringList{};
    QTest::newRow("a row twice in the base, once removed on each side")
        << QStringList{"A", "A", "B"} << QStringList{"A", "B"} << QStringList{"B", "A"}
        << QStringList{"A", "B"} << QStringList{};
}

void TestRowMerge::namedCases() {
    QFETCH(QStringList, base);
    QFETCH(QStringList, mine);
    QFETCH(QStringList, theirs);
    QFETCH(QStringList, expected);
    QFETCH(QStringList, conflicts);

    const RowMerge::Result result = merged(rowList(base), rowList(mine), rowList(theirs));
    QCOMPARE(rowsOf(result.rows), rowList(expected));
    QStringList found;
    const auto line = [](const QStringList& cells) {
        QStringList shown = cells;
        while (!shown.isEmpty() && shown.last().isEmpty())
            shown.removeLast();
        return shown.join(u'|');
    };
    for (const RowMerge::Conflict& c : result.conflicts)
        found.append(line(c.mine) + QStringLiteral(" / ") + line(c.theirs));
    QCOMPARE(found, conflicts);
    QCOMPARE(result.changedMine, rowList(expected) != rowList(mine));
    QCOMPARE(result.changedTheirs, rowList(expected) != rowList(theirs));
}

void TestRowMerge::randomEditsOnBothSides_data() {
    QTest::addColumn<quint32>("seed");
    for (quint32 seed = 1; seed <= 300; ++seed)
        QTest::newRow(qPrintable(QString::number(seed))) << seed;
}

void TestRowMerge::randomEditsOnBothSides() {
    QFETCH(quint32, seed);
    QRandomGenerator random(seed);
    Rows base;
    const int baseSize = random.bounded(201);
    for (int i = 0; i < baseSize; ++i)
        base.append(randomRow(random));
    Side mine, theirs;
    for (int i = 0; i < baseSize; ++i) {
        mine.rows.push_back({base[i], i, false});
        theirs.rows.push_back({base[i], i, false});
    }
    edit(mine, random, random.bounded(30));
    edit(theirs, random, random.bounded(30));
    // Now and then both sides make the same change too.
    if (!mine.fresh.isEmpty() && random.bounded(2) == 0) {
        const QStringList same = mine.fresh[random.bounded(int(mine.fresh.size()))];
        theirs.rows.insert(theirs.rows.begin() + random.bounded(int(theirs.rows.size()) + 1),
                           {same, -1, true});
        theirs.added.append(same);
    }

    const Rows mineRows = rowsOf(mine);
    const Rows theirRows = rowsOf(theirs);
    const RowMerge::Result result = merged(base, mineRows, theirRows);
    const Rows out = rowsOf(result.rows);
    const auto baseCounts = countsOf(base);
    const auto mineCounts = countsOf(mineRows);
    const auto theirCounts = countsOf(theirRows);
    const auto outCounts = countsOf(out);

    // Every row either side added is there, as often as the side that added more holds it.
    for (const QStringList& added : mine.added + theirs.added) {
        QVERIFY2(countIn(outCounts, added) >= 1, qPrintable(added.join(u'|')));
        const int b = countIn(baseCounts, added);
        if (countIn(mineCounts, added) >= b && countIn(theirCounts, added) >= b) {
            QVERIFY(countIn(outCounts, added) >= countIn(mineCounts, added));
            QVERIFY(countIn(outCounts, added) >= countIn(theirCounts, added));
        }
    }
    // No base row that a side removed (deleted, or changed into another) and the other side did
    // not add again is there as often as before.
    for (const auto& [cells, b] : baseCounts) {
        const int m = countIn(mineCounts, cells);
        const int t = countIn(theirCounts, cells);
        if ((m < b && t <= b) || (t < b && m <= b))
            QVERIFY2(countIn(outCounts, cells) <= std::min(m, t), qPrintable(cells.join(u'|')));
    }
    // A base row changed differently on both sides: both versions are there, and named.
    for (const auto& [origin, mineForm] : mine.updated) {
        const auto there = theirs.updated.find(origin);
        if (there == theirs.updated.end() || there->second == mineForm)
            continue;
        QVERIFY(countIn(outCounts, mineForm) >= 1);
        QVERIFY(countIn(outCounts, there->second) >= 1);
        const bool named = std::any_of(result.conflicts.begin(), result.conflicts.end(),
                                       [&, &mineForm = mineForm](const RowMerge::Conflict& c) {
                                           return c.mine == mineForm && c.theirs == there->second;
                                       });
        QVERIFY2(named, qPrintable(mineForm.join(u'|')));
    }
    // The rows of mine that stay keep mine's order.
    qsizetype at = 0;
    for (const QStringList& cells : out) {
        const auto found = std::find(mineRows.begin() + at, mineRows.end(), cells);
        if (found != mineRows.end() && countIn(mineCounts, cells) == 1)
            at = found - mineRows.begin();
        else if (countIn(mineCounts, cells) == 1)
            QFAIL(qPrintable(QStringLiteral("out of mine's order: ") + cells.join(u'|')));
    }
    // The same on every run.
    const RowMerge::Result again = merged(base, mineRows, theirRows);
    QCOMPARE(rowsOf(again.rows), out);
    QCOMPARE(again.conflicts.size(), result.conflicts.size());
    for (size_t i = 0; i < again.conflicts.size(); ++i) {
        QCOMPARE(again.conflicts[i].mine, result.conflicts[i].mine);
        QCOMPARE(again.conflicts[i].theirs, result.conflicts[i].theirs);
    }
}

void TestRowMerge::baseCostsLessThanHalfTheFile() {
    // Rows as short as a topic's rows usually get: a name, a telephone number, a street, a city.
    TextRows rows(kColumns);
    QByteArray file;
    for (int i = 0; i < 20000; ++i)
        file += QStringLiteral("Name %1\t555 %2\tStreet %3\tCity\t\t\n")
                    .arg(i)
                    .arg(i % 9973)
                    .arg(i % 97)
                    .toUtf8();
    rows.loadFileBytes(file);
    const RowBase base = RowBase::of(rows);
    QCOMPARE(base.rowCount(), rows.rowCount());
    QVERIFY2(
        base.memoryUsed() <= file.size() / 2,
        qPrintable(
            QStringLiteral("%1 bytes for a file of %2").arg(base.memoryUsed()).arg(file.size())));
}

// A file's base is made piece by piece as it is read: it must be the base of all its rows, every
// row's cells beside its own hash, or a merge would pair the wrong rows.
void TestRowMerge::baseOfPiecesIsTheBaseOfTheWhole() {
    QRandomGenerator random(7);
    QByteArray file;
    for (int i = 0; i < 3000; ++i) {
        // Repeated rows and cells, so that equal hashes lie together; one row many times over.
        if (i % 20 == 0) {
            file += "Same\t1\t\tS\t\t\n";
            continue;
        }
        file += QStringLiteral("N%1\t%2\t\tS%3\t\t\n")
                    .arg(random.bounded(500))
                    .arg(random.bounded(7))
                    .arg(i % 11)
                    .toUtf8();
    }
    TextRows whole(kColumns);
    whole.loadFileBytes(file);
    // Each row's hash with its cells' hashes, as the rows give them.
    std::multiset<std::pair<quint64, QList<quint16>>> expected;
    for (qsizetype r = 0; r < whole.rowCount(); ++r) {
        QList<quint16> cells(kColumns);
        RowBase::cellHashes(whole, r, cells.data());
        expected.insert({RowBase::rowHash(whole, r), cells});
    }

    for (const bool inPieces : {false, true}) {
        RowBase::Builder builder;
        for (qsizetype at = 0; at < file.size();) {
            qsizetype end = inPieces ? qMin(file.size(), at + 1 + qsizetype(random.bounded(4000)))
                                     : file.size();
            end = file.indexOf('\n', end - 1) + 1;
            TextRows piece(kColumns);
            piece.loadFilePiece(file.mid(at, end - at));
            builder.add(piece);
            at = end;
        }
        const RowBase base = inPieces ? builder.finish() : RowBase::of(whole);
        QCOMPARE(base.rowCount(), whole.rowCount());
        QCOMPARE(base.columnCount(), kColumns);
        std::multiset<std::pair<quint64, QList<quint16>>> made;
        for (qsizetype r = 0; r < base.rowCount(); ++r) {
            QVERIFY(r == 0 || base.hash(r - 1) <= base.hash(r));
            made.insert(
                {base.hash(r), QList<quint16>(base.cellHashes(r), base.cellHashes(r) + kColumns)});
        }
        // The same rows, each with its own cells beside its hash.
        QVERIFY(made == expected);
    }
}

QTEST_GUILESS_MAIN(TestRowMerge)
#include "tst_rowmerge.moc"
