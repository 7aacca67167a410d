// The Topics window driven through its controls, with the user played by ScriptedPlatform.
#include "app/app.h"
#include "prefs/directives.h"
#include "prefs/prefmodule.h"
#include "state/sharedstate.h"
#include "support/programsession.h"
#include "support/scriptedplatform.h"
#include "support/testdatafolder.h"
#include "support/windowdriver.h"
#include "table/tablemodel.h"
#include "topic_rows/window2.h"
#include "topics/window1.h"
#include "widgets/listbox.h"
#include "windows/windows.h"

#include <memory>
#include <QHeaderView>
#include <QMimeData>
#include <QPointer>
#include <QRegion>
#include <QScrollBar>
#include <QTest>

using namespace WindowDriver;

namespace {
// Each line of the topics file is a topic's name and its five headings, every cell followed by a
// tab and the line ended by a newline; the three topics here become rows 0, 1 and 2 of the list in
// the order written.
const QByteArray kThreeTopics = "Doctors\tName\tTelephone\tStreet\tCity\tSpeciality\t\n"
                                "Books\tTitle\tAuthor\tPublisher\tYear\tShelf\t\n"
                                "Plants\tName\tLatin\tPlace\tWater\tLight\t\n";
// One row of the Doctors topic in the rows file's format: five cells, each ended by a tab. Slots
// that rename or update Doctors write it as Doctors.txt to see whether the file moves, stays or is
// left alone.
const QByteArray kDoctorsRows = "Smith\t555\tHigh Street 1\tTown\tEyes\t\n";
} // namespace

// Each slot starts from a fresh ProgramSession made in init and dropped in cleanup, so files
// written, answers scripted and windows opened by one slot never reach the next.
class TestWindow1 : public QObject {
    Q_OBJECT

    std::unique_ptr<ProgramSession> m_session;

    // Writes the topics file, reads the preferences and only then asks Windows for the Topics
    // window, so that a preferences file a slot wrote beforehand decides the placement. Returns
    // nullptr when the window is never exposed, which the callers' QVERIFY(w) turns into a
    // failure.
    Window1* open(const QByteArray& topics = kThreeTopics) {
        // A null array skips the write, so a slot can start with no topics file at all, as on a
        // first start.
        if (!topics.isNull())
            m_session->data.writeFile("notaratopics.txt", topics);
        Windows::state().loadPrefs();
        Window1* window = Windows::Window1();
        if (!QTest::qWaitForWindowExposed(window))
            return nullptr;
        return window;
    }

    // The six fields in screen order, compared whole so one check covers filled and emptied fields
    // alike; an emptied window gives QStringList(6), six empty strings.
    static QStringList fieldTexts(Window1* w) {
        return {w->TextField1->text(), w->TextField2->text(), w->TextField3->text(),
                w->TextField4->text(), w->TextField5->text(), w->TextField6->text()};
    }

private slots:
    void init() { m_session = std::make_unique<ProgramSession>(); }

    void cleanup() { m_session.reset(); }

