// The lists from the keyboard, through the real widgets: Delete, Return, Ctrl+C, the keys that
// move the selection; and the whole text of a value shown cut short.
#include "prefs/directives.h"
#include "state/sharedstate.h"
#include "support/programsession.h"
#include "support/windowdriver.h"
#include "table/tablemodel.h"
#include "topic_rows/window2.h"
#include "topics/window1.h"
#include "widgets/limitedtextarea.h"
#include "widgets/listbox.h"
#include "widgets/menubars.h"
#include "windows/windows.h"

#include <memory>
#include <QClipboard>
#include <QHelpEvent>
#include <QLabel>
#include <QMimeData>
#include <QTest>
#include <QToolTip>

using namespace WindowDriver;

namespace {
// Every line ends with a tab. The long run of W's as a field name gives wholeTextOfAValueCutShort
// a label too narrow for its text.
const QByteArray kTopics = "Doctors\tName\tTelephone\tStreet\tCity\tWWWWWWWWWWWWWWW\t\n"
                           "Books\tTitle\tAuthor\tPublisher\tYear\tShelf\t\n";
// The second row holds a double quote and a comma, so that ctrlCCopiesTheSelectedRow can check CSV
// quoting. Row order is Smith, O"Brien, Brown.
const QByteArray kDoctorsRows = "Smith\t555 1234\tHigh Street 1\tTown\tEyes\t\n"
                                "O\"Brien, Jr\t555 9876\tLow Road 2\tVillage\tTeeth\t\n"
                                "Brown\t555 0000\tMill Lane 3\tCity\tHeart\t\n";
} // namespace

// Each test gets a fresh ProgramSession, made in init and dropped in cleanup, so no window, file
// or answered question carries over between tests.
class TestKeyboard : public QObject {
    Q_OBJECT

    std::unique_ptr<ProgramSession> m_session;

    // The rows file must be written before topic 0 (Doctors, the first line of kTopics) is opened,
    // because opening it reads that file.
    Window2* openDoctors(const QByteArray& rows = kDoctorsRows) {
        m_session->data.writeFile("Doctors.txt", rows);
        return ProgramSession::openTopic(0);
    }

private slots:
    // The topics file is written before loadPrefs, so the program starts against this data folder.
    void init() {
        m_session = std::make_unique<ProgramSession>();
        m_session->data.writeFile("notaratopics.txt", kTopics);
        Windows::state().loadPrefs();
    }

    void cleanup() { m_session.reset(); }

    // answers are the replies queued for confirmation questions, and asked is how many questions
    // must appear. Shift+Delete rows queue none because no question is expected.
    void deleteKey_data() {
        QTest::addColumn<bool>("topics"); // the Topics window, else the rows of Doctors
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<QList<bool>>("answers");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("deleted");
        QTest::newRow("row, Delete, OK")
            << false << Qt::KeyboardModifiers() << QList<bool>{true} << true << true;
        QTest::newRow("row, Delete, Cancel")
            << false << Qt::KeyboardModifiers() << QList<bool>{false} << true << false;
        QTest::newRow("row, Shift+Delete")
            << false << Qt::KeyboardModifiers(Qt::ShiftModifier) << QList<bool>{} << false << true;
        QTest::newRow("topic, Delete, OK")
            << true << Qt::KeyboardModifiers() << QList<bool>{true} << true << true;
        QTest::newRow("topic, Shift+Delete")
            << true << Qt::KeyboardModifiers(Qt::ShiftModifier) << QList<bool>{} << false << true;
    }

