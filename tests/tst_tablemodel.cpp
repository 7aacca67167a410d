/*
 * Checks TableModel with Qt Test: loading tab-separated bytes, editing, sorting, moving rows, drag
 * and drop, headers and flags, cutting long cells for display, removing rows by their place among
 * all rows, and a find that keeps changed rows shown. The helpers in the anonymous namespace read
 * the rows shown (names), all stored rows (allNames) and the mapping between the two
 * (shownRowsInOrder), and render the find bar's count (countText). Most tests build a Fixture,
 * whose fatal QAbstractItemModelTester stops the test as soon as a signal or index breaks the
 * model contract. Each slot ending in _data fills a table that its same-named test reads with
 * QFETCH, once per row. A search runs in slices from the event loop, so tests that start one wait
 * with WAIT_FOR_SEARCH before reading rows.
 */
#include "table/tablemodel.h"
#include "widgets/findbar.h"

#include <memory>
#include <QAbstractItemModelTester>
#include <QLabel>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>

namespace {

// The first cell of every row, in model order.
QStringList names(const TableModel& model) {
    // Reads through the model's own index and data, so it sees only the rows shown, in the order
    // they are shown.
    QStringList result;
    for (int r = 0; r < model.rowCount(); ++r)
        result.append(model.index(r, 0).data().toString());
    return result;
}

// A model of five rows "a".."e" under a fatal model tester.
struct Fixture {
    // The argument is the column count: the model reports five columns and pads shorter rows with
    // empty cells, as editsKeepModelConsistent checks.
    TableModel model{5};
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::Fatal};
    // Each line is a row with its cells separated by tabs, so row 1 reads "b" and then "2".
    Fixture() { model.loadFileBytes("a\t1\t\nb\t2\t\nc\t3\t\nd\t4\t\ne\t5\t\n"); }
};

// What the find bar says of the model's rows, in a locale that groups thousands with commas.
QString countText(const TableModel& model) {
    // A default-constructed QLocale is the current default, so it is saved here and restored below
    // to keep this locale from leaking into later tests.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    FindBar bar;
    // The three counts are rows shown, rows in the table and kept rows; one kept row under a find
    // gives a text such as "4 of 6 rows, 1 new".
    bar.setCounts(model.rowCount(), model.totalRowCount(), model.keptRowCount());
    QLocale::setDefault(before);
    return bar.count()->text();
}

// The first cells of all rows, shown or not, in their order.
QStringList allNames(const TableModel& model) {
    QStringList result;
    // rows() is the stored table: it ignores any find and counts rows as qsizetype.
    for (qsizetype row = 0; row < model.rows().rowCount(); ++row)
        result.append(model.rows().cell(row, 0));
    return result;
}

// The rows shown are rows of the table, each once, in the table's order.
bool shownRowsInOrder(const TableModel& model) {
    for (int row = 0; row < model.rowCount(); ++row) {
        // The first test makes sourceRow and shownRow round-trip; the second needs source rows to
        // rise strictly, which rules out duplicates and out-of-order rows.
        if (model.shownRow(model.sourceRow(row)) != row ||
            (row > 0 && model.sourceRow(row - 1) >= model.sourceRow(row)))
            return false;
    }
    return true;
}

// Waits until the model's search, which runs in slices from the event loop, is done.
#define WAIT_FOR_SEARCH(model) QTRY_VERIFY_WITH_TIMEOUT(!(model).isSearching(), 20000)

} // namespace

// Each private slot runs as one test, in declaration order.
class TstTableModel : public QObject {
    Q_OBJECT
private slots:
    void editsKeepModelConsistent();
    void sortsAndKeepsPersistentIndexes();
    void moveRows_data();
    void moveRows();
    void persistentIndexFollowsMove();
    void dropMovesRowItself_data();
    void dropMovesRowItself();
    void dropsOnlyWhenRowsMovable();
    void headersAndFlags();
    void hugeCellShowsOnlyItsBeginning();
    void removeSourceRows_data();
    void removeSourceRows();
    void changedRowsStayShownUnderAFind_data();
    void changedRowsStayShownUnderAFind();
    void keptRowsOutlastARunningSearch_data();
    void keptRowsOutlastARunningSearch();
};

