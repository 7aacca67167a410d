// The preferences file: reading the directives, the window geometry they set, and writing it.
#include "files/datafolder.h"
#include "prefs/directives.h"
#include "prefs/prefmodule.h"
#include "support/testdatafolder.h"

#include <limits>
#include <QDir>
#include <QFile>
#include <QObject>
#include <QRect>
#include <QTest>

namespace {
// What loadPrefs() fills in.
prefModule g_prefs;

const QString kPrefsFile = QStringLiteral("notara2.txt");
// kMax and kMin are the clamp targets in the "huge numbers clamped" row: a field outside the
// qint32 range takes the nearer limit.
constexpr qint32 kMax = std::numeric_limits<qint32>::max();
constexpr qint32 kMin = std::numeric_limits<qint32>::min();

// The eight geometry variables in declaration order: Window1 top, left, width, height, then
// Window2 likewise.
QList<qint32> geometry() {
    // geometry() and directives() read the shared g_prefs, so they show whatever the last
    // loadPrefs() call left there.
    const prefModule& p = g_prefs;
    return {p.Window1Top, p.Window1Left, p.Window1Width, p.Window1Height,
            p.Window2Top, p.Window2Left, p.Window2Width, p.Window2Height};
}

// gDirectives as "name|text" strings, for readable comparisons.
QStringList directives() {
    QStringList result;
    for (const directiveClass& d : std::as_const(g_prefs.gDirectives))
        result << d.name + QLatin1Char('|') + d.text;
    return result;
}

// The expected geometry when the file was read but set no window position: a fresh prefModule has
// zeros, and the defaults are not applied.
const QList<qint32> kZero{0, 0, 0, 0, 0, 0, 0, 0};
// The expected geometry when the file cannot be read at all, in the same top, left, width, height
// order as geometry().
const QList<qint32> kDefaults{150, 150, 712, 280, 150, 150, 990, 400};
} // namespace

class TestDirectives : public QObject {
    Q_OBJECT

private slots:
    void loadPrefsReadsFile_data();
    void loadPrefsReadsFile();
    void unreadableFileGivesDefaults_data();
    void unreadableFileGivesDefaults();
    void extractDirectivesWithoutFile();
    void extractDirectivesAppends();
    void formatPrefsExactBytes();
    void formatThenLoadRoundTrip_data();
    void formatThenLoadRoundTrip();
};