    void deleteKey() {
        QFETCH(bool, topics);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(QList<bool>, answers);
        QFETCH(bool, asked);
        QFETCH(bool, deleted);
        // Books.txt lets the topic case show that deleting a topic removes its rows file, while a
        // row delete leaves it in place.
        m_session->data.writeFile("Books.txt", "Dune\t\t\t\t\t\n");
        ListBox* list = nullptr;
        QString file;
        QByteArray gone;
        if (topics) {
            Window1* w = ProgramSession::topicsWindow();
            QVERIFY(w);
            list = w->LB1;
            file = "notaratopics.txt";
            gone = "Books\t";
        } else {
            Window2* w = openDoctors();
            QVERIFY(w);
            list = w->LB1;
            file = "Doctors.txt";
            gone = "Brown\t";
        }
        const QByteArray before = m_session->savedFile(file);
        // Selects the last row: Books in the Topics list (row 1), Brown among the doctors (row 2).
        clickRow(list, topics ? 1 : 2);
        // The answers are queued after the click and before the key, so only the question raised
        // by Delete consumes them.
        m_session->user.answers = answers;
        QTest::keyClick(list, Qt::Key_Delete, modifiers);
        QCOMPARE(m_session->user.questions().size(), asked ? 1 : 0);
        const int rowsBefore = topics ? 2 : 3;
        QCOMPARE(list->model()->rowCount(), deleted ? rowsBefore - 1 : rowsBefore);
        // Cancel leaves the row selected.
        QCOMPARE(list->selectedRow(), deleted ? -1 : (topics ? 1 : 2));
        if (deleted) {
            QVERIFY(!m_session->savedFile(file).contains(gone));
            // The rows file goes only when the topic itself is deleted.
            QCOMPARE(m_session->data.exists("Books.txt"), !topics);
        } else {
            // After Cancel the saved file must be byte-for-byte what it was before.
            QCOMPARE(m_session->savedFile(file), before);
        }
        QVERIFY(m_session->user.messages().isEmpty());
    }

