// The character limits of the entry fields bind what the user types and pastes, never what a row
// puts into a field: values longer than the limits go through both windows whole, and a limit
// never cuts a character in two.
#include "app/app.h"
#include "prefs/directives.h"
#include "state/sharedstate.h"
#include "support/programsession.h"
#include "support/windowdriver.h"
#include "table/tablemodel.h"
#include "table/textlimit.h"
#include "topic_rows/window2.h"
#include "topics/window1.h"
#include "widgets/limitedtextarea.h"
#include "windows/windows.h"

#include <memory>
#include <QClipboard>
#include <QDir>
#include <QLabel>
#include <QTest>

using namespace WindowDriver;
using Rows = QList<QStringList>;

namespace {
// 21 characters in the 15-character name field, and parameter names longer than 15.
const QByteArray kTopics = "Restaurants in Berlin\tName of the restaurant\tTelephone number\t"
                           "Street and number\tDistrict of Berlin\tSpeciality of the house\t\n"
                           "Books\tTitle\tAuthor\tPublisher\tYear\tShelf\t\n";
// Cells longer than the 30 characters of the fields and the 80 of the text area.
const QByteArray kRows = "Zur letzten Instanz, the oldest one\t+49 30 242 55 28 (call after noon)\t"
                         "Waisenstrasse 14-16, in the Nikolaiviertel, behind the old town wall, "
                         "near the Klosterstrasse underground station\tMitte, right by the river\t"
                         "Eisbein with sauerkraut and mash\t\n"
                         "Short\t1\t2\t3\t4\t\n";
const QString kTopicsFile = QStringLiteral("notaratopics.txt");
const QString kRowsFile = QStringLiteral("Restaurants in Berlin.txt");

QString repeated(const QString& text, int times) {
    QString result;
    for (int i = 0; i < times; ++i)
        result += text;
    return result;
}

void paste(QWidget* field, const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    field->setFocus();
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
}
} // namespace

class TestFieldLimits : public QObject {
    Q_OBJECT

    std::unique_ptr<ProgramSession> m_session;

    // The files of the data folder, in sorted order.
    QStringList entries(const QStringList& plus = {}) const {
        QStringList names = QDir(m_session->data.dataPath())
                                .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        names += plus;
        names.sort();
        return names;
    }

    static QStringList texts(Window1* w) {
        return {w->TextField1->text(), w->TextField2->text(), w->TextField3->text(),
                w->TextField4->text(), w->TextField5->text(), w->TextField6->text()};
    }
    static QStringList texts(Window2* w) {
        return {w->TextField1->text(), w->TextField2->text(), w->TextField3->text(),
                w->TextField4->text(), w->TextField5->text()};
    }

private slots:
    void init() {
        m_session = std::make_unique<ProgramSession>();
        m_session->data.writeFile(kTopicsFile, kTopics);
        m_session->data.writeFile(kRowsFile, kRows);
        Windows::state().loadPrefs();
    }

    void cleanup() { m_session.reset(); }