void TstTableModel::editsKeepModelConsistent() {
    Fixture f;
    TableModel& model = f.model;
    QCOMPARE(model.rowCount(), 5);
    QCOMPARE(model.columnCount(), 5);
    QCOMPARE(model.index(1, 1).data().toString(), "2");
    // Column 4 was never given a value, yet reads as an empty string rather than an invalid
    // variant.
    QCOMPARE(model.index(1, 4).data().toString(), "");
    QVERIFY(!model.index(1, 1).data(Qt::DecorationRole).isValid());

    model.appendRow({"f", "6"});
    QCOMPARE(names(model), (QStringList{"a", "b", "c", "d", "e", "f"}));

    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    // Three values in five columns: the row is still reported as one change spanning columns 0 to
    // 4, and the two missing cells read back as empty.
    model.setRow(2, {"C", "33", "x"});
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed[0][0].toModelIndex(), model.index(2, 0));
    QCOMPARE(changed[0][1].toModelIndex(), model.index(2, 4));
    QCOMPARE(model.row(2), (QStringList{"C", "33", "x", "", ""}));

    // After this the rows are b, C, d, e, f; removing rows 3 and 4 leaves three rows, so a range
    // of two from row 2 runs past the end and is refused, as is any valid parent, since the table
    // has no child rows.
    model.removeRow(0);
    QVERIFY(model.removeRows(3, 2));
    QVERIFY(!model.removeRows(2, 2));
    QVERIFY(!model.removeRows(0, 1, model.index(0, 0)));
    QCOMPARE(names(model), (QStringList{"b", "C", "d"}));

    // Compared as text, "4" would come before "33"; by value the order is 33, 4, 2, i.e. C, d, b.
    model.sort(1, Qt::DescendingOrder); // 33, 4, 2: numbers by value
    QCOMPARE(names(model), (QStringList{"C", "d", "b"}));

    // Sorting a single row after a clear must neither fail nor change the row.
    model.clear();
    QCOMPARE(model.rowCount(), 0);
    model.appendRow({"only"});
    model.sort(0);
    QCOMPARE(names(model), QStringList{"only"});
}

void TstTableModel::sortsAndKeepsPersistentIndexes() {
    TableModel model(2);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // Two columns; rows pear, Apple, banana, apple, with 1 to 4 in column 1.
    model.loadFileBytes("pear\t1\t\nApple\t2\t\nbanana\t3\t\napple\t4\t\n");
    const QPersistentModelIndex pear = model.index(0, 1);
    const QPersistentModelIndex lowerApple = model.index(3, 0);

    QSignalSpy about(&model, &QAbstractItemModel::layoutAboutToBeChanged);
    QSignalSpy changed(&model, &QAbstractItemModel::layoutChanged);
    model.sort(0, Qt::AscendingOrder);
    QCOMPARE(names(model), (QStringList{"Apple", "apple", "banana", "pear"}));
    QCOMPARE(about.count(), 1);
    QCOMPARE(changed.count(), 1);
    // The second argument of layoutChanged is the hint; a sort must report it as vertical.
    QCOMPARE(changed[0][1].value<QAbstractItemModel::LayoutChangeHint>(),
             QAbstractItemModel::VerticalSortHint);
    // pear started at row 0, column 1, and moves to row 3 in its column with its value still "1":
    // persistent indexes follow the rows through the layout change.
    QCOMPARE(pear.row(), 3);
    QCOMPARE(pear.column(), 1);
    QCOMPARE(pear.data().toString(), "1");
    QCOMPARE(lowerApple.row(), 1);

    model.sort(0, Qt::DescendingOrder);
    // Apple stays ahead of apple in both directions, so the test expects case to be ignored and
    // equal keys to keep their order.
    QCOMPARE(names(model), (QStringList{"pear", "banana", "Apple", "apple"}));
    QCOMPARE(pear.row(), 0);
    QCOMPARE(lowerApple.row(), 3);

    // Column 1 holds 1 to 4 in load order, so an ascending sort there restores the order in which
    // the rows were loaded.
    model.sort(1, Qt::AscendingOrder);
    QCOMPARE(names(model), (QStringList{"pear", "Apple", "banana", "apple"}));
    QCOMPARE(lowerApple.data().toString(), "apple");
}

