// The find bar of both main windows, driven as a user would: which rows show, what the buttons
// do to the rows shown, and what reaches the files.
#include "prefs/directives.h"
#include "prefs/prefmodule.h"
#include "state/sharedstate.h"
#include "support/programsession.h"
#include "support/recordingsurface.h"
#include "support/windowdriver.h"
#include "table/tablemodel.h"
#include "topic_rows/window2.h"
#include "topics/window1.h"
#include "widgets/findbar.h"
#include "widgets/limitedtextarea.h"
#include "widgets/listbox.h"
#include "widgets/menubars.h"
#include "windows/windows.h"

#include <memory>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QTest>
#include <QToolButton>

using namespace WindowDriver;

namespace {
// One line per topic: its name, then its five headings, each cell ended by a TAB. Doctors comes
// first, so it is topic 0, which openDoctors opens. Finding "NAME" matches the heading cells of
// Doctors and Plants, but not those of Books.
const QByteArray kTopics = "Doctors\tName\tTelephone\tStreet\tCity\tSpeciality\t\n"
                           "Books\tTitle\tAuthor\tPublisher\tYear\tShelf\t\n"
                           "Plants\tName\tLatin\tPlace\tWater\tLight\t\n";
// Six Doctors rows as the file holds them, each ending in TAB and LF. The mixed letter case and
// accents (Zürich against ZURICH, Genève, ÉMILE, lower-case adams and jones) are what the find
// cases below test. Index 4 is jones, the row that the button cases change, remove or copy.
const QList<QByteArray> kRows{"Smith\t555 1234\tHigh Street 1\tZürich\tEyes\t\n",
                              "adams\t555 9876\tLow Road 2\tVillage\tTeeth\t\n",
                              "Brown\t555 0000\tMill Lane 3\tGenève\tHeart\t\n",
                              "ÉMILE\t555 1111\tRue de la Paix\tParis\tSkin\t\n",
                              "jones\t555 2222\tStation Road\tZURICH\tBones\t\n",
                              "Green\t555 3333\tQuay 7\tHarbour\tHeart\t\n"};

// Joins the rows with nothing between them, since each row carries its own line end. It gives both
// the file written before opening and the bytes expected after saving.
QByteArray rowsFile(const QList<QByteArray>& rows) {
    QByteArray file;
    for (const QByteArray& row : rows)
        file += row;
    return file;
}

// Reads column 0 of the list's model row by row, so it gives the names the find lets through, in
// the order shown.
QStringList shownNames(ListBox* list) {
    QStringList names;
    for (int row = 0; row < list->model()->rowCount(); ++row)
        names << list->model()->index(row, 0).data().toString();
    return names;
}

// Ctrl+F's menu item, then the text typed into the find field.
void find(ListWindow* window, const QString& text) {
    // The focus check that follows requires this to put the focus in the find field; otherwise the
    // key clicks below would go to another widget.
    MenuBars::findItem(window, "EditFind")->trigger();
    QLineEdit* field = window->findBar()->field();
    QCOMPARE(QApplication::focusWidget(), field);
    // Clearing whatever text is already there lets a second find in the same window start from an
    // empty field, as escapeKeepsTheSelection needs.
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    // One key per character, also for letters that no key of QTest's stands for.
    for (const QChar c : text) {
        // Characters below 0x80 fit in one Latin-1 byte for keyClick. Any other character goes out
        // as Key_unknown carrying the character as its text, so the field still receives it.
        if (c.unicode() < 0x80)
            QTest::keyClick(field, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}
} // namespace

// Each test function gets a new ProgramSession from init and loses it in cleanup, so files and
// answers never carry over between tests.
class TestFind : public QObject {
    Q_OBJECT

    std::unique_ptr<ProgramSession> m_session;

    // Writes the six rows before opening topic 0. It relies on init having already written the
    // topics file.
    Window2* openDoctors() {
        m_session->data.writeFile("Doctors.txt", rowsFile(kRows));
        return ProgramSession::openTopic(0);
    }

private slots:
    // Runs before every test function and before every data row: a fresh session, the three topics
    // on disk, then the prefs loaded.
    void init() {
        m_session = std::make_unique<ProgramSession>();
        m_session->data.writeFile("notaratopics.txt", kTopics);
        Windows::state().loadPrefs();
    }

    // Destroys the session after each test, so the next init starts from nothing.
    void cleanup() { m_session.reset(); }

    // Worked cases: "zurich" finds Smith (Zürich) and jones (ZURICH). "oad" lies inside "Low Road
    // 2" and "Station Road". "555 " is in every Telephone cell, so all six rows show, in file
    // order.
    void showsTheRowsThatHoldTheText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("letter case") << "SMITH" << QStringList{"Smith"};
        QTest::newRow("accents in the rows") << "zurich" << QStringList{"Smith", "jones"};
        QTest::newRow("accent typed") << "émile" << QStringList{"ÉMILE"};
        QTest::newRow("accent left out") << "geneve" << QStringList{"Brown"};
        QTest::newRow("any column") << "heart" << QStringList{"Brown", "Green"};
        QTest::newRow("inside a value") << "oad" << QStringList{"adams", "jones"};
        QTest::newRow("no match") << "dentist" << QStringList{};
        QTest::newRow("every row")
            << "555 " << QStringList{"Smith", "adams", "Brown", "ÉMILE", "jones", "Green"};
    }

    void showsTheRowsThatHoldTheText() {
        QFETCH(QString, text);
        QFETCH(QStringList, shown);
        Window2* w = openDoctors();
        QVERIFY(w);
        // Both are taken before the find, so the checks below can compare the window with and
        // without the bar.
        const QRect content = w->contentGeometry();
        const int height = w->height();

        find(w, text);
        QCOMPARE(shownNames(w->LB1), shown);
        // For example, "heart" shows two rows, so the label must read "2 of 6 rows".
        QCOMPARE(w->findBar()->count()->text(), QStringLiteral("%1 of 6 rows").arg(shown.size()));
        // The bar is below the buttons; the window grows by its height only, and the content
        // area, as saved, is the same.
        QVERIFY(w->findBar()->isVisible());
        QCOMPARE(w->height(), height + w->findBar()->height());
        QVERIFY(w->findBar()->geometry().top() >= w->ShowTopics->geometry().bottom());
        QCOMPARE(w->contentGeometry(), content);
        // The button's place depends only on the content height, which has not changed, so showing
        // the bar does not move it.
        QCOMPARE(w->ShowTopics->geometry(), QRect(872, 202 + content.height() - 256, 100, 20));

        // Escape in the field hides the bar, puts back the height taken before the find and shows
        // all six rows again.
        QTest::keyClick(w->findBar()->field(), Qt::Key_Escape);
        QVERIFY(!w->findBar()->isVisible());
        QCOMPARE(w->height(), height);
        QCOMPARE(w->model()->rowCount(), 6);
        QVERIFY(m_session->user.shown.isEmpty());
    }

    // Update, Delete and Add act on the rows shown; the file always holds every row.
    void buttonsUnderAFind_data() {
        // Each case gives the button's object name, the names expected to show afterwards and the
        // exact bytes expected in the saved file.
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("shownAfter");
        QTest::addColumn<QByteArray>("saved");
        QList<QByteArray> updated = kRows;
        // Update changes jones's Telephone to 999 and keeps "Station Road", so the row still holds
        // "road".
        updated[4] = "jones\t999\tStation Road\tZURICH\tBones\t\n";
        QList<QByteArray> deleted = kRows;
        deleted.removeAt(4);
        QList<QByteArray> added = kRows;
        // Add Row keeps jones's other cells under a new name, so the new row holds "road" as well.
        added << "Newman\t999\tStation Road\tZURICH\tBones\t\n";
        QTest::newRow("Update") << "MyUpdate" << QStringList{"adams", "jones"} << rowsFile(updated);
        QTest::newRow("Delete") << "MyDelete" << QStringList{"adams"} << rowsFile(deleted);
        QTest::newRow("Add Row") << "AddRow" << QStringList{"adams", "jones", "Newman"}
                                 << rowsFile(added);
    }

    // "road" shows adams and jones. Row 1 is jones, whose cells fill the text fields. Add Row
    // first renames it Newman, and every case types 999 into Telephone.
    void buttonsUnderAFind() {
        QFETCH(QString, button);
        QFETCH(QStringList, shownAfter);
        QFETCH(QByteArray, saved);
        Window2* w = openDoctors();
        QVERIFY(w);
        find(w, "road");
        QCOMPARE(shownNames(w->LB1), (QStringList{"adams", "jones"}));
        clickRow(w->LB1, 1);
        QCOMPARE(w->TextField1->text(), QStringLiteral("jones"));
        if (button == u"AddRow")
            typeInto(w->TextField1, "Newman");
        typeInto(w->TextField2, "999");
        // Queues one yes before the click, for the question the button may ask.
        m_session->user.answers = {true};
        click(w->findChild<QPushButton*>(button));
        QCOMPARE(shownNames(w->LB1), shownAfter);
        // The total comes from the saved file's line count. For example, Delete gives "1 of 5
        // rows" and Add Row gives "3 of 7 rows".
        QCOMPARE(w->findBar()->count()->text(),
                 QStringLiteral("%1 of %2 rows").arg(shownAfter.size()).arg(saved.count('\n')));
        QCOMPARE(w->LB1->selectedRow(), -1);
        click(w->ShowTopics); // saves, and ends the find
        // The file holds every row, including the four the find hid, in their original order.
        QCOMPARE(m_session->savedFile("Doctors.txt"), saved);
        QVERIFY(m_session->user.messages().isEmpty());

        // Reopening topic 0 gives back the same window, with the bar hidden and every saved row in
        // its model.
        Window2* again = ProgramSession::openTopic(0);
        QCOMPARE(again, w);
        QVERIFY(!w->findBar()->isVisible());
        QCOMPARE(w->model()->rowCount(), saved.count('\n'));
    }

    // A change that takes the text out of a row leaves the row in the list as new until the text
    // changes; a sort puts the rows shown in order and sorts every row for the file.
    void updateAndSortUnderAFind() {
        // "heart" shows Brown and Green, in file order.
        Window2* w = openDoctors();
        QVERIFY(w);
        find(w, "heart");
        // Twice on the Telephone heading: descending.
        QHeaderView* heading = w->LB1->horizontalHeader();
        // Five pixels inside section 1 (Telephone, the second column), at half the header's
        // height.
        const QPoint telephone(heading->sectionViewportPosition(1) + 5, heading->height() / 2);
        QTest::mouseClick(heading->viewport(), Qt::LeftButton, {}, telephone);
        QTest::mouseClick(heading->viewport(), Qt::LeftButton, {}, telephone);
        // Descending by Telephone: Green (555 3333) comes before Brown (555 0000).
        QCOMPARE(shownNames(w->LB1), (QStringList{"Green", "Brown"}));
        clickRow(w->LB1, 0);
        w->TextField5->clear();
        QTest::keyClicks(w->TextField5, "Lungs");
        m_session->user.answers = {true};
        click(w->MyUpdate);
        QCOMPARE(shownNames(w->LB1), (QStringList{"Green", "Brown"}));
        // Green now reads Lungs and no longer holds "heart", yet it stays and is counted as new.
        QCOMPARE(w->findBar()->count()->text(), QStringLiteral("2 of 6 rows, 1 new"));
        // The text becomes "hear", so the list is searched again. Green has no "hear" (Harbour
        // does not match), so it drops out.
        QTest::keyClick(w->findBar()->field(), Qt::Key_Backspace);
        QCOMPARE(shownNames(w->LB1), QStringList{"Brown"});
        QCOMPARE(w->findBar()->count()->text(), QStringLiteral("1 of 6 rows"));
        click(w->ShowTopics);
        // All six rows are sorted by Telephone, descending: adams 9876, Green 3333, jones 2222,
        // Smith 1234, ÉMILE 1111, Brown 0000.
        QCOMPARE(m_session->savedFile("Doctors.txt"),
                 rowsFile({kRows[1], "Green\t555 3333\tQuay 7\tHarbour\tLungs\t\n", kRows[4],
                           kRows[0], kRows[3], kRows[2]}));
    }

    // Escape ends the find, wherever the focus is, and keeps the row the user picked.
    void escapeKeepsTheSelection() {
        Window2* w = openDoctors();
        QVERIFY(w);
        const int height = w->height();
        find(w, "heart");
        // Under "heart", row 1 is Green, which is row 5 of the full list.
        clickRow(w->LB1, 1);
        QCOMPARE(w->TextField1->text(), QStringLiteral("Green"));
        w->TextField2->setFocus();
        QTest::keyClick(w->TextField2, Qt::Key_End);
        QTest::keyClicks(w->TextField2, " ext 4"); // the user's edit is not lost
        QTest::keyClick(w->TextField2, Qt::Key_Escape);
        QVERIFY(!w->findBar()->isVisible());
        QCOMPARE(w->model()->rowCount(), 6);
        // The selection moves from shown row 1 to full row 5.
        QCOMPARE(w->LB1->selectedRow(), 5);
        QCOMPARE(w->TextField2->text(), QStringLiteral("555 3333 ext 4"));
        QCOMPARE(w->height(), height);

        // The close button does the same; the focus goes back to the list from the field.
        find(w, "zurich");
        QCOMPARE(w->LB1->selectedRow(), -1); // Green does not show
        QCOMPARE(w->TextField1->text(), QString());
        // Under "zurich", row 1 is jones, full row 4.
        clickRow(w->LB1, 1);
        w->findBar()->field()->setFocus();
        QTest::mouseClick(w->findBar()->closeButton(), Qt::LeftButton);
        QCOMPARE(w->LB1->selectedRow(), 4);
        QCOMPARE(QApplication::focusWidget(), w->LB1);
        QCOMPARE(w->findBar()->field()->text(), QString()); // a find is never kept
    }

    // Print Information prints the rows shown, in their order.
    void printUnderAFind() {
        // "zurich" shows Smith and jones.
        Window2* w = openDoctors();
        QVERIFY(w);
        find(w, "zurich");
        auto record = std::make_shared<RecordingSurface::Record>();
        // Queues a factory that the print dialog's answer uses. Its surface is 700 by 500 and
        // records into the shared record that is read below.
        m_session->user.printAnswers
            << [record](bool) { return std::make_unique<RecordingSurface>(700, 500, record); };
        MenuBars::findItem(w, "FilePrintInformation")->trigger();
        QStringList printed;
        // Collects the text items from every page, in page order.
        for (const RecordingSurface::Page& page : record->pages) {
            for (const RecordingSurface::Text& text : page.texts)
                printed << text.text;
        }
        QVERIFY(record->finished);
        QVERIFY2(printed.contains("Smith") && printed.contains("jones"),
                 qPrintable(printed.join('|')));
        for (const char* hidden : {"adams", "Brown", "ÉMILE", "Green"})
            QVERIFY2(!printed.contains(QString::fromUtf8(hidden)), hidden);
        // Printing leaves the find in place: the model still shows two rows.
        QCOMPARE(w->model()->rowCount(), 2);
    }

    // Export writes the rows shown, in their order, as printing does; imported rows show with
    // them, also those that lack the text, and every row is saved.
    void exportAndImportUnderAFind() {
        Window2* w = openDoctors();
        QVERIFY(w);
        find(w, "zurich");
        const QString exported = m_session->data.configPath() + "/out.txt";
        m_session->user.fileAnswers << exported;
        // The chosen filter selects the TAB-separated format. The expected output starts with a
        // heading line and drops the TAB that ends each cell in the data file.
        m_session->user.chosenFilter = "Text, TAB-separated (*.txt *.tsv)";
        MenuBars::findItem(w, "FileExportRows")->trigger();
        QFile file(exported);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("Name\tTelephone\tStreet\tCity\tSpeciality\n"
                                            "Smith\t555 1234\tHigh Street 1\tZürich\tEyes\n"
                                            "jones\t555 2222\tStation Road\tZURICH\tBones\n"));

        const QString imported = m_session->data.configPath() + "/in.csv";
        QFile in(imported);
        QVERIFY(in.open(QIODevice::WriteOnly));
        // Two CSV rows with CRLF line ends. Kurz holds Zürich; Lang holds nothing that matches
        // "zurich".
        in.write("Kurz,1,Bahnhofstrasse,Zürich,Eyes\r\nLang,2,Main Street,Bern,Ears\r\n");
        in.close();
        m_session->user.fileAnswers << imported;
        // Answers the heading question with choice 0. The expected rows show the first CSV line
        // imported as data.
        m_session->user.headingAnswer = 0;
        MenuBars::findItem(w, "FileImportRows")->trigger();
        QCOMPARE(shownNames(w->LB1), (QStringList{"Smith", "jones", "Kurz", "Lang"}));
        // Four show: the two found and the two imported. The total is 6 + 2 = 8, and Lang counts
        // as new because it lacks the text.
        QCOMPARE(w->findBar()->count()->text(), QStringLiteral("4 of 8 rows, 1 new"));
        QCOMPARE(m_session->savedFile("Doctors.txt"),
                 rowsFile(kRows) + "Kurz\t1\tBahnhofstrasse\tZürich\tEyes\t\n"
                                   "Lang\t2\tMain Street\tBern\tEars\t\n");
        QVERIFY(m_session->user.messages().isEmpty());
    }