void TestDirectives::loadPrefsReadsFile_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QList<qint32>>("expected");
    QTest::addColumn<QStringList>("expectedDirectives");

    const QByteArray w1 = "#Window1Position 1,2,3,4";
    const QByteArray w2 = "#Window2Position 5,6,7,8";
    const QList<qint32> both{1, 2, 3, 4, 5, 6, 7, 8};
    const QStringList bothDirectives{"window1position|1,2,3,4", "window2position|5,6,7,8"};

    // Lines starting with an apostrophe are skipped before the directives begin.
    QTest::newRow("comments before the directives")
        << "'a comment\n' another one\n" + w1 + "\n" + w2 + "\n"
        << both << bothDirectives;
    // Reading stops at the first empty line, so the Window2 line after it is ignored and Window2
    // stays zero.
    QTest::newRow("empty line ends the directives")
        << w1 + "\n\n" + w2 + "\n"
        << QList<qint32>{1, 2, 3, 4, 0, 0, 0, 0} << QStringList{"window1position|1,2,3,4"};
    // The name must be followed by a space: "#Window1Position" alone and the TAB-separated line
    // are both dropped, so neither appears in the directives.
    QTest::newRow("line without a space is skipped")
        << "#Window1Position\n#Window1Position\t9,9,9,9\n" + w2 + "\n"
        << QList<qint32>{0, 0, 0, 0, 5, 6, 7, 8} << QStringList{"window2position|5,6,7,8"};
    // Names are stored in lower case, so any letter case matches.
    QTest::newRow("names in any letter case")
        << QByteArray("#window1position 1,2,3,4\n#WINDOW2POSITION 5,6,7,8\n") << both
        << bothDirectives;
    // Every directive line is stored in order, and the geometry takes the values of the last one.
    QTest::newRow("later directive wins")
        << w1 + "\n#Window1Position 9,10,11,12\n"
        << QList<qint32>{9, 10, 11, 12, 0, 0, 0, 0}
        << QStringList{"window1position|1,2,3,4", "window1position|9,10,11,12"};
    // Fields that are missing or empty leave 0: "20,30" sets only top and left, and "5,,7" gives
    // 5, 0, 7, 0.
    QTest::newRow("missing and empty fields")
        << QByteArray("#Window1Position 20,30\n#Window2Position 5,,7\n")
        << QList<qint32>{20, 30, 0, 0, 5, 0, 7, 0}
        << QStringList{"window1position|20,30", "window2position|5,,7"};
    // Each field is read like Val: leading blanks and a sign are allowed, digits are read up to
    // the first other character, and no digits gives 0. So "12.9px" gives 12, "-0.5" gives 0, and
    // "x5" gives 0. The stored text keeps the leading space of " 7".
    QTest::newRow("fields read like Val")
        << QByteArray("#Window1Position abc,x5,,.5\n#Window2Position  7,\t+8,12.9px,-0.5\n")
        << QList<qint32>{0, 0, 0, 0, 7, 8, 12, 0}
        << QStringList{"window1position|abc,x5,,.5", "window2position| 7,\t+8,12.9px,-0.5"};
    QTest::newRow("negative numbers") << QByteArray("#Window1Position -10,-20,-30,-40\n")
                                      << QList<qint32>{-10, -20, -30, -40, 0, 0, 0, 0}
                                      << QStringList{"window1position|-10,-20,-30,-40"};
    // 4294967396 wraps to 100 in 32 bits.
    const QByteArray thousandDigits(1000, '9');
    // Out-of-range fields clamp instead of wrapping. This holds for the thousand-digit fields too,
    // and for 4294967396, which becomes kMax.
    QTest::newRow("huge numbers clamped")
        << "#Window1Position 2147483648,-2147483649," + thousandDigits + ",-" + thousandDigits +
               "\n#Window2Position 4294967396,-4294967396,2147483647,-2147483648\n"
        << QList<qint32>{kMax, kMin, kMax, kMin, kMax, kMin, kMax, kMin}
        << QStringList{"window1position|2147483648,-2147483649," + thousandDigits + ",-" +
                           thousandDigits,
                       "window2position|4294967396,-4294967396,2147483647,-2147483648"};
    // CR, CR LF, and LF line ends, with or without a final line end, all give the same result.
    QTest::newRow("CR line ends") << w1 + "\r" + w2 + "\r" << both << bothDirectives;
    QTest::newRow("CR LF line ends") << w1 + "\r\n" + w2 + "\r\n" << both << bothDirectives;
    QTest::newRow("LF, no line end at the end") << w1 + "\n" + w2 << both << bothDirectives;
    // A UTF-8 byte-order mark before the first '#' is skipped.
    QTest::newRow("byte-order mark") << "\xEF\xBB\xBF" + w1 + "\n" + w2 + "\n"
                                     << both << bothDirectives;
    QTest::newRow("empty CR LF line ends the directives")
        << w1 + "\r\n\r\n" + w2 + "\r\n"
        << QList<qint32>{1, 2, 3, 4, 0, 0, 0, 0} << QStringList{"window1position|1,2,3,4"};
    // The first line must start with '#'. Otherwise nothing is read, not even the valid Window2
    // line after it.
    QTest::newRow("first line not a directive") << "Window1Position 1,2,3,4\n" + w2 + "\n"
                                                << kZero << QStringList{};
    QTest::newRow("first line starts with a space") << " " + w1 + "\n" + w2 + "\n"
                                                    << kZero << QStringList{};
    // An empty file is still readable, so the result is zeros, not kDefaults.
    QTest::newRow("empty file") << QByteArray() << kZero << QStringList{};
    // Unknown names are stored like any other directive but change no geometry.
    QTest::newRow("unknown directive kept without effect")
        << "#Colour red\n" + w1 + "\n"
        << QList<qint32>{1, 2, 3, 4, 0, 0, 0, 0}
        << QStringList{"colour|red", "window1position|1,2,3,4"};
    // Everything after the first space is kept as it is, trailing space included. "#Empty " gives
    // empty text, and "# no name" gives an empty name.
    QTest::newRow("text after the first space kept whole")
        << QByteArray("#Note  two  spaces, and more \n#Empty \n# no name\n") << kZero
        << QStringList{"note| two  spaces, and more ", "empty|", "|no name"};
    // A line that is valid UTF-8 is decoded as UTF-8, and one that is not is decoded as Latin-1.
    // Lower-casing also applies to non-ASCII name letters.
    QTest::newRow("UTF-8 and Latin-1 text")
        << QByteArray("#\xC3\x84rzte Jos\xC3\xA9\n#Owner Jos\xE9\n") << kZero
        << QStringList{QStringLiteral(u"ärzte|José"), QStringLiteral(u"owner|José")};
    // Within one line, valid UTF-8 sequences and stray single bytes are each decoded on their own,
    // as the expected string shows.
    QTest::newRow("a single-byte character inside a UTF-8 line")
        << QByteArray("#Caf\xC3\xA9 Jos\xE9 \xC3\xBC \x93q\x94 \xE2\x82\xAC\xE2\x82\n") << kZero
        << QStringList{QStringLiteral(u"café|José ü “q” €\u00E2\u201A")};
}

void TestDirectives::loadPrefsReadsFile() {
    QFETCH(QByteArray, file);
    QFETCH(QList<qint32>, expected);
    QFETCH(QStringList, expectedDirectives);

    TestDataFolder folder;
    // Reset before each row: loadPrefs appends to gDirectives, as extractDirectivesAppends shows,
    // so entries from an earlier row would otherwise stay in the list.
    g_prefs = prefModule();
    folder.writeFile(kPrefsFile, file);
    loadPrefs(g_prefs);
    QCOMPARE(geometry(), expected);
    QCOMPARE(directives(), expectedDirectives);
}