void TstTableModel::moveRows_data() {
    QTest::addColumn<int>("source");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("destination");
    QTest::addColumn<bool>("moved");
    QTest::addColumn<QStringList>("expected");

    const QStringList unchanged{"a", "b", "c", "d", "e"};
    // The destination counts rows before the move and names the row the block lands in front of:
    // moving a (row 0) to 3 puts it before d. Moves that change nothing, blocks that run past the
    // end, and empty counts return false.
    QTest::newRow("down") << 0 << 1 << 3 << true << QStringList{"b", "c", "a", "d", "e"};
    QTest::newRow("down to the end") << 1 << 1 << 5 << true << QStringList{"a", "c", "d", "e", "b"};
    QTest::newRow("up") << 3 << 1 << 0 << true << QStringList{"d", "a", "b", "c", "e"};
    QTest::newRow("two rows down") << 0 << 2 << 4 << true << QStringList{"c", "d", "a", "b", "e"};
    QTest::newRow("two rows up") << 3 << 2 << 1 << true << QStringList{"a", "d", "e", "b", "c"};
    QTest::newRow("onto itself") << 2 << 1 << 2 << false << unchanged;
    QTest::newRow("right after itself") << 2 << 1 << 3 << false << unchanged;
    QTest::newRow("into its own block") << 1 << 3 << 3 << false << unchanged;
    QTest::newRow("past the end") << 0 << 1 << 6 << false << unchanged;
    QTest::newRow("source out of range") << 4 << 2 << 0 << false << unchanged;
    QTest::newRow("no rows") << 1 << 0 << 4 << false << unchanged;
}

void TstTableModel::moveRows() {
    QFETCH(int, source);
    QFETCH(int, count);
    QFETCH(int, destination);
    QFETCH(bool, moved);
    QFETCH(QStringList, expected);

    Fixture f;
    QSignalSpy spy(&f.model, &QAbstractItemModel::rowsMoved);
    // Empty parents: the table has no child rows.
    QCOMPARE(f.model.moveRows({}, source, count, {}, destination), moved);
    QCOMPARE(spy.count(), moved ? 1 : 0);
    QCOMPARE(names(f.model), expected);
    // The stored table still has five lines, so a move neither drops nor duplicates a row.
    QCOMPARE(f.model.rows().toFileBytes().count('\n'), 5);
}

void TstTableModel::persistentIndexFollowsMove() {
    Fixture f;
    // Row 2, column 1 holds "3", the second cell of row c.
    const QPersistentModelIndex c = f.model.index(2, 1);
    QVERIFY(f.model.moveRows({}, 2, 1, {}, 0));
    QCOMPARE(c.row(), 0);
    // Destination 5 is the row count, which moves row 0 to the end, row 4.
    QVERIFY(f.model.moveRows({}, 0, 1, {}, 5));
    QCOMPARE(c.row(), 4);
    QCOMPARE(c.data().toString(), "3");
    // Removing a row above it moves the index up by one.
    f.model.removeRow(1);
    QCOMPARE(c.row(), 3);
}

void TstTableModel::dropMovesRowItself_data() {
    QTest::addColumn<int>("dragged");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("onRow"); // -1: dropped between rows, not on one
    QTest::addColumn<QStringList>("expected");

    // A row dropped on another row lands in front of it, like moveRows with that row as the
    // destination: a onto d gives b, c, a, d, e.
    QTest::newRow("on a later row") << 0 << -1 << 3 << QStringList{"b", "c", "a", "d", "e"};
    QTest::newRow("on an earlier row") << 4 << -1 << 1 << QStringList{"a", "e", "b", "c", "d"};
    QTest::newRow("between rows") << 3 << 1 << -1 << QStringList{"a", "d", "b", "c", "e"};
    // No row and no parent: the drop goes to the end.
    QTest::newRow("below the last row") << 1 << -1 << -1 << QStringList{"a", "c", "d", "e", "b"};
    QTest::newRow("after the last row") << 0 << 5 << -1 << QStringList{"b", "c", "d", "e", "a"};
    QTest::newRow("on itself") << 2 << -1 << 2 << QStringList{"a", "b", "c", "d", "e"};
}