    // In the Topics window: Delete, Add and Use under a find; names are unique among all
    // topics, also those that do not show; topics are not dragged while a find is active.
    void topicsUnderAFind() {
        // A Plants file with one row, for the double-click below to open.
        m_session->data.writeFile("Plants.txt", "Rose\t\t\t\t\t\n");
        Window1* w = ProgramSession::topicsWindow();
        QVERIFY(w);
        const int savedHeight = Windows::state().prefs.Window1Height;
        // "NAME" matches the Name heading cells of Doctors and Plants; Books has Title instead.
        find(w, "NAME");
        QCOMPARE(shownNames(w->LB1), (QStringList{"Doctors", "Plants"}));
        QCOMPARE(Windows::state().prefs.Window1Height, savedHeight);
        // Dragging topics is off while the find is active.
        QVERIFY(
            !w->LB1->model()->flags(w->LB1->model()->index(0, 0)).testFlag(Qt::ItemIsDragEnabled));

        // Rejected although the case differs and Books does not show, so uniqueness is checked
        // against every topic.
        typeInto(w->TextField1, "books");
        typeInto(w->TextField2, "Name");
        click(w->AddTopic);
        QCOMPARE(m_session->user.messages(),
                 QStringList{"Sorry, that Topic already exists!  Try another name."});
        m_session->user.clear();
        typeInto(w->TextField1, "Cars");
        // Cars has a Name heading, so it holds the text as well as being newly added.
        click(w->AddTopic);
        QCOMPARE(shownNames(w->LB1), (QStringList{"Doctors", "Plants", "Cars"}));

        // Row 0 is Doctors, which the delete removes from the saved topics file.
        clickRow(w->LB1, 0);
        m_session->user.answers = {true};
        click(w->MyDelete);
        QCOMPARE(shownNames(w->LB1), (QStringList{"Plants", "Cars"}));
        QCOMPARE(m_session->savedFile("notaratopics.txt"),
                 QByteArray("Books\tTitle\tAuthor\tPublisher\tYear\tShelf\t\n"
                            "Plants\tName\tLatin\tPlace\tWater\tLight\t\n"
                            "Cars\tName\t\t\t\t\t\n"));

        // Row 0 is now Plants, so the double-click opens its window with the single Rose row.
        doubleClickRow(w->LB1, 0);
        Window2* plants = Windows::existingWindow2();
        QVERIFY(plants);
        QCOMPARE(plants->windowTitle(), QStringLiteral("Plants"));
        QCOMPARE(plants->model()->rowCount(), 1);
        QCOMPARE(Windows::state().prefs.Window1Height, savedHeight);
    }
};

// Creates the application object the widgets need, then runs every private slot, each with each of
// its data rows.
QTEST_MAIN(TestFind)
#include "tst_find.moc"
