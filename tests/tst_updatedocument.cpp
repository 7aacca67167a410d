// The update document: finding its elements by their tags, comparing the published version
// with the running one, and telling why an answer is of no use.
#include "formats/updatedocument.h"

#include <QObject>
#include <QTest>

using namespace UpdateDocument;

// Tests the free functions of UpdateDocument; each test slot that ends in _data fills a table of
// rows, and QTest runs the slot of the same name without the suffix once per row.
class TestUpdateDocument : public QObject {
    Q_OBJECT

private slots:
    // Only the angle brackets and, for the end tag, the slash are added; the name keeps the case
    // it was given.
    void tags() {
        QCOMPARE(startTag(QStringLiteral("Free")), QStringLiteral("<Free>"));
        QCOMPARE(endTag(QStringLiteral("Free")), QStringLiteral("</Free>"));
    }

    // The rows show how returnValue matches tags: case is ignored, and it is ignored for the start
    // and end tag separately. The first matching element wins. The content comes back exactly as
    // written, and an element name must match in full.
    void returnValue_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("found");

        // The prolog and the elements on either side show that the search does not depend on where
        // the element stands.
        const QString doc = QStringLiteral("<?xml version=\"1.0\"?>\n<Update>\n"
                                           "  <Free>Yes</Free>\n"
                                           "  <CurrentVersion>2.1.0</CurrentVersion>\n"
                                           "  <Description>Faster sorting.</Description>\n"
                                           "</Update>\n");
        QTest::newRow("any order, text around") << doc << "CurrentVersion"
                                                << "2.1.0" << true;
        QTest::newRow("lower-case tags") << "<currentversion>1.0.1</currentversion>"
                                         << "CurrentVersion"
                                         << "1.0.1" << true;
        QTest::newRow("start and end tag in different cases") << "<FREE>yes</free>"
                                                              << "Free"
                                                              << "yes" << true;
        QTest::newRow("two Description elements: the first")
            << "<Description>First</Description><Description>Second</Description>"
            << "Description"
            << "First" << true;
        // The &amp; comes back undecoded and the inner <b> stays, so the content is raw text
        // between the tags, not parsed XML.
        QTest::newRow("verbatim: spaces, line ends, markup and references kept")
            << "<Description>  New:\r\n <b>print</b> &amp; sort \n</Description>"
            << "Description"
            << "  New:\r\n <b>print</b> &amp; sort \n"
            << true;
        // An empty element still counts as found, so the flag, not the empty result, tells an
        // empty element from a missing one.
        QTest::newRow("empty element") << "<Free></Free>"
                                       << "Free"
                                       << "" << true;
        // The leading </Free> comes before any start tag, so the end tag is searched for only
        // after the start tag.
        QTest::newRow("an end tag before the start tag is passed over")
            << "</Free>No<Free>Yes</Free>"
            << "Free"
            << "Yes" << true;
        // <FreeUpgrade> does not match the name Free, even though it begins with it, so the tag
        // must close right after the name.
        QTest::newRow("a longer name is another element") << "<FreeUpgrade>Yes</FreeUpgrade>"
                                                          << "Free"
                                                          << "" << false;
        // Without a complete pair of tags the result is empty and the flag is false, whichever of
        // the two tags is missing.
        QTest::newRow("missing end tag") << "<CurrentVersion>1.0.1"
                                         << "CurrentVersion"
                                         << "" << false;
        QTest::newRow("missing start tag") << "1.0.1</CurrentVersion>"
                                           << "CurrentVersion"
                                           << "" << false;
        QTest::newRow("an HTML error page") << "<html><body><h1>Not Found</h1></body></html>"
                                            << "CurrentVersion"
                                            << "" << false;
        QTest::newRow("empty text") << ""
                                    << "Description"
                                    << "" << false;
    }

    // Each row's text and name go to returnValue, and both the returned text and the found flag
    // are checked.
    void returnValue() {
        QFETCH(QString, text);
        QFETCH(QString, name);
        QFETCH(QString, expected);
        QFETCH(bool, found);
        // The flag starts as the opposite of the expected value, so the row passes only if
        // returnValue writes the flag, on success and on failure alike.
        bool wasFound = !found;
        QCOMPARE(UpdateDocument::returnValue(text, name, &wasFound), expected);
        QCOMPARE(wasFound, found);
    }

    // versionOf reads dot-separated numbers from the start of the value and stops at the first
    // field that is not purely digits. White space around the value is ignored and leading zeros
    // are dropped. For example, 2.1b2 gives 2.1, and 1..0 gives 1 because the second field is
    // empty. A value whose first character is not a digit gives no version at all.
    void versionOf_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("version"); // empty: none
        QTest::newRow("three numbers") << "2.1.0"
                                       << "2.1.0";
        QTest::newRow("two numbers") << "2.1"
                                     << "2.1";
        QTest::newRow("four numbers") << "2.0.0.1"
                                      << "2.0.0.1";
        QTest::newRow("white space around") << " 2.1\n"
                                            << "2.1";
        QTest::newRow("leading zeros") << "01.00.000"
                                       << "1.0.0";
        QTest::newRow("read up to a letter") << "2.1b2"
                                             << "2.1";
        QTest::newRow("read up to an empty field") << "1..0"
                                                   << "1";
        QTest::newRow("a word") << "banana"
                                << "";
        QTest::newRow("words between dots") << "one.two.three"
                                            << "";
        QTest::newRow("a letter first") << "v2.1"
                                        << "";
        QTest::newRow("a sign first") << "+2.1"
                                      << "";
        QTest::newRow("read up to a sign") << "2.+1"
                                           << "2";
        QTest::newRow("empty") << ""
                               << "";
        // A field too large to hold gives no version, rather than a wrapped-round number.
        QTest::newRow("a number too large is not wrapped round") << "4294967297.0.0"
                                                                 << "";
    }

    // The second check states the rule directly: an empty version column means versionOf returns a
    // null QVersionNumber.
    void versionOf() {
        QFETCH(QString, value);
        QFETCH(QString, version);
        QCOMPARE(UpdateDocument::versionOf(value), QVersionNumber::fromString(version));
        QCOMPARE(UpdateDocument::versionOf(value).isNull(), version.isEmpty());
    }

    // Answers are kept as plain int and compared as int in examine.
    void examine_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("running");
        QTest::addColumn<int>("answer");
        // Builds a well-formed update document in which only the CurrentVersion text changes from
        // row to row.
        const auto document = [](const QString& version) {
            return QStringLiteral("<?xml version=\"1.0\"?>\n<Update><Free>Yes</Free>"
                                  "<CurrentVersion>%1</CurrentVersion></Update>\n")
                .arg(version);
        };
        const int current = int(Answer::Current);
        const int newer = int(Answer::Newer);
        const int noVersion = int(Answer::NoVersion);
        const int unreadable = int(Answer::Unreadable);

        QTest::newRow("equal") << document("1.0.0") << "1.0.0" << current;
        // Versions are compared number by number, and missing trailing numbers count as 0. A
        // published version that is equal to or lower than the running one is Current, so only a
        // higher one is Newer.
        QTest::newRow("1.0 against 1.0.0: a missing number reads 0")
            << document("1.0") << "1.0.0" << current;
        QTest::newRow("1 against 1.0.0") << document("1") << "1.0.0" << current;
        QTest::newRow("1.0.0 against 1.0") << document("1.0.0") << "1.0" << current;
        QTest::newRow("leading zeros") << document("01.00.000") << "1.0.0" << current;
        QTest::newRow("a version read by its leading numbers")
            << document("1.0.0b2") << "1.0.0" << current;
        QTest::newRow("empty fields") << document("1..0") << "1.0.0" << current;
        QTest::newRow("lower: 1.0 against 1.0.3") << document("1.0") << "1.0.3" << current;
        QTest::newRow("lower: 1.9.9 against 2.0.0") << document("1.9.9") << "2.0.0" << current;
        QTest::newRow("lower: 0.9.9 against 1.0.0") << document("0.9.9") << "1.0.0" << current;
        QTest::newRow("lower, only the major number differs")
            << document("1.0.0") << "2.0.0" << current;
        // The numbers compare as integers, not as text: 2.9.0 is lower than 2.10.0.
        QTest::newRow("lower in a number of two digits")
            << document("2.9.0") << "2.10.0" << current;
        QTest::newRow("higher bug version") << document("1.0.1") << "1.0.0" << newer;
        QTest::newRow("higher minor version") << document("1.1.0") << "1.0.0" << newer;
        QTest::newRow("higher in a number of two digits") << document("2.10") << "2.9.0" << newer;
        QTest::newRow("a fourth number: 2.0.0.1 against 2.0.0")
            << document("2.0.0.1") << "2.0.0" << newer;
        QTest::newRow("a fourth number of 0 is no more")
            << document("2.0.0.0") << "2.0.0" << current;
        QTest::newRow("white space around the version") << document(" 2.0.1 ") << "2.0.0" << newer;
        // This text is not well-formed XML, yet a version read from its lower-case tags still
        // decides the answer.
        QTest::newRow("lower-case tags in a text that is not XML")
            << "Published: <currentversion>2.1</currentversion><br>"
            << "2.0.0" << newer;

        // NoVersion covers well-formed markup in which the element is missing, or its content
        // gives no version under versionOf.
        QTest::newRow("banana") << document("banana") << "2.0.0" << noVersion;
        QTest::newRow("words between dots") << document("one.two.three") << "0.0.0" << noVersion;
        QTest::newRow("a letter first") << document("v1.0.0") << "1.0.0" << noVersion;
        QTest::newRow("an empty version") << document("") << "2.0.0" << noVersion;
        QTest::newRow("a huge number") << document("4294967297.0.0") << "1.0.0" << noVersion;
        QTest::newRow("XML without the element") << "<Update><Free>Yes</Free></Update>"
                                                 << "2.0.0" << noVersion;
        QTest::newRow("a page of XHTML") << "<html><body>Welcome!</body></html>"
                                         << "2.0.0" << noVersion;

        // Unreadable covers text with no usable CurrentVersion that is not well-formed XML. That
        // includes HTML with an unclosed <br> and an element that lacks its end tag.
        QTest::newRow("not XML at all") << "Hello, world"
                                        << "2.0.0" << unreadable;
        QTest::newRow("JSON") << "{\"CurrentVersion\": \"2.1\"}"
                              << "2.0.0" << unreadable;
        QTest::newRow("a page of HTML") << "<!DOCTYPE html><html><body><p>Moved<br></body></html>"
                                        << "2.0.0" << unreadable;
        QTest::newRow("CurrentVersion without its end tag") << "<CurrentVersion>2.1"
                                                            << "2.0.0" << unreadable;

        // Empty wins over every other answer when the text is empty or holds only white space.
        QTest::newRow("empty") << ""
                               << "2.0.0" << int(Answer::Empty);
        QTest::newRow("white space only") << " \r\n\t"
                                          << "2.0.0" << int(Answer::Empty);
    }

    void examine() {
        QFETCH(QString, text);
        QFETCH(QString, running);
        QFETCH(int, answer);
        // The running version is built with QVersionNumber::fromString, the same reader Qt uses
        // for published version strings.
        QCOMPARE(int(UpdateDocument::examine(text, QVersionNumber::fromString(running))), answer);
    }

    // The value must be the word yes in some mix of cases and nothing else. Surrounding spaces
    // make it false, so the value is not trimmed.
    void isFreeUpgrade_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("free");
        QTest::newRow("Yes") << "Yes" << true;
        QTest::newRow("yes") << "yes" << true;
        QTest::newRow("YES") << "YES" << true;
        QTest::newRow("No") << "No" << false;
        QTest::newRow("Yes and a space") << "Yes " << false;
        QTest::newRow("a space and Yes") << " Yes" << false;
        QTest::newRow("empty") << "" << false;
    }

    void isFreeUpgrade() {
        QFETCH(QString, value);
        QFETCH(bool, free);
        QCOMPARE(UpdateDocument::isFreeUpgrade(value), free);
    }
};

// Runs the tests with a QCoreApplication, so no GUI or display is needed.
QTEST_GUILESS_MAIN(TestUpdateDocument)
#include "tst_updatedocument.moc"