    void returnOnATopicUsesIt_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("Enter") << int(Qt::Key_Enter);
    }

    void returnOnATopicUsesIt() {
        QFETCH(int, key);
        m_session->data.writeFile("Books.txt", "Dune\tHerbert\t\t\t\t\n");
        Window1* w = ProgramSession::topicsWindow();
        QVERIFY(w);
        clickRow(w->LB1, 1);
        QTest::keyClick(w->LB1, Qt::Key(key));
        Window2* books = Windows::existingWindow2();
        QVERIFY(books && books->isVisible());
        QCOMPARE(books->windowTitle(), QStringLiteral("Books"));
        // Five fields, one per column name of Books. The file's trailing tab adds no sixth field.
        QCOMPARE(books->model()->row(0), (QStringList{"Dune", "Herbert", "", "", ""}));
        // The Topics window must be gone or closed once a topic is opened with the key.
        QVERIFY(!Windows::existingWindow1() || Windows::existingWindow1()->hasClosed());
    }

    void ctrlCCopiesTheSelectedRow() {
        Window2* w = openDoctors();
        QVERIFY(w);
        QClipboard* clipboard = QGuiApplication::clipboard();
        // Cleared first, so text left from an earlier copy cannot satisfy the checks below.
        clipboard->clear();
        clickRow(w->LB1, 1);
        QTest::keyClick(w->LB1, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(clipboard->text(),
                 QStringLiteral("O\"Brien, Jr\t555 9876\tLow Road 2\tVillage\tTeeth"));
        // In the CSV form the field holding a quote and a comma is quoted and its quote doubled
        // (O"Brien, Jr becomes "O""Brien, Jr"), and the line ends with CRLF.
        QCOMPARE(clipboard->mimeData()->data("text/csv"),
                 QByteArray("\"O\"\"Brien, Jr\",555 9876,Low Road 2,Village,Teeth\r\n"));

        // Edit > Copy does the same while the list has the focus, and copies from a text field
        // while that has the focus.
        clickRow(w->LB1, 0);
        MenuBars::findItem(w, "EditCopy")->trigger();
        QVERIFY(clipboard->text().startsWith("Smith\t555 1234\t"));
        // With the focus in a text field, Edit > Copy copies that field's selection. Field 4 of
        // Smith's row is "Town".
        w->TextField4->setFocus();
        w->TextField4->selectAll();
        MenuBars::findItem(w, "EditCopy")->trigger();
        QCOMPARE(clipboard->text(), QStringLiteral("Town"));
        QVERIFY(m_session->user.shown.isEmpty());
    }

    // The keys that move the selection; the fields follow as after a click.
    void keysMoveTheSelection_data() {
        QTest::addColumn<int>("from"); // -1: no row selected
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("to"); // -2: somewhere below `from` by more than one row
        QTest::newRow("Down, nothing selected") << -1 << int(Qt::Key_Down) << 0;
        QTest::newRow("Down") << 3 << int(Qt::Key_Down) << 4;
        QTest::newRow("Up") << 3 << int(Qt::Key_Up) << 2;
        QTest::newRow("Up at the top") << 0 << int(Qt::Key_Up) << 0;
        QTest::newRow("Home") << 30 << int(Qt::Key_Home) << 0;
        QTest::newRow("End") << 3 << int(Qt::Key_End) << 59;
        // The expected row depends on how many rows fit in the viewport, so the test only requires
        // a jump of more than one row.
        QTest::newRow("Page Down") << 0 << int(Qt::Key_PageDown) << -2;
        QTest::newRow("Right stays") << 3 << int(Qt::Key_Right) << 3;
    }

    void keysMoveTheSelection() {
        QFETCH(int, from);
        QFETCH(int, key);
        QFETCH(int, to);
        QByteArray rows;
        // Sixty rows, more than the list shows at once, so that End and Page Down have to scroll.
        // The names run "Row 0" to "Row 59".
        for (int i = 0; i < 60; ++i)
            rows += "Row " + QByteArray::number(i) + "\t555\t\t\t\t\n";
        Window2* w = openDoctors(rows);
        QVERIFY(w);
        if (from >= 0)
            clickRow(w->LB1, from);
        // Focus is set explicitly because in the no-selection row nothing was clicked to give the
        // list the focus.
        w->LB1->setFocus();
        QTest::keyClick(w->LB1, Qt::Key(key));
        const int row = w->LB1->selectedRow();
        if (to == -2)
            QVERIFY2(row > from + 1, qPrintable(QString::number(row)));
        else
            QCOMPARE(row, to);
        // The first field shows the selected row's name, as it would after a click.
        QCOMPARE(w->TextField1->text(), QStringLiteral("Row %1").arg(row));
        // The selected row must intersect the visible viewport, meaning the list scrolled to it.
        QVERIFY(
            w->LB1->visualRect(w->model()->index(row, 0)).intersects(w->LB1->viewport()->rect()));
    }

    void tabLeavesTheList() {
        Window2* w = openDoctors();
        QVERIFY(w);
        clickRow(w->LB1, 0);
        QTest::keyClick(w->LB1, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w->TextField1);
    }

    // A value cut short in its cell or label shows whole as a tooltip; one that fits shows none.
    void wholeTextOfAValueCutShort() {
        // The markup and the accented letters check that the tooltip shows the text escaped and
        // decoded, not rendered as HTML.
        const QString longStreet = QStringLiteral("Avenue des Champs-Élysées, <b>Building</b> C, "
                                                  "Entrance 2, opposite the town hall");
        Window2* w = openDoctors("Smith\t555\t" + longStreet.toUtf8() + "\tTown\t\t\n");
        QVERIFY(w);
        // Hides any tooltip and waits until it is gone, so the next read cannot return the
        // previous widget's text. The help event is then sent synchronously, and no visible
        // tooltip gives an empty string.
        const auto tipAt = [](QWidget* widget, QPoint at) {
            QToolTip::hideText();
            if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); }))
                return QStringLiteral("(the last tooltip stayed)");
            QHelpEvent help(QEvent::ToolTip, at, widget->mapToGlobal(at));
            QApplication::sendEvent(widget, &help);
            return QToolTip::isVisible() ? QToolTip::text() : QString();
        };
        QWidget* viewport = w->LB1->viewport();
        // Column 2 is Street, whose long value is cut short in its cell.
        const QString tip = tipAt(viewport, w->LB1->visualRect(w->model()->index(0, 2)).center());
        QVERIFY2(tip.contains(longStreet.toHtmlEscaped()), qPrintable(tip));
        // "Smith" fits its cell, so no tooltip may appear.
        QCOMPARE(tipAt(viewport, w->LB1->visualRect(w->model()->index(0, 0)).center()), QString());

        QVERIFY(tipAt(w->Label10, w->Label10->rect().center()).contains("WWWWWWWWWWWWWWW"));
        QCOMPARE(tipAt(w->Label5, w->Label5->rect().center()), QString());
    }
};

// A full application is needed for the widgets, the clipboard and the tooltips.
QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
