// The Specific Topic window and the hand-over between the two main windows, driven through
// their controls with the user played by ScriptedPlatform.
#include "app/app.h"
#include "prefs/directives.h"
#include "prefs/prefmodule.h"
#include "state/sharedstate.h"
#include "support/programsession.h"
#include "support/scriptedplatform.h"
#include "support/testdatafolder.h"
#include "support/windowdriver.h"
#include "table/sortkeymaker.h"
#include "table/tablemodel.h"
#include "topic_rows/window2.h"
#include "topics/window1.h"
#include "widgets/findbar.h"
#include "widgets/limitedtextarea.h"
#include "widgets/listbox.h"
#include "widgets/menubars.h"
#include "windows/windows.h"

#include <algorithm>
#include <memory>
#include <QClipboard>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QTest>

using namespace WindowDriver;

namespace {
// Two topics, Doctors in row 0 and Books in row 1, with five headings each.
const QByteArray kTopics = "Doctors\tName\tTelephone\tStreet\tCity\tSpeciality\t\n"
                           "Books\tTitle\tAuthor\tPublisher\tYear\tShelf\t\n";
// Three Doctors rows in the rows file's format; adams in lower case lets the sorting slots show
// that letter case is ignored.
const QByteArray kDoctorsRows = "Smith\t555 1234\tHigh Street 1\tTown\tEyes\t\n"
                                "adams\t555 9876\tLow Road 2\tVillage\tTeeth\t\n"
                                "Brown\t555 0000\tMill Lane 3\tCity\tHeart\t\n";
} // namespace

class TestWindow2 : public QObject {
    Q_OBJECT

    std::unique_ptr<ProgramSession> m_session;

    // Both helpers come from ProgramSession: topicsWindow gives the Topics window and openTopic
    // opens the topic at a row of that list as a Window2.
    static Window1* topicsWindow() { return ProgramSession::topicsWindow(); }
    static Window2* openTopic(int row) { return ProgramSession::openTopic(row); }

    // fieldValues gives the five fields' texts; an emptied window gives QStringList(5).
    static QStringList fieldTexts(Window2* w) { return w->fieldValues(); }

private slots:
    // Every slot starts with the two topics written and the preferences read; a slot that wants a
    // rows file writes it before opening the topic.
    void init() {
        m_session = std::make_unique<ProgramSession>();
        m_session->data.writeFile("notaratopics.txt", kTopics);
        Windows::state().loadPrefs();
    }

    void cleanup() { m_session.reset(); }

    void openingATopicShowsItsRows() {
        m_session->data.writeFile("Doctors.txt", kDoctorsRows);
        Window2* w = openTopic(0);
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Doctors"));
        // Each heading appears on two labels, paired here from Label1 and Label5 through to Label9
        // and Label10.
        const QList<QPair<QLabel*, QString>> labels{
            {w->Label1, "Name"},       {w->Label5, "Name"},   {w->Label2, "Telephone"},
            {w->Label6, "Telephone"},  {w->Label3, "Street"}, {w->Label7, "Street"},
            {w->Label4, "City"},       {w->Label8, "City"},   {w->Label9, "Speciality"},
            {w->Label10, "Speciality"}};
        for (const auto& [label, text] : labels)
            QCOMPARE(label->text(), text);
        QCOMPARE(w->model()->rowCount(), 3);
        QCOMPARE(w->model()->row(1),
                 (QStringList{"adams", "555 9876", "Low Road 2", "Village", "Teeth"}));
        QCOMPARE(w->LB1->selectedRow(), -1);
        QCOMPARE(fieldTexts(w), QStringList(5));
        // Opening a topic leaves no Topics window, and MyTopic holds the open topic's name.
        QVERIFY(!Windows::existingWindow1());
        QCOMPARE(Windows::state().topic.MyTopic, QStringLiteral("Doctors"));
        // Opening reads the topics file without writing it, while the preferences file is written
        // with two lines.
        QCOMPARE(m_session->data.readFile("notaratopics.txt"), kTopics);
        QCOMPARE(m_session->data.readFile("notara2.txt").count('\n'), 2);

        // Clicking row 2 fills the five fields with Brown's cells; clicking row 0 then replaces
        // them.
        clickRow(w->LB1, 2);
        QCOMPARE(fieldTexts(w), (QStringList{"Brown", "555 0000", "Mill Lane 3", "City", "Heart"}));
        clickRow(w->LB1, 0);
        QCOMPARE(w->TextField3->text(), QStringLiteral("High Street 1"));
    }