void TstTableModel::dropMovesRowItself() {
    QFETCH(int, dragged);
    QFETCH(int, row);
    QFETCH(int, onRow);
    QFETCH(QStringList, expected);

    Fixture f;
    f.model.setRowsMovable(true);
    // A whole row is dragged: one index per column.
    QModelIndexList indexes;
    for (int c = 0; c < f.model.columnCount(); ++c)
        indexes.append(f.model.index(dragged, c));
    // mimeData hands ownership of the new object to the caller, so unique_ptr deletes it.
    const std::unique_ptr<QMimeData> data(f.model.mimeData(indexes));
    QVERIFY(data);
    QCOMPARE(data->formats(), f.model.mimeTypes());

    // A drop on a row arrives as that row's cell in parent with row -1; a drop between rows
    // arrives as an invalid parent with the row set.
    const QModelIndex parent = onRow >= 0 ? f.model.index(onRow, 2) : QModelIndex();
    QVERIFY(f.model.canDropMimeData(data.get(), Qt::MoveAction, row, -1, parent));
    // False: the view must not remove the source row after the drop.
    QVERIFY(!f.model.dropMimeData(data.get(), Qt::MoveAction, row, -1, parent));
    QCOMPARE(names(f.model), expected);
    // The row count stays at five: the drop moved the dragged row and added no copy.
    QCOMPARE(f.model.rowCount(), 5);
}

void TstTableModel::dropsOnlyWhenRowsMovable() {
    Fixture f;
    const std::unique_ptr<QMimeData> data(f.model.mimeData({f.model.index(0, 0)}));
    // Until rows are made movable, even the model's own data is refused and the rows stay as they
    // were.
    QVERIFY(!f.model.canDropMimeData(data.get(), Qt::MoveAction, -1, -1, {}));
    QVERIFY(!f.model.dropMimeData(data.get(), Qt::MoveAction, -1, -1, {}));
    QCOMPARE(names(f.model).first(), "a");

    f.model.setRowsMovable(true);
    // Only moves are accepted: the same data with a copy action is refused.
    QVERIFY(!f.model.canDropMimeData(data.get(), Qt::CopyAction, -1, -1, {}));
    QMimeData text;
    text.setText("0");
    // Plain text lacks the model's own format.
    QVERIFY(!f.model.canDropMimeData(&text, Qt::MoveAction, -1, -1, {}));
    QMimeData stale;
    // The model's own format with a payload it refuses to accept.
    stale.setData(f.model.mimeTypes().first(), "7");
    QVERIFY(!f.model.canDropMimeData(&stale, Qt::MoveAction, -1, -1, {}));
    QVERIFY(!f.model.dropMimeData(&stale, Qt::MoveAction, -1, -1, {}));
    QCOMPARE(names(f.model), (QStringList{"a", "b", "c", "d", "e"}));
    QCOMPARE(f.model.supportedDropActions(), Qt::MoveAction);
}

void TstTableModel::headersAndFlags() {
    TableModel model(6);
    model.appendRow({"x"});
    for (int c = 0; c < 6; ++c)
        QCOMPARE(model.headerData(c, Qt::Horizontal).toString(), "Sort");
    QVERIFY(!model.headerData(0, Qt::Vertical).isValid());
    QVERIFY(!model.headerData(6, Qt::Horizontal).isValid());

    const QModelIndex item = model.index(0, 3);
    QVERIFY(model.flags(item).testFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled));
    QVERIFY(!(model.flags(item) &
              (Qt::ItemIsEditable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled)));
    // The invalid index stands for the area between and below rows; it accepts drops only once
    // rows are movable.
    QVERIFY(!(model.flags({}) & Qt::ItemIsDropEnabled));

    model.setRowsMovable(true);
    QVERIFY(model.flags(item).testFlags(Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled));
    QVERIFY(model.flags({}).testFlag(Qt::ItemIsDropEnabled));
}

