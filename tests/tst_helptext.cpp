// The help text: nine sections in a fixed shape, and heading ranges that name the headings.
#include "formats/helptext.h"

#include <QObject>
#include <QTest>

class TestHelpText : public QObject {
    Q_OBJECT

private slots:
    // Each heading, with the length the Help window's styling gives it, stands at the offset its
    // range names: the first at 0, every other one right after an empty line, and each one
    // alone on its line.
    void headingRangesNameTheHeadings_data() {
        QTest::addColumn<int>("section");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<int>("length");
        const QList<std::pair<const char*, int>> table{
            {"Introduction:", 13},  {"Topics Window:", 14}, {"Specific Topic Window:", 22},
            {"Examples:", 9},       {"Sorting:", 8},        {"Printing:", 9},
            {"Window Sizing:", 14}, {"Data:", 5},           {"Icon Credit:", 12}};
        for (int i = 0; i < int(table.size()); ++i) {
            QTest::addRow("%d %s", i + 1, table[i].first)
                << i << QString::fromLatin1(table[i].first) << table[i].second;
        }
    }

    void headingRangesNameTheHeadings() {
        QFETCH(int, section);
        QFETCH(QString, heading);
        QFETCH(int, length);
        const QString text = HelpText::text();
        const HelpText::Range range = HelpText::headingRanges()[size_t(section)];
        QCOMPARE(range.length, length);
        QCOMPARE(text.mid(range.start, range.length), heading);
        if (section == 0)
            QCOMPARE(range.start, 0);
        else
            QCOMPARE(text.mid(range.start - 2, 2), QStringLiteral("\n\n"));
        QCOMPARE(text.at(range.start + range.length), QLatin1Char('\n'));
        // the line after the heading is the whole paragraph, and it is not empty
        const qsizetype paragraphStart = range.start + range.length + 1;
        const qsizetype paragraphEnd = text.indexOf(QLatin1Char('\n'), paragraphStart);
        QVERIFY(paragraphEnd < 0 || text.mid(paragraphEnd, 2) == QStringLiteral("\n\n"));
        QVERIFY((paragraphEnd < 0 ? text.size() : paragraphEnd) > paragraphStart);
    }

    // Nine sections and nothing else: two line breaks between sections, one inside each,
    // no line break at the end, and no heading range where the text has no heading.
    void textHasNineSectionsAndNoTrailingBreak() {
        const QString text = HelpText::text();
        const QStringList sections = text.split(QStringLiteral("\n\n"));
        QCOMPARE(sections.size(), HelpText::kSectionCount);
        for (const QString& section : sections) {
            QCOMPARE(section.count(QLatin1Char('\n')), 1);
            QVERIFY(section.indexOf(QLatin1Char('\n')) > 0);
        }
        QVERIFY(!text.endsWith(QLatin1Char('\n')));
        QVERIFY(!text.contains(QLatin1Char('\r')));
        qsizetype at = 0;
        for (int i = 0; i < HelpText::kSectionCount; ++i) {
            QCOMPARE(HelpText::headingRanges()[size_t(i)].start, at);
            at += sections[i].size() + 2;
        }
    }
};

QTEST_MAIN(TestHelpText)
#include "tst_helptext.moc"