    // No Doctors.txt is written first, so the topic opens empty and the two added rows are all
    // that ShowTopics saves.
    void topicsButtonThenAnotherTopic() {
        Window2* w = openTopic(0);
        QVERIFY(w);
        typeInto(w->TextField1, "Jones");
        click(w->AddRow);
        typeInto(w->TextField1, "Jones");
        typeInto(w->TextField2, "555");
        click(w->AddRow);
        QVERIFY(m_session->user.shown.isEmpty()); // two rows of one name are fine
        // The window is moved and resized so that, once ShowTopics hides it, reopening another
        // topic can be checked to keep this geometry.
        w->setContentTop(200);
        w->setContentHeight(300);
        const QRect geometry = w->contentGeometry();

        click(w->ShowTopics);
        // Leaving by ShowTopics writes the rows: the first Jones has five empty cells, the second
        // its telephone.
        QCOMPARE(m_session->data.readFile("Doctors.txt"),
                 QByteArray("Jones\t\t\t\t\t\nJones\t555\t\t\t\t\n"));
        // The open topic's name and CH5 are emptied on the way back.
        QCOMPARE(Windows::state().topic.MyTopic, QString());
        QCOMPARE(Windows::state().topic.CH5, QString());
        QVERIFY(!w->isVisible());
        Window1* topics = Windows::existingWindow1();
        QVERIFY(topics && topics->isVisible());
        QCOMPARE(topics->model()->rowCount(), 2); // read the topics file again

        // Opening Books, row 1, reuses the hidden Window2 and refills its title and labels from
        // Books' headings.
        Window2* again = openTopic(1);
        QCOMPARE(again, w); // the hidden window is reused
        QCOMPARE(w->windowTitle(), QStringLiteral("Books"));
        QCOMPARE(w->Label9->text(), QStringLiteral("Shelf"));
        QCOMPARE(w->model()->rowCount(), 0);
        QCOMPARE(w->contentGeometry(), geometry);
        // Books has no rows, and opening it does not create Books.txt.
        QVERIFY(!m_session->data.exists("Books.txt"));
    }

    // A second copy of the program asks this one to bring its window forward: the main window
    // that shows comes back from the task bar and in front of another window, with the keyboard,
    // and a hidden Specific Topic window stays hidden.
    void bringForwardTakesTheShownMainWindow_data() {
        // shown picks the main window that should come forward: the Topics window, an open topic's
        // window, or the Topics window after returning from a topic whose window is now hidden.
        QTest::addColumn<QString>("shown");
        QTest::newRow("Topics window") << "topics";
        QTest::newRow("Specific Topic window") << "topic";
        QTest::newRow("Topics window, a topic's window hidden") << "topics again";
    }