void TstTableModel::hugeCellShowsOnlyItsBeginning() {
    // Shown, a cell of megabytes is cut at a character boundary; stored, it stays whole.
    TableModel model(5);
    // 4,095 one-byte characters, then 10,000 "é", each two bytes in UTF-8, so a 4,096-byte cut
    // lands in the middle of the first "é".
    const QString huge = QString(4095, QLatin1Char('a')) + QString(10000, QChar(0x00E9));
    model.appendRow({huge, "short"});
    const QString shown = model.data(model.index(0, 0)).toString();
    QCOMPARE(shown, huge.left(4095)); // the 4,096th byte is inside an "é"
    // cell() returns the stored text, which keeps all 14,095 characters.
    QCOMPARE(model.cell(0, 0), huge);
    QCOMPARE(model.data(model.index(0, 1)).toString(), QStringLiteral("short"));
}

void TstTableModel::removeSourceRows_data() {
    QTest::addColumn<QString>("findText");
    QTest::addColumn<int>("first"); // in all rows
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("all");
    const QStringList noFind{"xa", "xe"};
    // Without a find every row is shown; removing rows 1 to 3 (yb, xc, yd) leaves xa and xe.
    QTest::newRow("every row shown") << QString() << 1 << 3 << noFind << noFind;
    QTest::newRow("a find: shown and hidden rows go")
        << "x" << 1 << 3 << QStringList{"xa", "xe"} << QStringList{"xa", "xe"};
    // Row 1 is yb, which the find for "x" hides, so the rows shown stay the same.
    QTest::newRow("a find: only a hidden row goes")
        << "x" << 1 << 1 << QStringList{"xa", "xc", "xe"} << QStringList{"xa", "xc", "yd", "xe"};
    QTest::newRow("a find: the last rows go, a count past the end")
        << "x" << 3 << 10 << QStringList{"xa", "xc"} << QStringList{"xa", "yb", "xc"};
}

// Rows taken away by their place among all rows, not among the rows a find shows; the rows
// shown after them are still the same rows.
void TstTableModel::removeSourceRows() {
    QFETCH(QString, findText);
    QFETCH(int, first);
    QFETCH(int, count);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, all);
    Fixture f;
    TableModel& model = f.model;
    // Replaces the fixture's rows: the find for "x" shows xa, xc and xe, hiding yb and yd.
    model.loadFileBytes("xa\t\nyb\t\nxc\t\nyd\t\nxe\t\n");
    model.setFindText(findText);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    model.removeSourceRows(first, count);
    // The bound allows no signal at all when only hidden rows go.
    QVERIFY(removed.count() <= 1); // one change, however many rows
    QCOMPARE(names(model), shown);
    QStringList allNames;
    for (qsizetype row = 0; row < model.rows().rowCount(); ++row)
        allNames.append(model.rows().cell(row, 0));
    QCOMPARE(allNames, all);
    // Rows shown after the removal must still map to their new source rows.
    for (int row = 0; row < model.rowCount(); ++row)
        QCOMPARE(model.shownRow(model.sourceRow(row)), row);
}