    // A topic whose name and parameter names are longer than the fields: clicking it shows them
    // whole, and Update, Use and Add act on the whole values, so that only what the user changed
    // changes.
    void longTopicValuesStayWhole_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QByteArray>("topicsAfter");
        QTest::newRow("Update, nothing changed") << "Update" << kTopics;
        QTest::newRow("Use") << "Use" << kTopics;
        QTest::newRow("Add under a new name")
            << "Add"
            << kTopics + "Cafes\tName of the restaurant\tTelephone number\tStreet and number\t"
                         "District of Berlin\tSpeciality of the house\t\n";
    }

    void longTopicValuesStayWhole() {
        QFETCH(QString, action);
        QFETCH(QByteArray, topicsAfter);
        // Afterwards the folder holds what it held, and the window positions.
        const QStringList expectedEntries = entries({QStringLiteral("notara2.txt")});
        Window1* topics = ProgramSession::topicsWindow();
        QVERIFY(topics);
        clickRow(topics->LB1, 0);
        const QStringList row = topics->model()->row(0);
        QCOMPARE(row.first(), QStringLiteral("Restaurants in Berlin"));
        QCOMPARE(texts(topics), row);

        if (action == u"Update") {
            click(topics->MyUpdate);
            QCOMPARE(topics->model()->row(0), row);
        } else if (action == u"Use") {
            click(topics->UseTopic);
            Window2* rows = Windows::existingWindow2();
            QVERIFY(rows);
            QCOMPARE(rows->windowTitle(), QStringLiteral("Restaurants in Berlin"));
            QCOMPARE(rows->Label10->text(), QStringLiteral("Speciality of the house"));
            QCOMPARE(rows->model()->rowCount(), 2);
            click(rows->ShowTopics);
        } else {
            typeInto(topics->TextField1, "Cafes");
            click(topics->AddTopic);
        }
        QVERIFY(m_session->user.shown.isEmpty()); // no question of a rename, no refusal
        App::quitProgram(0);
        QVERIFY(App::isQuitting());
        QCOMPARE(m_session->data.readFile(kTopicsFile), topicsAfter);
        QCOMPARE(m_session->data.readFile(kRowsFile), kRows);
        QCOMPARE(entries(), expectedEntries);
    }

    // The same for rows whose cells are longer than the fields and the text area.
    void longRowValuesStayWhole_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QByteArray>("rowsAfter");
        const QByteArray first = kRows.left(kRows.indexOf('\n') + 1);
        QTest::newRow("Update, nothing changed") << "Update" << kRows;
        QTest::newRow("Add with a new name")
            << "Add" << kRows + "Prater" + first.mid(first.indexOf('\t'));
        QTest::newRow("Update of the fourth field only")
            << "Update fourth"
            << QByteArray("Zur letzten Instanz, the oldest one\t"
                          "+49 30 242 55 28 (call after noon)\t"
                          "Waisenstrasse 14-16, in the Nikolaiviertel, behind the old "
                          "town wall, near the Klosterstrasse underground station\t"
                          "Mitte\tEisbein with sauerkraut and mash\t\nShort\t1\t2\t3\t4\t\n");
    }

    void longRowValuesStayWhole() {
        QFETCH(QString, action);
        QFETCH(QByteArray, rowsAfter);
        // Afterwards the folder holds what it held, and the window positions.
        const QStringList expectedEntries = entries({QStringLiteral("notara2.txt")});
        Window2* rows = ProgramSession::openTopic(0);
        QVERIFY(rows);
        clickRow(rows->LB1, 0);
        const QStringList row = rows->model()->row(0);
        QVERIFY(row[0].size() > 30 && row[2].size() > 80);
        QCOMPARE(texts(rows), row);
        QCOMPARE(rows->fieldValues(), row);

        if (action == u"Add") {
            typeInto(rows->TextField1, "Prater");
            click(rows->AddRow);
        } else {
            if (action == u"Update fourth")
                typeInto(rows->TextField4, "Mitte");
            m_session->user.answers = {true};
            click(rows->MyUpdate);
            QCOMPARE(m_session->user.questions().size(), 1);
        }
        click(rows->ShowTopics);
        QCOMPARE(m_session->user.messages(), QStringList());
        QCOMPARE(m_session->data.readFile(kRowsFile), rowsAfter);
        QCOMPARE(m_session->data.readFile(kTopicsFile), kTopics);
        QCOMPARE(entries(), expectedEntries);
    }

    // A field holding a value longer than its limit may be edited within that value's length,
    // never beyond it.
    void aLongValueIsEditedWithinItsLength() {
        Window1* topics = ProgramSession::topicsWindow();
        QVERIFY(topics);
        clickRow(topics->LB1, 0);
        QLineEdit* name = topics->TextField1;
        QCOMPARE(name->cursorPosition(), 0); // it shows its beginning
        name->setFocus();
        name->end(false);
        QTest::keyClicks(name, "!");
        QCOMPARE(name->text(), QStringLiteral("Restaurants in Berlin"));
        paste(name, QStringLiteral("more"));
        QCOMPARE(name->text(), QStringLiteral("Restaurants in Berlin"));
        QTest::keyClick(name, Qt::Key_Backspace);
        QTest::keyClicks(name, "N");
        QCOMPARE(name->text(), QStringLiteral("Restaurants in BerliN"));
        QTest::keyClick(name, Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(name, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(name->text(), QStringLiteral("Restaurants in Berlin"));
    }

    // Pasting or typing past a limit keeps the characters that fit and cuts none in two:
    // characters outside the Basic Multilingual Plane, letters with combining marks, flags and
    // emoji sequences count as the one character the user sees.
    void pastingPastALimitKeepsWholeCharacters_data() {
        QTest::addColumn<QString>("field"); // "name", "row field", "text area"
        QTest::addColumn<QString>("already");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("expected");

        const QString grin = QStringLiteral(u"😀");
        const QString eAcute = QStringLiteral(u"e\u0301");
        const QString flag = QStringLiteral(u"🇩🇪");
        const QString family = QStringLiteral(u"👨\u200D👩\u200D👧");
        QTest::newRow("eight emoji fit in fifteen")
            << "name" << QString() << repeated(grin, 8) << repeated(grin, 8);
        QTest::newRow("sixteen emoji, fifteen kept")
            << "name" << QString() << repeated(grin, 16) << repeated(grin, 15);
        QTest::newRow("two emoji after 29 characters")
            << "row field" << QString(29, u'x') << grin + grin << QString(29, u'x') + grin;
        QTest::newRow("an emoji after 30 characters")
            << "row field" << QString(30, u'x') << grin << QString(30, u'x');
        QTest::newRow("combining marks") << "name" << QStringLiteral("Caf") << repeated(eAcute, 14)
                                         << QStringLiteral("Caf") + repeated(eAcute, 12);
        QTest::newRow("a combining mark joins the last character")
            << "name" << QString(15, u'e') << QStringLiteral(u"\u0301\u0301x")
            << QString(15, u'e') + QStringLiteral(u"\u0301\u0301");
        QTest::newRow("flags") << "name" << QString() << repeated(flag, 20) << repeated(flag, 15);
        QTest::newRow("emoji sequences") << "row field" << QString(28, u'y') << repeated(family, 3)
                                         << QString(28, u'y') + repeated(family, 2);
        QTest::newRow("text area, two emoji after 79 characters")
            << "text area" << QString(79, u'z') << grin + grin << QString(79, u'z') + grin;
        QTest::newRow("text area, combining marks")
            << "text area" << QString(78, u'z') << repeated(eAcute, 3)
            << QString(78, u'z') + repeated(eAcute, 2);
        QTest::newRow("text area, line breaks become spaces")
            << "text area" << QString(76, u'z') << QStringLiteral(u"a\u2029b\u2028c\nd")
            << QString(76, u'z') + QStringLiteral("a b ");
    }

    void pastingPastALimitKeepsWholeCharacters() {
        QFETCH(QString, field);
        QFETCH(QString, already);
        QFETCH(QString, pasted);
        QFETCH(QString, expected);
        QWidget* target = nullptr;
        std::function<QString()> text;
        std::function<QString()> stored;
        if (field == u"name") {
            Window1* topics = ProgramSession::topicsWindow();
            QVERIFY(topics);
            target = topics->TextField1;
            text = [topics] { return topics->TextField1->text(); };
        } else {
            Window2* rows = ProgramSession::openTopic(1);
            QVERIFY(rows);
            if (field == u"row field") {
                target = rows->TextField2;
                text = [rows] { return rows->TextField2->text(); };
            } else {
                target = rows->TextField3;
                text = [rows] { return rows->TextField3->text(); };
            }
        }
        target->setFocus();
        QTest::keyClicks(target, already);
        QCOMPARE(text(), already);
        paste(target, pasted);
        QCOMPARE(text(), expected);
        // Typing goes on up to the limit, and no further.
        const int limit = field == u"name" ? 15 : field == u"text area" ? 80 : 30;
        QVERIFY(TextLimit::length(expected) <= limit);
        QTest::keyClicks(target, "q");
        QCOMPARE(text(), TextLimit::length(expected) < limit ? expected + u'q' : expected);
    }

    // A topic named with eight emoji makes a rows file of that name, not one ending in "?".
    void aTopicOfEightEmojiKeepsItsName() {
        Window1* topics = ProgramSession::topicsWindow();
        QVERIFY(topics);
        const QString name = repeated(QStringLiteral(u"😀"), 8);
        paste(topics->TextField1, name);
        click(topics->AddTopic);
        QCOMPARE(topics->model()->cell(2, 0), name);
        clickRow(topics->LB1, 2);
        click(topics->UseTopic);
        Window2* rows = Windows::existingWindow2();
        QVERIFY(rows);
        QCOMPARE(rows->windowTitle(), name);
        typeInto(rows->TextField1, "Row");
        click(rows->AddRow);
        click(rows->ShowTopics);
        QVERIFY(m_session->user.shown.isEmpty());
        QCOMPARE(m_session->data.readFile(name + QStringLiteral(".txt")),
                 QByteArray("Row\t\t\t\t\t\n"));
        QVERIFY(m_session->data.readFile(kTopicsFile).endsWith(name.toUtf8() + "\t\t\t\t\t\t\n"));
    }
};

QTEST_MAIN(TestFieldLimits)
#include "tst_fieldlimits.moc"