    void bringForwardTakesTheShownMainWindow() {
        QFETCH(QString, shown);
        QWidget* window = topicsWindow();
        QVERIFY(window);
        if (shown != u"topics") {
            Window2* topic = openTopic(0);
            QVERIFY(topic);
            window = topic;
            if (shown == u"topics again") {
                click(topic->ShowTopics);
                window = Windows::existingWindow1();
                QVERIFY(window && QTest::qWaitForWindowExposed(window));
            }
        }
        // The window is minimized and another window takes the keyboard, so bringForward must undo
        // both.
        window->showMinimized();
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));

        // The offscreen platform prints a warning for raise(); QTest::ignoreMessage expects that
        // warning and keeps it out of the output.
        if (QGuiApplication::platformName() == u"offscreen")
            QTest::ignoreMessage(QtWarningMsg, "This plugin does not support raise()");
        Windows::bringForward();
        QVERIFY(!window->isMinimized());
        QVERIFY(window->isVisible());
        QVERIFY(QTest::qWaitForWindowActive(window));
        if (shown == u"topics again")
            QVERIFY(!Windows::existingWindow2()->isVisible());
    }

    // road names the way out, and topicOpen whether a topic's window, with a row just added, is
    // open at that moment.
    void roadsOut_data() {
        QTest::addColumn<QString>("road");
        QTest::addColumn<bool>("topicOpen");
        QTest::newRow("Quit button") << "MyQuit" << false;
        QTest::newRow("Quit command, topics shown") << "FileQuit" << false;
        QTest::newRow("quit routine, topic open") << "quitProgram" << true;
        QTest::newRow("close box") << "close" << true;
    }

    void roadsOut() {
        QFETCH(QString, road);
        QFETCH(bool, topicOpen);
        m_session->data.writeFile("Doctors.txt", kDoctorsRows);
        // Books is put first, so Doctors is at row 1 and openTopic(1) opens Doctors.
        m_session->data.writeFile("notaratopics.txt", "Books\t\t\t\t\t\t\n" + kTopics);
        Window1* topics = topicsWindow();
        QVERIFY(topics);
        Window2* rows = nullptr;
        if (topicOpen) {
            rows = openTopic(1);
            QVERIFY(rows);
            typeInto(rows->TextField1, "New");
            click(rows->AddRow);
        } else {
            // With the Topics window shown, a topic is added to it instead.
            typeInto(topics->TextField1, "Cars");
            click(topics->AddTopic);
        }
        // The preferences file is removed so that its return with two lines proves that each way
        // out writes it.
        QFile::remove(m_session->data.filePath("notara2.txt"));

        if (road == u"MyQuit") {
            click(topics->MyQuit);
        } else if (road == u"FileQuit") {
            QAction* quit = MenuBars::findItem(topics, "FileQuit");
            QVERIFY(quit);
            quit->trigger();
        } else if (road == u"quitProgram") {
            // What the desktop's own Quit does (the Specific Topic window's bar has none).
            App::quitProgram(0);
        } else {
            // rows is set only when topicOpen is true, which holds for the close row.
            rows->close();
        }

        QVERIFY(App::isQuitting());
        QVERIFY(!Windows::existingWindow1());
        QVERIFY(!Windows::existingWindow2());
        QCOMPARE(m_session->data.readFile("notara2.txt").count('\n'), 2);
        if (topicOpen) {
            // The added row reaches Doctors.txt after the three rows read at the start.
            QCOMPARE(m_session->data.readFile("Doctors.txt"), kDoctorsRows + "New\t\t\t\t\t\n");
        } else {
            QVERIFY(m_session->data.readFile("notaratopics.txt").endsWith("Cars\t\t\t\t\t\t\n"));
            QCOMPARE(m_session->data.readFile("Doctors.txt"), kDoctorsRows);
        }
        // With no topic open, no rows file without a name is written.
        QVERIFY(!m_session->data.exists(".txt"));
    }

    // Each row holds the list row clicked first or -1, the name typed, the button's object name,
    // the one expected message and whether the fields end up empty.
    void refusals_data() {
        QTest::addColumn<int>("selectRow");
        QTest::addColumn<QString>("typedName");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("fieldsEmptied");
        // A nameless Add empties all five fields; every other refusal leaves them as typed.
        QTest::newRow("add without a name") << -1 << ""
                                            << "AddRow"
                                            << "The Row must have a name!" << true;
        QTest::newRow("update without a selection") << -1 << "Typed"
                                                    << "MyUpdate"
                                                    << "First, click on a row to update!" << false;
        // A selected row whose name field was cleared counts as no selection for Update, and the
        // same holds for Delete below.
        QTest::newRow("update after clearing the name")
            << 0 << ""
            << "MyUpdate"
            << "First, click on a row to update!" << false;
        QTest::newRow("delete without a selection") << -1 << "Typed"
                                                    << "MyDelete"
                                                    << "First, click on a row to delete!" << false;
        QTest::newRow("delete after clearing the name")
            << 1 << ""
            << "MyDelete"
            << "First, click on a row to delete!" << false;
    }

    void refusals() {
        QFETCH(int, selectRow);
        QFETCH(QString, typedName);
        QFETCH(QString, button);
        QFETCH(QString, message);
        QFETCH(bool, fieldsEmptied);
        m_session->data.writeFile("Doctors.txt", kDoctorsRows);
        Window2* w = openTopic(0);
        QVERIFY(w);
        if (selectRow >= 0)
            clickRow(w->LB1, selectRow);
        typeInto(w->TextField1, typedName);
        // A second field is typed so that the fields afterwards differ from any row.
        typeInto(w->TextField4, "Other");
        const QStringList before = fieldTexts(w);
        click(w->findChild<QPushButton*>(button));
        QCOMPARE(m_session->user.messages(), QStringList{message});
        QVERIFY(m_session->user.questions().isEmpty());
        QCOMPARE(fieldTexts(w), fieldsEmptied ? QStringList(5) : before);
        // The selection is the one made before the click, or -1 when none was made.
        QCOMPARE(w->LB1->selectedRow(), selectRow);
        // The model's file bytes equal the file as written, so no refusal touched a row.
        QCOMPARE(w->model()->rows().toFileBytes(), kDoctorsRows);
        if (button == u"AddRow")
            QCOMPARE(QApplication::focusWidget(), w->TextField1);
    }

    void updateAsksEveryTime_data() {
        QTest::addColumn<bool>("ok");
        QTest::newRow("ok") << true;
        QTest::newRow("cancel") << false;
    }

    // Update asks its question even when only a telephone changes.
    void updateAsksEveryTime() {
        QFETCH(bool, ok);
        m_session->data.writeFile("Doctors.txt", kDoctorsRows);
        Window2* w = openTopic(0);
        QVERIFY(w);
        clickRow(w->LB1, 1);
        typeInto(w->TextField2, "123");
        m_session->user.answers = {ok};
        click(w->MyUpdate);
        QCOMPARE(m_session->user.questions(),
                 QStringList{"Are you sure that you want to make this change?"});
        QCOMPARE(w->model()->cell(1, 1), ok ? QStringLiteral("123") : QStringLiteral("555 9876"));
        // The changed row stays at index 1, without re-sorting.
        QCOMPARE(w->model()->cell(1, 0), QStringLiteral("adams")); // keeps its place
        if (ok) {
            QCOMPARE(w->LB1->selectedRow(), -1);
            QCOMPARE(fieldTexts(w), QStringList(5));
            QCOMPARE(QApplication::focusWidget(), w->FocusHere);
            // The change is on the disk at once, without leaving the window.
            QByteArray changed = kDoctorsRows;
            changed.replace("555 9876", "123");
            // QTRY_COMPARE waits until the rows file holds the change, with no Quit or ShowTopics.
            QTRY_COMPARE(m_session->data.readFile("Doctors.txt"), changed);
        } else {
            // Cancel keeps what the user typed, and the row, for another try.
            QCOMPARE(w->LB1->selectedRow(), 1);
            QCOMPARE(fieldTexts(w),
                     (QStringList{"adams", "123", "Low Road 2", "Village", "Teeth"}));
            // After Cancel nothing waits to be saved and the file is as written.
            QVERIFY(!w->hasUnsavedRows());
            QCOMPARE(m_session->data.readFile("Doctors.txt"), kDoctorsRows);
        }
    }

    void deleteRow_data() {
        QTest::addColumn<bool>("shift");
        QTest::addColumn<QList<bool>>("answers");
        QTest::addColumn<bool>("deleted");
        QTest::newRow("cancel") << false << QList<bool>{false} << false;
        QTest::newRow("ok") << false << QList<bool>{true} << true;
        QTest::newRow("shift") << true << QList<bool>{} << true;
    }

    void deleteRow() {
        QFETCH(bool, shift);
        QFETCH(QList<bool>, answers);
        QFETCH(bool, deleted);
        // The three rows plus 50 more give 53, enough to scroll.
        QByteArray rows = kDoctorsRows;
        for (int i = 0; i < 50; ++i)
            rows += "Row " + QByteArray::number(i) + "\t\t\t\t\t\n";
        m_session->data.writeFile("Doctors.txt", rows);
        Window2* w = openTopic(0);
        QVERIFY(w);
        // Row 1 is adams; the list is then scrolled to the bottom.
        w->LB1->selectRow(1);
        w->LB1->scrollToBottom();
        const int scroll = w->LB1->scrollPosition();
        QVERIFY(scroll > 0);
        m_session->user.shift = shift;
        m_session->user.answers = answers;
        click(w->MyDelete);
        QCOMPARE(m_session->user.questions().size(), shift ? 0 : 1);
        if (!shift)
            QCOMPARE(m_session->user.questions().first(),
                     QStringLiteral("Are you sure that you want to delete this row?"));
        // A delete leaves 53 - 1 = 52 rows.
        QCOMPARE(w->model()->rowCount(), deleted ? 52 : 53);
        // QTRY_VERIFY waits for the deletion to reach the file before the file is read.
        QTRY_VERIFY(!w->hasUnsavedRows());
        QCOMPARE(m_session->data.readFile("Doctors.txt").contains("adams"), !deleted);
        // Cancel leaves the row selected and its cells in the fields.
        QCOMPARE(w->LB1->selectedRow(), deleted ? -1 : 1);
        QCOMPARE(fieldTexts(w),
                 deleted ? QStringList(5)
                         : QStringList({"adams", "555 9876", "Low Road 2", "Village", "Teeth"}));
        // One row fewer can lower the scroll maximum, so the kept position is compared after
        // limiting it to the new one.
        QCOMPARE(w->LB1->scrollPosition(),
                 std::min(scroll, w->LB1->verticalScrollBar()->maximum()));
    }

    void secondHeadingClickReversesAndSaveKeepsOrder() {
        m_session->data.writeFile("Doctors.txt", kDoctorsRows);
        Window2* w = openTopic(0);
        QVERIFY(w);
        QHeaderView* heading = w->LB1->horizontalHeader();
        // A point five pixels into heading 0, halfway down; clicking it twice sorts and then
        // reverses.
        const QPoint first(heading->sectionViewportPosition(0) + 5, heading->height() / 2);
        QTest::mouseClick(heading->viewport(), Qt::LeftButton, {}, first);
        // The first click sorts ascending without letter case: adams, Brown, Smith.
        QCOMPARE(w->model()->cell(0, 0), QStringLiteral("adams")); // letter case ignored
        QCOMPARE(w->model()->cell(2, 0), QStringLiteral("Smith"));
        QTest::mouseClick(heading->viewport(), Qt::LeftButton, {}, first);
        QCOMPARE(w->model()->cell(0, 0), QStringLiteral("Smith"));
        QCOMPARE(w->model()->cell(2, 0), QStringLiteral("adams"));
        // ShowTopics saves the rows in the reversed order shown.
        click(w->ShowTopics);
        QCOMPARE(m_session->data.readFile("Doctors.txt"),
                 QByteArray("Smith\t555 1234\tHigh Street 1\tTown\tEyes\t\n"
                            "Brown\t555 0000\tMill Lane 3\tCity\tHeart\t\n"
                            "adams\t555 9876\tLow Road 2\tVillage\tTeeth\t\n"));
    }

    // Through the headings the list shows the order people read: numbers by value, accents
    // beside their letters, rows that tie in their previous order both ways; the file gets the
    // order shown.
    void headingClicksSortAsPeopleReadAndSave() {
        // The second cell numbers each row, so the order shown reads as a string of digits; the
        // third cell is the street sorted on.
        const QByteArray zoe = "Zoe\t1\tRoom 10\t\t\t\n";
        const QByteArray emile = "\xC3\x89mile\t2\tRoom 9\t\t\t\n";
        const QByteArray okonom = "\xC3\x96konom\t3\troom 9\t\t\t\n";
        const QByteArray adams = "adams\t4\tRoom 100\t\t\t\n";
        m_session->data.writeFile("Doctors.txt", zoe + emile + okonom + adams);
        Window2* w = openTopic(0);
        QVERIFY(w);
        QHeaderView* heading = w->LB1->horizontalHeader();
        const auto clickHeading = [&](int column) {
            QTest::mouseClick(
                heading->viewport(), Qt::LeftButton, {},
                QPoint(heading->sectionViewportPosition(column) + 5, heading->height() / 2));
        };
        const auto shownNumbers = [&] {
            QString numbers;
            for (int r = 0; r < w->model()->rowCount(); ++r)
                numbers += w->model()->cell(r, 1);
            return numbers;
        };
        // Heading 2 ascending: Room 9 (2) and room 9 (3) tie apart from letter case and keep their
        // order, then Room 10 (1) and Room 100 (4), giving 2314.
        clickHeading(2);
        QCOMPARE(shownNumbers(), QStringLiteral("2314"));
        // Descending puts Room 100 and Room 10 first, while the tied pair still keeps 2 before 3,
        // giving 4123.
        clickHeading(2);
        QCOMPARE(shownNumbers(), QStringLiteral("4123"));
        // Heading 0 sorts by name: adams first, then the rows named emile and okonom here, then
        // Zoe, giving 4231.
        clickHeading(0);
        QCOMPARE(shownNumbers(), QStringLiteral("4231"));
        click(w->ShowTopics);
        // The file gets the rows in the last order shown.
        QCOMPARE(m_session->data.readFile("Doctors.txt"), adams + emile + okonom + zoe);
    }

    // A big table: a heading click, a click far down, Delete and the save that follows all act
    // on the rows the user sees.
    void largeTableActionsStayCorrect() {
        // 200000 rows, each with a name, a telephone and a street drawn from a number sequence,
        // City, and an empty last cell.
        constexpr int kRows = 200000;
        const char* words[] = {"oak", "Oak", "ELM", "ash", "Birch", "cedar", "PINE", "maple"};
        QList<QStringList> rows;
        QByteArray file;
        quint32 seed = 12345;
        for (int i = 0; i < kRows; ++i) {
            // The seed is multiplied by 1103515245 and raised by 12345 in unsigned 32-bit
            // arithmetic, which wraps, so every run from 12345 makes the same rows. The street
            // number is (seed >> 12) % 1000 times 200000 plus i, and i below 200000 keeps each one
            // different.
            seed = seed * 1103515245u + 12345u;
            // Street names are unique (the number), in mixed letter case.
            const QStringList row{QStringLiteral("Name %1").arg(i),
                                  QStringLiteral("555 %1").arg(seed % 10000),
                                  QStringLiteral("%1 %2 Road")
                                      .arg(QLatin1String(words[(seed >> 8) % 8]))
                                      .arg(qint64((seed >> 12) % 1000) * kRows + i),
                                  QStringLiteral("City"), QString()};
            rows.append(row);
            // Each file line is the five cells joined by tabs, plus the last tab and the newline.
            file += row.join(QLatin1Char('\t')).toUtf8() + "\t\n";
        }
        m_session->data.writeFile("Doctors.txt", file);
        Window2* w = openTopic(0);
        QVERIFY(w);
        // The rows come in behind the first ones.
        QTRY_COMPARE(w->model()->rowCount(), kRows);

        // Two clicks on the Street heading: descending, letter case ignored, numbers by value.
        QHeaderView* heading = w->LB1->horizontalHeader();
        const QPoint street(heading->sectionViewportPosition(2) + 5, heading->height() / 2);
        QTest::mouseClick(heading->viewport(), Qt::LeftButton, {}, street);
        QTest::mouseClick(heading->viewport(), Qt::LeftButton, {}, street);
        // The expected order is built with the same SortKeyMaker and sorted by key descending, as
        // the second click asks.
        SortKeyMaker maker;
        QList<std::pair<QByteArray, QStringList>> keyed;
        for (const QStringList& row : std::as_const(rows))
            keyed.append({maker.key(row[2]), row});
        std::sort(keyed.begin(), keyed.end(),
                  [](const auto& a, const auto& b) { return a.first > b.first; });
        for (int i = 0; i < kRows; ++i)
            rows[i] = keyed[i].second;
        // Four rows spread over the table are compared rather than all 200000.
        for (const int r : {0, 1, kRows / 2, kRows - 1})
            QCOMPARE(w->model()->row(r), rows[r]);

        // A click far down fills the fields with that row.
        const int picked = kRows - 1234;
        clickRow(w->LB1, picked);
        QCOMPARE(w->LB1->selectedRow(), picked);
        QCOMPARE(fieldTexts(w), rows[picked]);
        const int scroll = w->LB1->scrollPosition();
        QVERIFY(scroll > 0);

        // Delete removes exactly that row and leaves the list where it was.
        m_session->user.answers = {true};
        click(w->MyDelete);
        // The expected list drops the same row, so row picked is now the one that followed it.
        rows.removeAt(picked);
        QCOMPARE(w->model()->rowCount(), kRows - 1);
        QCOMPARE(w->model()->row(picked), rows[picked]);
        QCOMPARE(w->LB1->selectedRow(), -1);
        QCOMPARE(fieldTexts(w), QStringList(5));
        // The scroll position is exactly as it was before the delete.
        QCOMPARE(w->LB1->scrollPosition(), scroll);

        // The file holds the rows in the order shown.
        click(w->ShowTopics);
        QByteArray expected;
        for (const QStringList& row : rows)
            expected += row.join(QLatin1Char('\t')).toUtf8() + "\t\n";
        // The whole file is checked with a single byte comparison.
        QVERIFY(m_session->data.readFile("Doctors.txt") == expected);
    }

    // A row added during a find shows, in sight, though it lacks the text; the find bar counts it
    // as new. More text typed into the find takes it away; it is saved all the same.
    void rowAddedUnderAFindStaysUntilTheFindChanges() {
        // 60 Walker rows on Mill Road plus the three doctors make 63 rows.
        QByteArray file = kDoctorsRows;
        for (int i = 0; i < 60; ++i)
            file +=
                QStringLiteral("Walker %1\t555 %1\tMill Road %1\tTown\tEars\t\n").arg(i).toUtf8();
        m_session->data.writeFile("Doctors.txt", file);
        Window2* w = openTopic(0);
        QVERIFY(w);
        // EditFind is chosen from the window's menu to open the find bar.
        chooseItem(w, "EditFind");
        QLineEdit* findField = w->findBar()->field();
        QTest::keyClicks(findField, "road");
        // road matches Low Road 2 and the 60 Mill Road rows regardless of letter case: 61 of 63.
        QCOMPARE(w->model()->rowCount(), 61);
        QCOMPARE(w->findBar()->count()->text(), QStringLiteral("61 of 63 rows"));

        typeInto(w->TextField1, "Jones");
        typeInto(w->TextField2, "555 4321");
        click(w->AddRow);
        QCOMPARE(w->model()->rowCount(), 62);
        // The new row is the 62nd shown, index 61, and lies inside the viewport.
        const QModelIndex jones = w->model()->index(61, 0);
        QCOMPARE(jones.data().toString(), QStringLiteral("Jones"));
        QVERIFY(w->LB1->viewport()->rect().contains(w->LB1->visualRect(jones)));
        // As after every Add, no row is selected and the fields are empty for the next row.
        QCOMPARE(w->LB1->selectedRow(), -1);
        QCOMPARE(fieldTexts(w), QStringList(5));
        QCOMPARE(w->findBar()->count()->text(), QStringLiteral("62 of 64 rows, 1 new"));

        // The find becomes road 1, which matches Mill Road 1 and Mill Road 10 to 19; Jones lacks
        // it and leaves the list.
        QTest::keyClicks(findField, " 1");
        QStringList shown;
        for (int r = 0; r < w->model()->rowCount(); ++r)
            shown << w->model()->cell(r, 0);
        QCOMPARE(shown.size(), 11); // Mill Road 1 and 10 to 19
        QVERIFY(!shown.contains("Jones"));
        QCOMPARE(w->findBar()->count()->text(), QStringLiteral("11 of 64 rows"));
        // savedFile reads what the session saved for the topic; Jones is at its end though no
        // longer shown.
        QVERIFY(m_session->savedFile("Doctors.txt").endsWith("Jones\t555 4321\t\t\t\t\n"));
    }

    void tabsAndLineEndsStayOutOfStoredValues() {
        Window2* w = openTopic(0);
        QVERIFY(w);
        typeInto(w->TextField1, "Name");
        w->TextField3->setFocus();
        QTest::keyClicks(w->TextField3, "Main");
        // Return and Enter add nothing to the text.
        QTest::keyClick(w->TextField3, Qt::Key_Return);
        QTest::keyClick(w->TextField3, Qt::Key_Enter);
        QTest::keyClicks(w->TextField3, " St");
        QCOMPARE(w->TextField3->text(), QStringLiteral("Main St"));
        QTest::keyClick(w->TextField3, Qt::Key_Tab); // moves the focus on
        QCOMPARE(QApplication::focusWidget(), w->TextField4);
        // The clipboard holds a tab and a CR LF pair.
        QGuiApplication::clipboard()->setText("a\tb\r\nc");
        // Pasting into TextField3 appends at its cursor after Main St; TextField2 then gets the
        // same text.
        w->TextField3->paste();
        w->TextField2->setFocus();
        w->TextField2->paste();
        click(w->AddRow);
        // The tab becomes one space and CR LF two, giving "a b  c".
        QCOMPARE(w->model()->row(0), (QStringList{"Name", "a b  c", "Main Sta b  c", "", ""}));
        click(w->ShowTopics);
        QCOMPARE(m_session->data.readFile("Doctors.txt"),
                 QByteArray("Name\ta b  c\tMain Sta b  c\t\t\t\n"));
    }

    void textAreaKeepsItsLimit() {
        Window2* w = openTopic(0);
        QVERIFY(w);
        w->TextField3->setFocus();
        // 100 characters are typed into a field that keeps 80.
        QTest::keyClicks(w->TextField3, QString(100, QLatin1Char('x')));
        QCOMPARE(w->TextField3->text().size(), 80);
        QGuiApplication::clipboard()->setText("more");
        w->TextField3->paste();
        // A paste at the limit adds nothing.
        QCOMPARE(w->TextField3->text().size(), 80);
    }

    void placement_data() {
        QTest::addColumn<QByteArray>("prefs");
        QTest::addColumn<int>("availableHeight");
        QTest::addColumn<QRect>("expected");
        // A top of 700 with a height of 400 would pass the 1000 available, so the top comes up to
        // 580 and the window ends at 980; the left of 50 and the size stay.
        QTest::newRow("bottom below the screen")
            << QByteArray("#Window1Position 150,150,712,280\n#Window2Position 700,50,990,400\n")
            << 1000 << QRect(50, 580, 990, 400);
        // Without a Window2Position directive the window opens at 100, 100 at 990 by 256.
        QTest::newRow("no directive: 100, 100 and the smallest size")
            << QByteArray("#Window1Position 150,150,712,280\n") << 1000
            << QRect(100, 100, 990, 256);
    }

    void placement() {
        QFETCH(QByteArray, prefs);
        QFETCH(int, availableHeight);
        QFETCH(QRect, expected);
        m_session->data.writeFile("notara2.txt", prefs);
        // The preferences loaded in init are replaced by what prefModule() returns before the file
        // just written is read.
        Windows::state().prefs = prefModule();
        Windows::state().loadPrefs();
        m_session->user.available = QRect(0, 0, 1280, availableHeight);
        Window2* w = openTopic(0);
        QVERIFY(w);
        QCOMPARE(w->contentGeometry(), expected);
    }
};

QTEST_MAIN(TestWindow2)
#include "tst_window2.moc"