void TstTableModel::changedRowsStayShownUnderAFind_data() {
    // Steps on a table of "xa", "yb", "xc", "yd", "xe" found for "x": "append NAME",
    // "insert AT NAME" (at an index of all rows, as Undo puts a row back), "import NAME...",
    // "update ROW NAME", "remove ROW" (rows shown), "removeAll FIRST COUNT" (all rows, as Undo
    // takes an import away), "sort asc|desc", "find [TEXT]".
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QString>("count");
    QTest::newRow("nothing changed")
        << QStringList{} << QStringList{"xa", "xc", "xe"} << "3 of 5 rows";
    QTest::newRow("added without the text")
        << QStringList{"append zz"} << QStringList{"xa", "xc", "xe", "zz"} << "4 of 6 rows, 1 new";
    QTest::newRow("added with the text")
        << QStringList{"append xz"} << QStringList{"xa", "xc", "xe", "xz"} << "4 of 6 rows";
    QTest::newRow("put back among hidden rows")
        << QStringList{"insert 1 zz"} << QStringList{"xa", "zz", "xc", "xe"}
        << "4 of 6 rows, 1 new";
    // x1 holds the text, so only z2 and z3 count as new, though all three are shown.
    QTest::newRow("imported") << QStringList{"import x1 z2 z3"}
                              << QStringList{"xa", "xc", "xe", "x1", "z2", "z3"}
                              << "6 of 8 rows, 2 new";
    QTest::newRow("changed so that it lacks the text")
        << QStringList{"update 1 zc"} << QStringList{"xa", "zc", "xe"} << "3 of 5 rows, 1 new";
    QTest::newRow("changed, then given the text again")
        << QStringList{"update 1 zc", "update 1 xc2"} << QStringList{"xa", "xc2", "xe"}
        << "3 of 5 rows";
    // Both new rows stay shown through the sort and take their place in its order: zb, za, xe, xc,
    // xa.
    QTest::newRow("sorted") << QStringList{"append zb", "import za", "sort desc"}
                            << QStringList{"zb", "za", "xe", "xc", "xa"} << "5 of 7 rows, 2 new";
    QTest::newRow("sorted, then one given the text")
        << QStringList{"append zb", "import za", "sort asc", "update 3 xz"}
        << QStringList{"xa", "xc", "xe", "xz", "zb"} << "5 of 7 rows, 1 new";
    QTest::newRow("a hidden row before it goes")
        << QStringList{"append zz", "removeAll 1 1"} << QStringList{"xa", "xc", "xe", "zz"}
        << "4 of 5 rows, 1 new";
    QTest::newRow("a row shown before it is deleted")
        << QStringList{"update 2 ze", "append zz", "remove 0"} << QStringList{"xc", "ze", "zz"}
        << "3 of 5 rows, 2 new";
    // z0 goes in at the start of all rows and zz is shown row 4, so removing it leaves z0 as the
    // only new row.
    QTest::newRow("it is deleted") << QStringList{"append zz", "insert 0 z0", "remove 4"}
                                   << QStringList{"z0", "xa", "xc", "xe"} << "4 of 6 rows, 1 new";
    QTest::newRow("an import taken back")
        << QStringList{"append zz", "import z1 x2", "removeAll 6 2"}
        << QStringList{"xa", "xc", "xe", "zz"} << "4 of 6 rows, 1 new";
    QTest::newRow("the text changes")
        << QStringList{"append zz", "update 0 za", "find xe"} << QStringList{"xe"} << "1 of 6 rows";
    QTest::newRow("the find ends and starts again")
        << QStringList{"append zz", "find", "find x"} << QStringList{"xa", "xc", "xe"}
        << "3 of 6 rows";
}