void TestDirectives::unreadableFileGivesDefaults_data() {
    QTest::addColumn<bool>("makeFolder");
    QTest::addColumn<bool>("directoryAsFile");

    // Three ways the preferences file cannot be opened: no folder, no file, and a directory with
    // the file's name.
    QTest::newRow("no data folder") << false << false;
    QTest::newRow("no preferences file") << true << false;
    QTest::newRow("directory in place of the file") << true << true;
}

void TestDirectives::unreadableFileGivesDefaults() {
    QFETCH(bool, makeFolder);
    QFETCH(bool, directoryAsFile);

    TestDataFolder folder;
    g_prefs = prefModule();
    if (makeFolder)
        folder.makeDataFolder();
    if (directoryAsFile)
        QVERIFY(QDir().mkpath(folder.filePath(kPrefsFile)));
    // The path follows the test folder even when that folder does not exist.
    QCOMPARE(DataFolder::prefsFilePath(), folder.filePath(kPrefsFile));

    QFile file(DataFolder::prefsFilePath());
    // extractDirectives returns false when the file cannot be opened, and adds nothing.
    QVERIFY(!extractDirectives(&file, g_prefs.gDirectives));
    // loadPrefs then falls back to kDefaults.
    loadPrefs(g_prefs);
    QCOMPARE(geometry(), kDefaults);
    QVERIFY(g_prefs.gDirectives.isEmpty());
}

void TestDirectives::extractDirectivesWithoutFile() {
    TestDataFolder folder;
    g_prefs = prefModule();
    // A null device is treated like an unreadable file: false, and the list is untouched.
    QVERIFY(!extractDirectives(nullptr, g_prefs.gDirectives));
    QVERIFY(g_prefs.gDirectives.isEmpty());
}

// extractDirectives appends to the list instead of replacing it. A second call on the same QFile
// reads the file from the start again, so the directive appears twice.
void TestDirectives::extractDirectivesAppends() {
    TestDataFolder folder;
    g_prefs = prefModule();
    folder.writeFile(kPrefsFile, "#Window1Position 1,2,3,4\n");
    g_prefs.gDirectives.append(directiveClass{"earlier", "kept"});

    QFile file(folder.filePath(kPrefsFile));
    QVERIFY(extractDirectives(&file, g_prefs.gDirectives));
    QVERIFY(extractDirectives(&file, g_prefs.gDirectives));
    QCOMPARE(directives(),
             (QStringList{"earlier|kept", "window1position|1,2,3,4", "window1position|1,2,3,4"}));
}

// formatPrefs takes QRects of left, top, width, height but writes top first. QRect(30, 20, …)
// becomes "20,30".
void TestDirectives::formatPrefsExactBytes() {
    // Top and left differ so that swapping them shows.
    QCOMPARE(formatPrefs(QRect(30, 20, 712, 280), QRect(-5, -7, 990, 400)),
             QByteArray("#Window1Position 20,30,712,280\n#Window2Position -7,-5,990,400\n"));
    // geometryFromTopLeftWidthHeight takes top before left, so its arguments come out in the order
    // they were passed.
    QCOMPARE(formatPrefs(geometryFromTopLeftWidthHeight(150, 150, 712, 280),
                         geometryFromTopLeftWidthHeight(1, 2, 3, 4)),
             QByteArray("#Window1Position 150,150,712,280\n#Window2Position 1,2,3,4\n"));
}

void TestDirectives::formatThenLoadRoundTrip_data() {
    QTest::addColumn<QRect>("window1");
    QTest::addColumn<QRect>("window2");

    // Negative positions and zero-size rectangles must survive formatPrefs followed by loadPrefs
    // unchanged.
    QTest::newRow("defaults") << QRect(150, 150, 712, 280) << QRect(150, 150, 990, 400);
    QTest::newRow("distinct values") << QRect(11, 22, 333, 444) << QRect(55, 66, 777, 888);
    QTest::newRow("left of and above the screen")
        << QRect(-1920, -40, 800, 600) << QRect(-3, -100000, 1, 1);
    QTest::newRow("empty rectangles") << QRect(0, 0, 0, 0) << QRect(7, 9, 0, 0);
}

void TestDirectives::formatThenLoadRoundTrip() {
    QFETCH(QRect, window1);
    QFETCH(QRect, window2);

    TestDataFolder folder;
    g_prefs = prefModule();
    folder.writeFile(kPrefsFile, formatPrefs(window1, window2));
    loadPrefs(g_prefs);
    const prefModule& p = g_prefs;
    // Rebuilds each rectangle from the four loaded fields, so a swapped or lost field makes the
    // comparison fail.
    QCOMPARE(geometryFromTopLeftWidthHeight(p.Window1Top, p.Window1Left, p.Window1Width,
                                            p.Window1Height),
             window1);
    QCOMPARE(geometryFromTopLeftWidthHeight(p.Window2Top, p.Window2Left, p.Window2Width,
                                            p.Window2Height),
             window2);
}

QTEST_MAIN(TestDirectives)
#include "tst_directives.moc"