    // Opened with no topics file: the data folder is created, the window put at its default place
    // of left 150, top 150 at 712 by 280, the list left empty and the keyboard given to FocusHere.
    void firstStartCreatesFolderAndPlacesWindow() {
        Window1* w = open(QByteArray());
        QVERIFY(w);
        QVERIFY(QFileInfo(m_session->data.dataPath()).isDir());
        QCOMPARE(w->windowTitle(), QStringLiteral("Topics Window"));
        QCOMPARE(w->contentGeometry(), QRect(150, 150, 712, 280));
        QCOMPARE(w->model()->rowCount(), 0);
        QCOMPARE(QApplication::focusWidget(), w->FocusHere);
        QVERIFY(w->FocusHere->geometry().right() < 0); // never seen
        QCOMPARE(w->LB1->model()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Sort"));
    }

    // The directive gives top, left, width and height in that order, while QRect takes the left
    // first: "40,60,712,300" is top 40 and left 60 and is expected as QRect(60, 40, 712, 300).
    void placement_data() {
        QTest::addColumn<QByteArray>("prefs");
        QTest::addColumn<int>("availableHeight");
        QTest::addColumn<QRect>("expected");
        QTest::newRow("fits") << QByteArray("#Window1Position 40,60,712,300\n") << 1000
                              << QRect(60, 40, 712, 300);
        // A top of 600 with a height of 280 would end at 880, below the 800 available, so the top
        // comes up to 800 - 280 = 520 while the left of 150 is kept.
        QTest::newRow("bottom below the screen")
            << QByteArray("#Window1Position 600,150,712,280\n") << 800 << QRect(150, 520, 712, 280);
        // The width of 5000 and the height of 20 come back to 712 and 280, as do the zero sizes of
        // the next row.
        QTest::newRow("sizes clamped to the limits")
            << QByteArray("#Window1Position 100,100,5000,20\n") << 1000
            << QRect(100, 100, 712, 280);
        QTest::newRow("zero size clamped")
            << QByteArray("#Window1Position 50,60,0,0\n") << 1000 << QRect(60, 50, 712, 280);
        // A left of 9000 lies beyond the 1280-wide screen, so the saved place is dropped for the
        // default 150, 150.
        QTest::newRow("off every screen: default place")
            << QByteArray("#Window1Position 100,9000,712,280\n") << 1000
            << QRect(150, 150, 712, 280);
    }

    // Each row writes only the preferences file and sets the area the scripted platform reports as
    // available, 1280 wide and of the row's height, before the window opens and places itself.
    void placement() {
        QFETCH(QByteArray, prefs);
        QFETCH(int, availableHeight);
        QFETCH(QRect, expected);
        m_session->data.writeFile("notara2.txt", prefs);
        m_session->user.available = QRect(0, 0, 1280, availableHeight);
        Window1* w = open();
        QVERIFY(w);
        QCOMPARE(w->contentGeometry(), expected);
        // Placing the window is not a move by the user: the saved top and left stay as read
        // unless they were replaced because the window could not be reached.
        QVERIFY(!Windows::state().topic.IamOpeningFlag);
    }

    // A window saved further right than the screen now reaches (a smaller or more scaled screen)
    // comes back far enough to show all of it, or its left part when it is wider than the screen;
    // a window that reaches onto a second screen stays where it was.
    void rightPartOffTheScreenComesBack_data() {
        QTest::addColumn<QByteArray>("prefs");
        QTest::addColumn<QList<QRect>>("screens"); // the first is the main one
        QTest::addColumn<QRect>("expected");
        // wide is the main screen in every row. In the scaled row the 712-wide window is wider
        // than the 640-wide second screen, so it lands at that screen's left edge, 1280.
        const QRect wide(0, 0, 1280, 1000);
        // A left of 900 plus the width of 712 reaches 1612, past 1280, so the left becomes 1280 -
        // 712 = 568; the top of 100 is kept.
        QTest::newRow("fits once moved left") << QByteArray("#Window1Position 100,900,712,280\n")
                                              << QList<QRect>{wide} << QRect(568, 100, 712, 280);
        // (The offscreen platform used by the tests nudges a window at left 0 to 2, so the
        // narrow screen is a second one.)
        QTest::newRow("a screen scaled by two, narrower than the window")
            << QByteArray("#Window1Position 100,1500,712,280\n")
            << QList<QRect>{wide, QRect(1280, 0, 640, 512)} << QRect(1280, 100, 712, 280);
        // From 900 to 1612 the window lies partly on the second screen, which starts at 1280, so
        // it is not moved.
        QTest::newRow("the rest is on a second screen")
            << QByteArray("#Window1Position 100,900,712,280\n")
            << QList<QRect>{wide, QRect(1280, 0, 1280, 1000)} << QRect(900, 100, 712, 280);
        // From 2400 the window would end at 3112, past the second screen's right edge of 2560, so
        // it comes back to 2560 - 712 = 1848.
        QTest::newRow("on a second screen, right part off it")
            << QByteArray("#Window1Position 100,2400,712,280\n")
            << QList<QRect>{wide, QRect(1280, 0, 1280, 1000)} << QRect(1848, 100, 712, 280);
    }

    // The scripted platform reports the first rectangle as the available area and the whole list
    // as the screens.
    void rightPartOffTheScreenComesBack() {
        QFETCH(QByteArray, prefs);
        QFETCH(QList<QRect>, screens);
        QFETCH(QRect, expected);
        m_session->data.writeFile("notara2.txt", prefs);
        m_session->user.available = screens.first();
        m_session->user.screens = screens;
        Window1* w = open();
        QVERIFY(w);
        QCOMPARE(w->contentGeometry(), expected);
        // The Use button is on the screens.
        QRegion offScreen(QRect(w->UseTopic->mapToGlobal(QPoint(0, 0)), w->UseTopic->size()));
        // The button's rectangle is taken in global coordinates; taking away every screen leaves
        // an empty region only when each of its pixels lies on some screen.
        for (const QRect& screen : std::as_const(screens))
            offScreen -= screen;
        QVERIFY(offScreen.isEmpty());
    }

    // The setContent calls move and resize the content area directly, and QTRY_COMPARE retries
    // until the saved preferences have caught up with the first value.
    void movingAndResizingUpdatesSavedGeometry() {
        Window1* w = open();
        QVERIFY(w);
        w->setContentTop(40);
        w->setContentLeft(60);
        w->setContentHeight(400);
        QTRY_COMPARE(Windows::state().prefs.Window1Top, 40);
        QCOMPARE(Windows::state().prefs.Window1Left, 60);
        QCOMPARE(Windows::state().prefs.Window1Height, 400);
        // The width was never set, so it stays at the default 712.
        QCOMPARE(Windows::state().prefs.Window1Width, 712);
        // Controls below the list move down with the bottom edge; the list grows.
        QCOMPARE(w->AddTopic->geometry().top(), 240 + 120);
        // 98 is the list's height at the default 280, so 400 gives 98 + 120 = 218.
        QCOMPARE(w->LB1->geometry().height(), 98 + 120);
    }

    // Each row holds the list row to click first, or -1 for none, the six texts typed after it,
    // the object name of the button clicked, the one message expected, the fields afterwards and
    // whether a row is still selected.
    void refusals_data() {
        QTest::addColumn<int>("selectRow");
        QTest::addColumn<QStringList>("typed"); // six fields, applied after any selection
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("fieldsAfter");
        QTest::addColumn<bool>("stillSelected");

        const QStringList none{"", "", "", "", "", ""};
        QTest::newRow("add without a name")
            << -1 << QStringList{"", "a", "b", "c", "d", "e"} << "AddTopic"
            << "The Topic must have a name and the name must be unique!" << none << false;
        // Names compare without letter case, so doctors clashes with Doctors. Where an empty name
        // empties all six fields, the clash empties only the name field.
        QTest::newRow("add a name in another letter case")
            << -1 << QStringList{"doctors", "a", "b", "c", "d", "e"} << "AddTopic"
            << "Sorry, that Topic already exists!  Try another name."
            << QStringList{"", "a", "b", "c", "d", "e"} << false;
        QTest::newRow("update without a selection")
            << -1 << QStringList{"Typed", "", "", "", "", ""} << "MyUpdate"
            << "First, click on a Topic to update!" << QStringList{"Typed", "", "", "", "", ""}
            << false;
        // A selected row whose name field was cleared gets the same message as no selection at
        // all, and stays selected.
        QTest::newRow("update with an empty name")
            << 0 << QStringList{"", "Name", "Telephone", "Street", "City", "Speciality"}
            << "MyUpdate"
            << "First, click on a Topic to update!"
            << QStringList{"", "Name", "Telephone", "Street", "City", "Speciality"} << true;
        // BOOKS is row 1's name in capitals, so renaming row 0 to it is refused.
        QTest::newRow("rename onto another topic")
            << 0 << QStringList{"BOOKS", "Name", "Telephone", "Street", "City", "Speciality"}
            << "MyUpdate"
            << "Sorry, that Topic already exists!  You cannot update!"
            << QStringList{"BOOKS", "Name", "Telephone", "Street", "City", "Speciality"} << true;
        QTest::newRow("use without a selection")
            << -1 << none << "UseTopic"
            << "First, you must select a Topic!" << none << false;
        QTest::newRow("delete without a selection")
            << -1 << QStringList{"Doctors", "", "", "", "", ""} << "MyDelete"
            << "First, click on a row to delete!" << QStringList{"Doctors", "", "", "", "", ""}
            << false;
        // NotaraTopics differs from the topics file's base name notaratopics only in letter case,
        // and is refused as a name.
        QTest::newRow("add a name that is the topics file")
            << -1 << QStringList{"NotaraTopics", "", "", "", "", ""} << "AddTopic"
            << "Sorry, that name belongs to a file of Notara 2 itself!  Try another name."
            << QStringList{"NotaraTopics", "", "", "", "", ""} << false;
        // A name with a slash or backslash is refused before any file is made from it.
        QTest::newRow("add a name that leaves the folder")
            << -1 << QStringList{"../evil", "", "", "", "", ""} << "AddTopic"
            << "Sorry, a Topic's name cannot contain \"/\" or \"\\\"!"
            << QStringList{"../evil", "", "", "", "", ""} << false;
        // The file-name check also runs for Use, here on a name edited after selecting row 0;
        // notara2 is the preferences file's base name.
        QTest::newRow("use a name edited to the preferences file")
            << 0 << QStringList{"notara2", "Name", "Telephone", "Street", "City", "Speciality"}
            << "UseTopic"
            << "Sorry, that name belongs to a file of Notara 2 itself!  Try another name."
            << QStringList{"notara2", "Name", "Telephone", "Street", "City", "Speciality"} << true;
    }

    void refusals() {
        QFETCH(int, selectRow);
        QFETCH(QStringList, typed);
        QFETCH(QString, button);
        QFETCH(QString, message);
        QFETCH(QStringList, fieldsAfter);
        QFETCH(bool, stillSelected);

        Window1* w = open();
        QVERIFY(w);
        if (selectRow >= 0)
            clickRow(w->LB1, selectRow);
        const QList<QLineEdit*> fields{w->TextField1, w->TextField2, w->TextField3,
                                       w->TextField4, w->TextField5, w->TextField6};
        for (int i = 0; i < 6; ++i)
            typeInto(fields[i], typed[i]);
        // Row 0 is kept to prove that no refusal changed the first topic, including the two
        // refusals aimed at it.
        const QStringList before = w->model()->rows().row(0);
        // The button is found by the object name from the data row.
        click(w->findChild<QPushButton*>(button));

        // messages() and questions() come from the scripted platform: exactly one message and no
        // question means the refusal came before any confirmation.
        QCOMPARE(m_session->user.messages(), QStringList{message});
        QVERIFY(m_session->user.questions().isEmpty());
        QCOMPARE(fieldTexts(w), fieldsAfter);
        QCOMPARE(w->LB1->selectedRow() >= 0, stillSelected);
        QCOMPARE(w->model()->rowCount(), 3);
        QCOMPARE(w->model()->rows().row(0), before);
        QVERIFY(Windows::existingWindow1()); // Use did not go ahead
        QCOMPARE(Windows::state().topic.MyTopic, QString());
        // After a refused Add the keyboard goes back to the name field.
        if (button == u"AddTopic")
            QCOMPARE(QApplication::focusWidget(), w->TextField1);
    }

    void addTopicAppendsAndClears() {
        Window1* w = open();
        QVERIFY(w);
        // Selecting Books fills all six fields and typing replaces three of them, so the new row
        // keeps Books' other headings.
        clickRow(w->LB1, 1);
        typeInto(w->TextField1, "Cars");
        typeInto(w->TextField2, "Make");
        typeInto(w->TextField6, "Colour colour colour"); // longer than the field takes
        click(w->AddTopic);
        QVERIFY(m_session->user.shown.isEmpty());
        QCOMPARE(w->model()->rowCount(), 4);
        // TextField6 keeps 15 characters, so "Colour colour colour" is cut to "Colour colour c".
        QCOMPARE(w->model()->rows().row(3),
                 (QStringList{"Cars", "Make", "Author", "Publisher", "Year", "Colour colour c"}));
        QCOMPARE(w->LB1->selectedRow(), -1);
        QCOMPARE(fieldTexts(w), QStringList(6));
        QCOMPARE(QApplication::focusWidget(), w->TextField1);
        // Adding changes only the list; the file is written later, on Quit, as other slots show.
        QCOMPARE(m_session->data.readFile("notaratopics.txt"), kThreeTopics); // not saved yet
    }

    void clickFillsFieldsAndCannotClearSelection() {
        Window1* w = open();
        QVERIFY(w);
        clickRow(w->LB1, 2);
        QCOMPARE(fieldTexts(w),
                 (QStringList{"Plants", "Name", "Latin", "Place", "Water", "Light"}));
        // A click below the last row and a Ctrl+click on the row keep it selected.
        QTest::mouseClick(w->LB1->viewport(), Qt::LeftButton, {},
                          QPoint(10, w->LB1->viewport()->height() - 2));
        clickRow(w->LB1, 2, Qt::ControlModifier);
        QCOMPARE(w->LB1->selectedRow(), 2);
        QCOMPARE(w->TextField1->text(), QStringLiteral("Plants"));
    }

    // A change of letter case alone is not a rename: no question is asked, Doctors.txt stays and
    // the topics file is not yet written.
    void updateSameNameChangesRowWithoutQuestion() {
        m_session->data.writeFile("Doctors.txt", kDoctorsRows);
        Window1* w = open();
        QVERIFY(w);
        clickRow(w->LB1, 0);
        typeInto(w->TextField1, "DOCTORS");
        typeInto(w->TextField3, "Phone");
        click(w->MyUpdate);
        QVERIFY(m_session->user.shown.isEmpty());
        QCOMPARE(w->model()->rows().row(0),
                 (QStringList{"DOCTORS", "Name", "Phone", "Street", "City", "Speciality"}));
        QCOMPARE(w->LB1->selectedRow(), -1);
        QCOMPARE(fieldTexts(w), QStringList(6));
        // After a successful update the keyboard goes to FocusHere rather than to a field.
        QCOMPARE(QApplication::focusWidget(), w->FocusHere);
        QVERIFY(m_session->data.exists("Doctors.txt"));
        QCOMPARE(m_session->data.readFile("notaratopics.txt"), kThreeTopics);
    }

    void renameConfirmedMovesRowsFile() {
        m_session->data.writeFile("Doctors.txt", kDoctorsRows);
        Window1* w = open();
        QVERIFY(w);
        clickRow(w->LB1, 0);
        typeInto(w->TextField1, "Dentists");
        // answers holds the scripted replies to questions in order; true stands for OK.
        m_session->user.answers = {true};
        click(w->MyUpdate);
        // The question is built from the row's old name and the name field's new one.
        QCOMPARE(m_session->user.questions(),
                 QStringList{"Are you sure that you want to change the Topic's name from Doctors "
                             "to Dentists?"});
        QCOMPARE(w->model()->cell(0, 0), QStringLiteral("Dentists"));
        // The rows file is moved under the new name with its bytes unchanged.
        QVERIFY(!m_session->data.exists("Doctors.txt"));
        QCOMPARE(m_session->data.readFile("Dentists.txt"), kDoctorsRows);
        // The topics file names the rows file at once.
        QCOMPARE(m_session->data.readFile("notaratopics.txt"),
                 QByteArray(kThreeTopics).replace("Doctors\t", "Dentists\t"));
        QCOMPARE(QApplication::focusWidget(), w->FocusHere);
        QCOMPARE(fieldTexts(w), QStringList(6));
    }

    void renameCancelledChangesNothing() {
        m_session->data.writeFile("Doctors.txt", kDoctorsRows);
        Window1* w = open();
        QVERIFY(w);
        clickRow(w->LB1, 0);
        typeInto(w->TextField1, "Dentists");
        // The focus recorded before the click must be the one afterwards.
        QWidget* focusBefore = QApplication::focusWidget();
        // A false answer stands for Cancel.
        m_session->user.answers = {false};
        click(w->MyUpdate);
        QCOMPARE(m_session->user.questions().size(), 1);
        QCOMPARE(w->model()->cell(0, 0), QStringLiteral("Doctors"));
        QCOMPARE(m_session->data.readFile("Doctors.txt"), kDoctorsRows);
        QVERIFY(!m_session->data.exists("Dentists.txt"));
        // What the user typed stays, with the topic selected, for another try.
        QCOMPARE(w->LB1->selectedRow(), 0);
        QCOMPARE(fieldTexts(w),
                 (QStringList{"Dentists", "Name", "Telephone", "Street", "City", "Speciality"}));
        QCOMPARE(QApplication::focusWidget(), focusBefore);
    }

    void renameNeverLosesRows() {
        // A stray rows file already carries the new name: renaming would overwrite one of them.
        m_session->data.writeFile("Doctors.txt", kDoctorsRows);
        m_session->data.writeFile("Dentists.txt", "Other\t\t\t\t\t\n");
        Window1* w = open();
        QVERIFY(w);
        clickRow(w->LB1, 0);
        typeInto(w->TextField1, "Dentists");
        m_session->user.answers = {true};
        click(w->MyUpdate);
        // The question was answered OK, yet the refusal comes as a message naming the file in the
        // way, and neither file nor the list changes.
        QCOMPARE(m_session->user.messages().size(), 1);
        QVERIFY(m_session->user.messages().first().contains("Dentists.txt"));
        QCOMPARE(w->model()->cell(0, 0), QStringLiteral("Doctors"));
        QCOMPARE(m_session->data.readFile("Doctors.txt"), kDoctorsRows);
        QCOMPARE(m_session->data.readFile("Dentists.txt"), QByteArray("Other\t\t\t\t\t\n"));
    }

    // The window has no close box; where the window manager draws one all the same, closing the
    // window is Quit: the topics are saved and the program ends.
    void closeByTheWindowManagerQuits() {
        // The window deletes itself once closed: it is looked at only while it is there.
        QPointer<Window1> w = open();
        QVERIFY(w);
        // The flags lack the close button hint; close() still reaches the window as a window
        // manager's close would.
        QVERIFY(!(w->windowFlags() & Qt::WindowCloseButtonHint));
        typeInto(w->TextField1, "Cars");
        click(w->AddTopic);
        w->close();
        // QPointer turns null once the window is deleted, so QTRY_VERIFY waits until it is either
        // gone or reports that it has closed.
        QTRY_VERIFY(!w || w->hasClosed());
        QVERIFY(App::isQuitting());
        // Closing saves the added topic: its five empty headings and the last tab give Cars
        // followed by six tabs.
        QCOMPARE(m_session->data.readFile("notaratopics.txt"), kThreeTopics + "Cars\t\t\t\t\t\t\n");
    }

    // The rows file is written in capitals; the rename still finds it, removes it and writes its
    // bytes to Dentists.txt.
    void rowsFileFoundInAnyLetterCase() {
        m_session->data.writeFile("DOCTORS.TXT", kDoctorsRows);
        Window1* w = open();
        QVERIFY(w);
        clickRow(w->LB1, 0);
        typeInto(w->TextField1, "Dentists");
        m_session->user.answers = {true};
        click(w->MyUpdate);
        QVERIFY(!m_session->data.exists("DOCTORS.TXT"));
        QCOMPARE(m_session->data.readFile("Dentists.txt"), kDoctorsRows);
    }

    // shift sets the scripted Shift state at the click, answers are the replies to queue,
    // questions is how many should be asked and deleted whether Books goes.
    void deleteTopic_data() {
        QTest::addColumn<bool>("shift");
        QTest::addColumn<QList<bool>>("answers");
        QTest::addColumn<int>("questions");
        QTest::addColumn<bool>("deleted");
        QTest::newRow("cancel") << false << QList<bool>{false} << 1 << false;
        QTest::newRow("ok") << false << QList<bool>{true} << 1 << true;
        // With Shift held no question is asked, so no answer is queued.
        QTest::newRow("shift skips the question") << true << QList<bool>{} << 0 << true;
    }

    void deleteTopic() {
        QFETCH(bool, shift);
        QFETCH(QList<bool>, answers);
        QFETCH(int, questions);
        QFETCH(bool, deleted);
        // Enough topics to scroll, so that the kept scroll position shows.
        QByteArray topics = kThreeTopics;
        // Three topics plus 60 more give 63 rows, enough for the list to scroll.
        for (int i = 0; i < 60; ++i)
            topics += "Topic " + QByteArray::number(i) + "\t\t\t\t\t\t\n";
        // Books.txt exists so that its removal on delete can be seen.
        m_session->data.writeFile("Books.txt", "Dune\t\t\t\t\t\n");
        Window1* w = open(topics);
        QVERIFY(w);
        // selectRow, not a click, puts Books in the fields; the list is then scrolled to the
        // bottom, leaving the selection out of sight.
        w->LB1->selectRow(1);
        QCOMPARE(w->TextField1->text(), QStringLiteral("Books"));
        w->LB1->scrollToBottom();
        const int scroll = w->LB1->scrollPosition();
        QVERIFY(scroll > 0);
        QWidget* focusBefore = QApplication::focusWidget();
        m_session->user.shift = shift;
        m_session->user.answers = answers;
        click(w->MyDelete);

        QCOMPARE(m_session->user.questions().size(), questions);
        if (questions)
            QCOMPARE(m_session->user.questions().first(),
                     QStringLiteral("Are you sure that you want to delete this topic?"));
        // Deleting Books leaves 62 rows, and Plants moves up into row 1.
        QCOMPARE(w->model()->rowCount(), deleted ? 62 : 63);
        QCOMPARE(w->model()->cell(1, 0),
                 deleted ? QStringLiteral("Plants") : QStringLiteral("Books"));
        QCOMPARE(m_session->data.exists("Books.txt"), !deleted);
        // The topics file is written at the deletion itself, with no Quit.
        const QByteArray saved = m_session->data.readFile("notaratopics.txt");
        QCOMPARE(saved.contains("Books\t"), !deleted);
        // Cancel leaves the topic selected and its cells in the fields.
        QCOMPARE(w->LB1->selectedRow(), deleted ? -1 : 1);
        QCOMPARE(fieldTexts(w),
                 deleted ? QStringList(6)
                         : QStringList({"Books", "Title", "Author", "Publisher", "Year", "Shelf"}));
        // A deleted row can lower the scroll maximum, so the kept position is compared after
        // limiting it to the new maximum.
        QCOMPARE(w->LB1->scrollPosition(),
                 std::min(scroll, w->LB1->verticalScrollBar()->maximum()));
        QCOMPARE(QApplication::focusWidget(), focusBefore);
    }

    void headingClickSortsAndChangesSavedOrder() {
        Window1* w = open();
        QVERIFY(w);
        QHeaderView* heading = w->LB1->horizontalHeader();
        // A click five pixels into heading 0, halfway down, sorts by topic name: Books, Doctors,
        // Plants.
        QTest::mouseClick(heading->viewport(), Qt::LeftButton, {},
                          QPoint(heading->sectionViewportPosition(0) + 5, heading->height() / 2));
        QCOMPARE(w->model()->cell(0, 0), QStringLiteral("Books"));
        QCOMPARE(w->model()->cell(2, 0), QStringLiteral("Plants"));
        // quitProgram(0) saves the topics file, which then holds the sorted order.
        App::quitProgram(0);
        QCOMPARE(m_session->data.readFile("notaratopics.txt"),
                 QByteArray("Books\tTitle\tAuthor\tPublisher\tYear\tShelf\t\n"
                            "Doctors\tName\tTelephone\tStreet\tCity\tSpeciality\t\n"
                            "Plants\tName\tLatin\tPlace\tWater\tLight\t\n"));
    }

    // Numbers by value and accents beside their letters, here as in the topic's window; the
    // file gets the order shown.
    void headingClickSortsAsPeopleReadAndSaves() {
        // Four topics given as raw UTF-8 bytes and unsorted: Room 10 comes before Room 9 and Zoe
        // is last.
        Window1* w = open("Room 10\ta\t\t\t\t\t\n"
                          "\xC3\x89mile\tb\t\t\t\t\t\n"
                          "Room 9\tc\t\t\t\t\t\n"
                          "Zoe\td\t\t\t\t\t\n");
        QVERIFY(w);
        QHeaderView* heading = w->LB1->horizontalHeader();
        QTest::mouseClick(heading->viewport(), Qt::LeftButton, {},
                          QPoint(heading->sectionViewportPosition(0) + 5, heading->height() / 2));
        // Room 9 before Room 10 shows numbers compared by value, where a plain character order
        // would put Room 10 first.
        const QStringList shown{"\u00C9mile", "Room 9", "Room 10", "Zoe"};
        for (int r = 0; r < shown.size(); ++r)
            QCOMPARE(w->model()->cell(r, 0), shown[r]);
        App::quitProgram(0);
        QCOMPARE(m_session->data.readFile("notaratopics.txt"),
                 QByteArray("\xC3\x89mile\tb\t\t\t\t\t\n"
                            "Room 9\tc\t\t\t\t\t\n"
                            "Room 10\ta\t\t\t\t\t\n"
                            "Zoe\td\t\t\t\t\t\n"));
    }

    void draggedRowChangesSavedOrder() {
        Window1* w = open();
        QVERIFY(w);
        QVERIFY(w->LB1->dragEnabled());
        // What the view does when a row is dropped on another: the model moves the row itself.
        TableModel* model = w->model();
        // The Plants cell of row 2 is dragged and dropped on row 0.
        QMimeData* dragged = model->mimeData({model->index(2, 0)});
        // dropMimeData returns false, yet the count stays at 3 and the saved order changes, so the
        // model moved the row within itself: Plants first, then Doctors and Books.
        QVERIFY(!model->dropMimeData(dragged, Qt::MoveAction, -1, -1, model->index(0, 0)));
        delete dragged;
        QCOMPARE(model->rowCount(), 3);
        App::quitProgram(0);
        QCOMPARE(m_session->data.readFile("notaratopics.txt"),
                 QByteArray("Plants\tName\tLatin\tPlace\tWater\tLight\t\n"
                            "Doctors\tName\tTelephone\tStreet\tCity\tSpeciality\t\n"
                            "Books\tTitle\tAuthor\tPublisher\tYear\tShelf\t\n"));
    }

    void typedTabsAndLineEndsNeverReachTheFile() {
        Window1* w = open(QByteArray());
        QVERIFY(w);
        // setText puts the tab and the line feed in directly, without typing.
        w->TextField1->setText("A\tB");
        w->TextField2->setText("line\nbreak");
        click(w->AddTopic);
        App::quitProgram(0);
        // Each tab or line feed became a space, so the file keeps one cell per tab and one topic
        // per line.
        QCOMPARE(m_session->data.readFile("notaratopics.txt"),
                 QByteArray("A B\tline break\t\t\t\t\t\n"));
    }

    // Each row names a control by its object name and gives its rectangle within the content area
    // at the default height of 280.
    void layoutMatchesDesign_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("rect");
        QTest::newRow("LB1") << "LB1" << QRect(20, 50, 672, 98);
        QTest::newRow("TextField1") << "TextField1" << QRect(16, 190, 112, 22);
        QTest::newRow("TextField6") << "TextField6" << QRect(586, 190, 112, 22);
        QTest::newRow("Label12") << "Label12" << QRect(592, 167, 101, 20);
        QTest::newRow("MyQuit") << "MyQuit" << QRect(592, 240, 100, 20);
        QTest::newRow("UseTopic") << "UseTopic" << QRect(364, 240, 100, 20);
    }

    void layoutMatchesDesign() {
        QFETCH(QString, name);
        QFETCH(QRect, rect);
        Window1* w = open();
        QVERIFY(w);
        // Setting the height to 280 pins the layout to the size the rectangles were taken at,
        // whatever the preferences hold.
        w->setContentHeight(280);
        QWidget* control = w->findChild<QWidget*>(name);
        QVERIFY(control);
        QCOMPARE(control->geometry(), rect);
        // Each checked control is a child of the content widget, so its geometry is measured from
        // the content area.
        QCOMPARE(control->parentWidget(), w->content());
        // Nothing is cut off by the menu bar: the content area starts below it.
        QCOMPARE(w->content()->geometry().height(), 280);
    }
};

QTEST_MAIN(TestWindow1)
#include "tst_window1.moc"