// Rows the user adds, imports or changes during a find show, whether they hold the text or not,
// through every later change of the rows, until the text changes.
void TstTableModel::changedRowsStayShownUnderAFind() {
    QFETCH(QStringList, steps);
    QFETCH(QStringList, shown);
    QFETCH(QString, count);
    Fixture f;
    TableModel& model = f.model;
    model.loadFileBytes("xa\t\nyb\t\nxc\t\nyd\t\nxe\t\n");
    model.setFindText("x");
    for (const QString& step : std::as_const(steps)) {
        QStringList words = step.split(' ');
        const QString op = words.takeFirst();
        // Steps without a leading number ("append", "import", "sort", "find") read 0 here and
        // ignore it; value(0) yields an empty string when no word follows.
        const int number = words.value(0).toInt();
        if (op == u"append") {
            model.appendRow({words[0]});
        } else if (op == u"insert") {
            // insert counts among all rows, not shown rows, as Undo does when it puts a row back.
            model.insertRow(number, {words[1]});
        } else if (op == u"import") {
            // An import brings five-column rows, the same width as the model.
            TextRows rows(5);
            for (const QString& name : std::as_const(words))
                rows.appendRow({name});
            model.appendRows(rows);
        } else if (op == u"update") {
            model.setRow(number, {words[1]});
        } else if (op == u"remove") {
            model.removeRow(number);
        } else if (op == u"removeAll") {
            // Counts among all rows, as Undo does when it takes an import away.
            model.removeSourceRows(number, words[1].toInt());
        } else if (op == u"sort") {
            model.sort(0, words[0] == u"asc" ? Qt::AscendingOrder : Qt::DescendingOrder);
        } else {
            QCOMPARE(op, u"find");
            model.setFindText(words.value(0));
        }
        // Checked after every step, with the step as the failure message.
        QVERIFY2(shownRowsInOrder(model), qPrintable(step));
    }
    QCOMPARE(names(model), shown);
    QCOMPARE(countText(model), count);

    // Another text: only the rows that hold it, whatever was added or changed before.
    model.setFindText("X");
    QStringList found;
    for (const QString& name : allNames(model)) {
        if (name.startsWith('x'))
            found.append(name);
    }
    QCOMPARE(names(model), found);
    QCOMPARE(model.keptRowCount(), 0);
    // The total counts all rows, hidden ones too.
    QCOMPARE(countText(model),
             QStringLiteral("%1 of %2 rows").arg(found.size()).arg(model.totalRowCount()));
}

void TstTableModel::keptRowsOutlastARunningSearch_data() {
    QTest::addColumn<QString>("lastFind"); // what was found before; empty: no find yet
    QTest::addColumn<QString>("find");
    QTest::newRow("the first find") << QString() << QStringLiteral("x1");
    QTest::newRow("a narrower text") << QStringLiteral("x") << QStringLiteral("x1");
    QTest::newRow("a wider text") << QStringLiteral("x12") << QStringLiteral("x1");
}

// A search of a big table runs in slices, and the rows found replace the rows shown when it is
// done: the rows added or changed while it ran show among them.
void TstTableModel::keptRowsOutlastARunningSearch() {
    QFETCH(QString, lastFind);
    QFETCH(QString, find);
    TableModel model(2);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    constexpr int kRows = 6000; // three batches of a search
    QByteArray file;
    for (int i = 0; i < kRows; ++i)
        file += (i % 2 ? "y" : "x") + QByteArray::number(i) + "\t\n";
    model.loadFileBytes(file);
    // An empty text means no find, as in the first data row.
    model.setFindText(lastFind);
    WAIT_FOR_SEARCH(model);

    // A slice of zero milliseconds keeps the new search from finishing inside setFindText, which
    // the next check requires.
    model.setSearchSliceMs(0);
    model.setFindText(find);
    QVERIFY(model.isSearching());
    model.appendRow({"zz"});
    // Source row 12 is x12, and each data row's last text shows it, so it has a shown row; cell
    // and setRow take shown rows.
    const int x12 = model.shownRow(12); // shown under each last text
    QCOMPARE(model.cell(x12, 0), u"x12");
    // "changed" lacks the text, so it stays shown only as a kept row.
    model.setRow(x12, {"changed"});
    // "x1 new" holds the text and is found in its own right, so it does not count as kept.
    model.appendRow({"x1 new"});
    QVERIFY(model.isSearching());
    WAIT_FOR_SEARCH(model);

    QStringList expected;
    for (const QString& name : allNames(model)) {
        // The rows expected are those holding the text, plus the two kept rows, in the order of
        // all rows.
        if (name.startsWith(find) || name == u"zz" || name == u"changed")
            expected.append(name);
    }
    QCOMPARE(names(model), expected);
    // The kept rows are zz and "changed".
    QCOMPARE(model.keptRowCount(), 2);
    QVERIFY(shownRowsInOrder(model));
}

QTEST_MAIN(TstTableModel)
#include "tst_tablemodel.moc"
