// Finding text in rows with letters compared as the sort order compares them first (no letter
// case, no accents, ß as ss), and the table model while a find shows only some of its rows.
#include "table/findtext.h"
#include "table/rowsearch.h"
#include "table/sortkeymaker.h"
#include "table/tablemodel.h"
#include "table/textrows.h"

#include <QAbstractItemModelTester>
#include <QEventLoop>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {
// Whether two texts tie at the sort order's first level: what finding must treat as the same.
bool sameFirstLevel(SortKeyMaker& maker, const QString& a, const QString& b) {
    const QByteArray first = maker.firstLevelOf(a.toUtf8()).toByteArray();
    return first == maker.firstLevelOf(b.toUtf8());
}

QStringList names(const TableModel& model) {
    QStringList result;
    for (int r = 0; r < model.rowCount(); ++r)
        result.append(model.index(r, 0).data().toString());
    return result;
}

// Waits until the model's search, which runs in slices from the event loop, is done.
#define WAIT_FOR_SEARCH(model) QTRY_VERIFY_WITH_TIMEOUT(!(model).isSearching(), 20000)
} // namespace

class TstFindText : public QObject {
    Q_OBJECT
private slots:
    // Whole texts fold alike exactly when they tie at the sort order's first level: checked
    // against their letter case changed and their characters taken apart or put together.
    void foldsLikeTheSortOnWholeStrings_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("ASCII, longer than a word of eight") << "Hello WORLD, Main Street 12";
        QTest::newRow("accents at every offset") << "aé bé cdé defé éfghijé ÀÉÎÕÜ Ýÿ";
        QTest::newRow("German and Scandinavian") << "Straße Jürgen Øvergaard Ångström Ærin";
        QTest::newRow("Polish and Czech") << "Łódź Wiśniewski Dvořák Šimková Żukauskas";
        QTest::newRow("Greek with tonos") << "Αθήνα ΘΕΣΣΑΛΟΝΊΚΗ άέήίόύώ";
        QTest::newRow("Turkish dotted I") << "İstanbul ıi";
        QTest::newRow("ligatures and full width") << "ﬁnance ﬀ ＡＢＣ ½ ①";
        QTest::newRow("combining marks typed apart")
            << QString::fromUtf8("e\u0301te\u0300 n\u0303");
        QTest::newRow("outside the basic plane") << QString::fromUtf8("𝐀𝐁 😀 𝔘𝔫𝔦");
        QTest::newRow("Hangul and Japanese") << "한국어 ｶﾀｶﾅ がぎ";
    }

    void foldsLikeTheSortOnWholeStrings() {
        QFETCH(QString, text);
        SortKeyMaker maker;
        const QByteArray folded = FindText(text).folded();
        const QString variants[] = {text.toUpper(),
                                    text.toLower(),
                                    text.toCaseFolded(),
                                    text.normalized(QString::NormalizationForm_D),
                                    text.normalized(QString::NormalizationForm_KD),
                                    text.normalized(QString::NormalizationForm_KC)};
        for (const QString& variant : variants) {
            const bool same = FindText(variant).folded() == folded;
            QVERIFY2(same == sameFirstLevel(maker, text, variant), qPrintable(variant));
        }
    }

    // For each character of a sample from many scripts, its folded form and its first level in
    // the sort order tell the same characters apart: two characters fold alike exactly when they
    // tie there. Should finding ever take its letters from elsewhere than the sort, this fails.
    void foldsEachCharacterLikeTheSort() {
        const QList<QPair<char32_t, char32_t>> ranges{
            {0x0001, 0x0008}, {0x000B, 0x000C},   {0x000E, 0x001F}, // not TAB, LF, CR: spaces
            {0x0020, 0x036F}, {0x0370, 0x052F},   {0x0660, 0x0669},   {0x06F0, 0x06F9},
            {0x0E50, 0x0E59}, {0x1D00, 0x1DBF},   {0x1E00, 0x1FFF},   {0x2000, 0x218F},
            {0x2460, 0x24FF}, {0x2C60, 0x2C7F},   {0x3040, 0x30FF},   {0x4E00, 0x4E3F},
            {0xA720, 0xA7FF}, {0xAC00, 0xAC3F},   {0xFB00, 0xFB4F},   {0xFE70, 0xFEFF},
            {0xFF00, 0xFFEF}, {0x1D400, 0x1D6A5}, {0x1F100, 0x1F1FF}, {0x1F600, 0x1F64F}};
        SortKeyMaker maker;
        // Each first level with the folded form of the first character met with it, and back.
        QHash<QByteArray, QPair<QByteArray, char32_t>> foldOfLevel;
        QHash<QByteArray, QPair<QByteArray, char32_t>> levelOfFold;
        int characters = 0;
        for (const auto& [first, last] : ranges) {
            for (char32_t c = first; c <= last; ++c) {
                const QString text = QString::fromUcs4(&c, 1);
                const QByteArray level = maker.firstLevelOf(text.toUtf8()).toByteArray();
                const QByteArray folded = FindText(text).folded();
                const auto fold = foldOfLevel.constFind(level);
                if (fold == foldOfLevel.constEnd())
                    foldOfLevel.insert(level, {folded, c});
                else if (fold->first != folded)
                    QFAIL(qPrintable(QStringLiteral("U+%1 and U+%2 tie in the sort, fold apart")
                                         .arg(uint(c), 4, 16, QLatin1Char('0'))
                                         .arg(uint(fold->second), 4, 16, QLatin1Char('0'))));
                const auto tie = levelOfFold.constFind(folded);
                if (tie == levelOfFold.constEnd())
                    levelOfFold.insert(folded, {level, c});
                else if (tie->first != level)
                    QFAIL(qPrintable(QStringLiteral("U+%1 and U+%2 fold alike, sort apart")
                                         .arg(uint(c), 4, 16, QLatin1Char('0'))
                                         .arg(uint(tie->second), 4, 16, QLatin1Char('0'))));
                ++characters;
            }
        }
        QVERIFY(foldOfLevel.size() < characters); // the sample does tie characters together
    }

    void findsInRows_data() {
        QTest::addColumn<QString>("row"); // cells with TABs between them
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("found");
        QTest::newRow("letter case") << "Smith\tHIGH Street"
                                     << "high street" << true;
        QTest::newRow("accent in the row") << "Zürich\tSchröder"
                                           << "zurich" << true;
        QTest::newRow("accent in the text") << "Lefevre"
                                            << "Lefèvre" << true;
        QTest::newRow("upper case with accent") << "ÉCOLE"
                                                << "ecole" << true;
        QTest::newRow("sharp s folds to itself") << "Straße"
                                                 << "STRAẞE" << true;
        QTest::newRow("not there") << "Smith\tJones"
                                   << "brown" << false;
        QTest::newRow("never across two cells") << "Smith\tJones"
                                                << "smith jones" << false;
        QTest::newRow("a TAB in the text is a space") << "Smith Jones"
                                                      << "smith\tjones" << true;
        QTest::newRow("last cell") << "a\tb\tc\td\tPaediatrics"
                                   << "TRICS" << true;
        QTest::newRow("text longer than the row") << "ab"
                                                  << "abc" << false;
        QTest::newRow("empty row") << ""
                                   << "a" << false;
        QTest::newRow("only a mark finds everything")
            << "abc" << QString::fromUtf8("\u0301") << true;
        // Letters as the sort order compares them first.
        QTest::newRow("ø as o") << "Østergade 4"
                                << "ost" << true;
        QTest::newRow("o as ø") << "Ostergade 4"
                                << "ØST" << true;
        QTest::newRow("ß as ss") << "Hauptstraße"
                                 << "strasse" << true;
        QTest::newRow("ss as ß") << "HAUPTSTRASSE"
                                 << "straße" << true;
        QTest::newRow("ł, ó and ź as l, o and z") << "Łódź\tPoland"
                                                  << "lodz" << true;
        QTest::newRow("l, o and z as ł, ó and ź") << "Lodz"
                                                  << "Łódź" << true;
        QTest::newRow("đ as d") << "Đakovo"
                                << "dakovo" << true;
        QTest::newRow("æ as ae") << "Ærø ferry"
                                 << "aero" << true;
        QTest::newRow("ae as æ") << "Michael"
                                 << "hæl" << true;
        QTest::newRow("œ as oe") << "Œuvres complètes"
                                 << "oeuvres" << true;
        QTest::newRow("oe as œ") << "Oeuvres"
                                 << "ŒUVRE" << true;
        QTest::newRow("letter case outside Latin") << "ΑΘΗΝΑ\tМОСКВА"
                                                   << "москва" << true;
        QTest::newRow("combining marks in the row")
            << QString::fromUtf8("Mu\u0308ller") << "muller" << true;
        QTest::newRow("combining marks in the text")
            << "Müller" << QString::fromUtf8("MU\u0308LLER") << true;
        QTest::newRow("digits of another script") << "Room \u0663\u0661"
                                                  << "room 31" << true;
        QTest::newRow("a control character counts for nothing")
            << QString::fromUtf8("Main Str\u0001eet, Zu\u007Frich") << "street, zurich" << true;
        QTest::newRow("æ is not a alone") << "Ærø"
                                          << "aro" << false;
        QTest::newRow("ß is not one s") << "Straße"
                                        << "strase" << false;
        QTest::newRow("þ is not p") << "Þór"
                                    << "por" << false;
        QTest::newRow("dotless ı is not i") << "Kırıkkale"
                                            << "kirikkale" << false;
        QTest::newRow("other letters") << "Łódź"
                                       << "lods" << false;
    }

    void findsInRows() {
        QFETCH(QString, row);
        QFETCH(QString, text);
        QFETCH(bool, found);
        QCOMPARE(FindText(text).isIn(row.toUtf8()), found);
    }

    // A row's bytes that are not UTF-8 are Latin-1 characters, as in sorting.
    void bytesThatAreNotUtf8CountAsLatin1() {
        QVERIFY(FindText("cafe").isIn("Caf\xE9 au lait, a long enough row"));
        QVERIFY(FindText("CAFÉ").isIn("caf\xC9"));
        QVERIFY(FindText("strasse").isIn("Stra\xDF"
                                         "e"));
        QVERIFY(!FindText("caff").isIn("Caf\xE9"));
    }

    // The search in slices finds what one search in one go finds, and a narrower text found
    // among the rows of the wider one finds the same as a search of every row.
    void slicedAndNarrowedSearchesAgree() {
        TextRows rows(5);
        QByteArray file;
        const char* cities[] = {"Zürich", "Zurich", "ZÜRICH", "Zug", "Genève", "Bern"};
        for (int i = 0; i < 20000; ++i)
            file += QStringLiteral("Name %1\t555\tStreet %2\t%3\t\t\n")
                        .arg(i)
                        .arg(i % 97)
                        .arg(QString::fromUtf8(cities[i % 6]))
                        .toUtf8();
        rows.loadFileBytes(file);
        const auto everyRow = [&](const QString& text) {
            RowSearch search(FindText(text), rows.rowCount());
            search.resume(rows, QDeadlineTimer(QDeadlineTimer::Forever));
            return search.takeFound();
        };
        const std::vector<int> zu = everyRow("zu");
        QCOMPARE(zu.size(), size_t(20000 / 6 * 4 + 2));

        RowSearch narrowed(FindText("zurich"), zu);
        QVERIFY(FindText("zurich").narrows(FindText("zu")));
        QVERIFY(!FindText("zu").narrows(FindText("zurich")));
        int slices = 0;
        while (!narrowed.resume(rows, QDeadlineTimer(0)))
            ++slices;
        QVERIFY(slices > 0);
        QCOMPARE(narrowed.takeFound(), everyRow("ZURICH"));
    }

    // Edits, sorting and putting a row back while a find shows only some rows: the model stays
    // consistent for its views, each change reaches the true row, and a row added or changed
    // shows, holding the text or not, until the text changes.
    void modelUnderFind() {
        TableModel model(2);
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::Fatal);
        model.loadFileBytes("anna\t1\t\nbob\t2\t\ncarla\t3\t\ndan\t4\t\nhanna\t5\t\n");
        QSignalSpy counts(&model, &TableModel::rowCountsChanged);
        model.setFindText("AN");
        WAIT_FOR_SEARCH(model);
        QCOMPARE(names(model), (QStringList{"anna", "dan", "hanna"}));
        QCOMPARE(model.totalRowCount(), 5);
        QVERIFY(counts.count() > 0);
        QCOMPARE(model.sourceRow(1), 3);
        QCOMPARE(model.shownRow(3), 1);
        QCOMPARE(model.shownRow(1), -1);
        QVERIFY(!model.flags(model.index(0, 0)).testFlag(Qt::ItemIsDragEnabled));

        const QPersistentModelIndex hanna = model.index(2, 1);
        model.setRow(1, {"dana", "40"});
        QCOMPARE(model.rows().row(3), (QStringList{"dana", "40"}));
        model.setRow(0, {"ann-marie", "1"}); // still holds "an"
        model.setRow(1, {"dave", "4"});      // no longer does, and still shows
        QCOMPARE(names(model), (QStringList{"ann-marie", "dave", "hanna"}));
        QCOMPARE(model.keptRowCount(), 1);
        QCOMPARE(hanna.row(), 2);

        model.appendRow({"ivan"});
        model.appendRow({"zoe"});
        QCOMPARE(names(model), (QStringList{"ann-marie", "dave", "hanna", "ivan", "zoe"}));
        QCOMPARE(model.keptRowCount(), 2);
        QCOMPARE(model.totalRowCount(), 7);

        model.removeRow(2);
        QCOMPARE(model.rows().rowCount(), 6);
        QCOMPARE(model.rows().cell(4, 0), QStringLiteral("ivan"));
        model.insertRow(4, {"hanna", "5"});
        QCOMPARE(names(model), (QStringList{"ann-marie", "dave", "hanna", "ivan", "zoe"}));
        QCOMPARE(model.rows().cell(4, 0), QStringLiteral("hanna"));

        const QPersistentModelIndex ivan = model.index(3, 0);
        model.sort(0, Qt::DescendingOrder);
        QCOMPARE(names(model), (QStringList{"zoe", "ivan", "hanna", "dave", "ann-marie"}));
        QCOMPARE(ivan.row(), 1);
        QCOMPARE(model.rows().cell(2, 0), QStringLiteral("hanna")); // all rows are sorted
        QCOMPARE(model.keptRowCount(), 2);

        // Another text: only the rows that hold it.
        model.setFindText("aN");
        QCOMPARE(names(model), (QStringList{"ivan", "hanna", "ann-marie"}));
        QCOMPARE(model.keptRowCount(), 0);

        model.setFindText(QString());
        QCOMPARE(model.rowCount(), 7);
        QCOMPARE(ivan.row(), -1); // a reset: the view keeps its selection by other means
        QCOMPARE(names(model),
                 (QStringList{"zoe", "ivan", "hanna", "dave", "carla", "bob", "ann-marie"}));
    }

    // A search that narrows the last one, an edit while a search may still run, and a load
    // while a find is active.
    void searchFollowsTheRows() {
        TableModel model(1);
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::Fatal);
        constexpr int kRows = 300000;
        QByteArray file;
        for (int i = 0; i < kRows; ++i)
            file += (i % 3 ? "plain " : "Café ") + QByteArray::number(i) + "\t\n";
        model.loadFileBytes(file);
        const auto cafes = [](const QByteArray& start) {
            int count = 0;
            for (int i = 0; i < kRows; i += 3)
                count += QByteArray::number(i).startsWith(start);
            return count;
        };
        model.setFindText("cafe");
        WAIT_FOR_SEARCH(model);
        QCOMPARE(model.rowCount(), kRows / 3);
        model.setFindText("cafe 2");
        WAIT_FOR_SEARCH(model);
        QCOMPARE(model.rowCount(), cafes("2"));
        model.setFindText("cafe 29");
        model.appendRow({"Cafe 29 new"}); // the search may still run: it starts again
        WAIT_FOR_SEARCH(model);
        QCOMPARE(model.rowCount(), cafes("29") + 1);
        QCOMPARE(model.index(model.rowCount() - 1, 0).data().toString(),
                 QStringLiteral("Cafe 29 new"));
        QCOMPARE(model.totalRowCount(), kRows + 1);

        // Searched one batch of rows at a time: until the search is done the rows found last
        // show. One that ends while a dialog runs its own event loop changes the rows shown only
        // once the dialog has closed, since the dialog's caller may hold a row number.
        model.setSearchSliceMs(0);
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        model.setFindText("cafe");
        QVERIFY(model.isSearching());
        QCOMPARE(model.rowCount(), cafes("29") + 1);
        QEventLoop dialog;
        QTimer::singleShot(500, &dialog, &QEventLoop::quit);
        dialog.exec();
        QCOMPARE(resets.count(), 0);
        WAIT_FOR_SEARCH(model);
        QCOMPARE(resets.count(), 1);
        QCOMPARE(model.rowCount(), kRows / 3 + 1);

        model.loadFileBytes("CAFÉ 290\t\ntea\t\n");
        QVERIFY(!model.isSearching());
        QCOMPARE(names(model), QStringList{"CAFÉ 290"});
    }
};

QTEST_GUILESS_MAIN(TstFindText)
#include "tst_findtext.moc"
