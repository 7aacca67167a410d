// The update document: finding its elements by their tags, and comparing the published version
// with the running one.
#include "update/updatedocument.h"

#include <QObject>
#include <QTest>

using namespace UpdateDocument;

class TestUpdateDocument : public QObject {
    Q_OBJECT

private slots:
    void tags() {
        QCOMPARE(startTag(QStringLiteral("Free")), QStringLiteral("<Free>"));
        QCOMPARE(endTag(QStringLiteral("Free")), QStringLiteral("</Free>"));
    }

    void returnValue_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("found");

        const QString doc = QStringLiteral("<?xml version=\"1.0\"?>\n<Update>\n"
                                           "  <Free>Yes</Free>\n"
                                           "  <CurrentVersion>2.1.0</CurrentVersion>\n"
                                           "  <Description>Faster sorting.</Description>\n"
                                           "</Update>\n");
        QTest::newRow("any order, text around") << doc << "CurrentVersion" << "2.1.0" << true;
        QTest::newRow("lower-case tags")
            << "<currentversion>1.0.1</currentversion>" << "CurrentVersion" << "1.0.1" << true;
        QTest::newRow("start and end tag in different cases")
            << "<FREE>yes</free>" << "Free" << "yes" << true;
        QTest::newRow("two Description elements: the first")
            << "<Description>First</Description><Description>Second</Description>"
            << "Description" << "First" << true;
        QTest::newRow("verbatim: spaces, line ends, markup and references kept")
            << "<Description>  New:\r\n <b>print</b> &amp; sort \n</Description>"
            << "Description" << "  New:\r\n <b>print</b> &amp; sort \n" << true;
        QTest::newRow("empty element") << "<Free></Free>" << "Free" << "" << true;
        QTest::newRow("an end tag before the start tag is passed over")
            << "</Free>No<Free>Yes</Free>" << "Free" << "Yes" << true;
        QTest::newRow("a longer name is another element")
            << "<FreeUpgrade>Yes</FreeUpgrade>" << "Free" << "" << false;
        QTest::newRow("missing end tag") << "<CurrentVersion>1.0.1" << "CurrentVersion" << ""
                                         << false;
        QTest::newRow("missing start tag") << "1.0.1</CurrentVersion>" << "CurrentVersion" << ""
                                           << false;
        QTest::newRow("an HTML error page") << "<html><body><h1>Not Found</h1></body></html>"
                                            << "CurrentVersion" << "" << false;
        QTest::newRow("empty text") << "" << "Description" << "" << false;
    }

    void returnValue() {
        QFETCH(QString, text);
        QFETCH(QString, name);
        QFETCH(QString, expected);
        QFETCH(bool, found);
        bool wasFound = !found;
        QCOMPARE(UpdateDocument::returnValue(text, name, &wasFound), expected);
        QCOMPARE(wasFound, found);
    }

    void isRunningVersion_data() {
        QTest::addColumn<QString>("published");
        QTest::addColumn<QList<int>>("running");
        QTest::addColumn<bool>("same");

        const QList<int> v100{1, 0, 0};
        QTest::newRow("equal") << "1.0.0" << v100 << true;
        QTest::newRow("1.0 against 1.0.0: a missing field reads 0") << "1.0" << v100 << true;
        QTest::newRow("1 against 1.0.0") << "1" << v100 << true;
        QTest::newRow("1.0 against 1.0.3") << "1.0" << QList<int>{1, 0, 3} << false;
        QTest::newRow("leading zeros") << "01.00.000" << v100 << true;
        QTest::newRow("fields after the third are ignored") << "1.0.0.9" << v100 << true;
        QTest::newRow("a field read by its leading number") << "1.0.0b2" << v100 << true;
        QTest::newRow("higher bug version") << "1.0.1" << v100 << false;
        QTest::newRow("higher minor version") << "1.1.0" << v100 << false;
        QTest::newRow("lower version is not the same") << "0.9.9" << v100 << false;
        QTest::newRow("lower, only the major field differs") << "1.0.0" << QList<int>{2, 0, 0}
                                                             << false;
        QTest::newRow("non-numeric fields read 0") << "one.two.three" << QList<int>{0, 0, 0}
                                                   << true;
        QTest::newRow("non-numeric against a real version") << "v1.0.0" << v100 << false;
        QTest::newRow("empty: 0.0.0") << "" << v100 << false;
        QTest::newRow("empty against 0.0.0") << "" << QList<int>{0, 0, 0} << true;
        QTest::newRow("empty fields") << "1..0" << v100 << true;
        QTest::newRow("a huge number is not wrapped round")
            << "4294967297.0.0" << QList<int>{1, 0, 0} << false;
    }

    void isRunningVersion() {
        QFETCH(QString, published);
        QFETCH(QList<int>, running);
        QFETCH(bool, same);
        QCOMPARE(UpdateDocument::isRunningVersion(published, running[0], running[1], running[2]),
                 same);
    }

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

QTEST_GUILESS_MAIN(TestUpdateDocument)
#include "tst_updatedocument.moc"
