// The list boxes of both windows as the user sees them: the sort arrow shows only while the rows
// are in the order of that sort, and a row just added, or the selected row after a sort, is in
// sight.
#include "app/app.h"
#include "prefs/directives.h"
#include "state/sharedstate.h"
#include "support/programsession.h"
#include "support/windowdriver.h"
#include "table/tablemodel.h"
#include "topic_rows/window2.h"
#include "topics/window1.h"
#include "windows/windows.h"

#include <memory>
#include <QHeaderView>
#include <QMimeData>
#include <QScrollBar>
#include <QTest>

using namespace WindowDriver;

namespace {
const QByteArray kTopics = "Doctors\tName\tTelephone\tStreet\tCity\tSpeciality\t\n"
                           "Books\tTitle\tAuthor\tPublisher\tYear\tShelf\t\n"
                           "Plants\tName\tLatin\tPlace\tWater\tLight\t\n";
const QByteArray kDoctorsRows = "Smith\t555 1234\tHigh Street 1\tTown\tEyes\t\n"
                                "adams\t555 9876\tLow Road 2\tVillage\tTeeth\t\n"
                                "Brown\t555 0000\tMill Lane 3\tCity\tHeart\t\n";

void clickHeading(ListBox* list, int column) {
    QHeaderView* heading = list->horizontalHeader();
    QTest::mouseClick(heading->viewport(), Qt::LeftButton, {},
                      QPoint(heading->sectionViewportPosition(column) + 5, heading->height() / 2));
}

QStringList column(TableModel* model, int c) {
    QStringList cells;
    for (int r = 0; r < model->rowCount(); ++r)
        cells << model->cell(r, c);
    return cells;
}

bool rowInSight(ListBox* list, int row) {
    const QRect rect = list->visualRect(list->model()->index(row, 0));
    return rect.isValid() && list->viewport()->rect().contains(rect);
}
} // namespace

class TestListBox : public QObject {
    Q_OBJECT

    std::unique_ptr<ProgramSession> m_session;

private slots:
    void init() {
        m_session = std::make_unique<ProgramSession>();
        m_session->data.writeFile("notaratopics.txt", kTopics);
        m_session->data.writeFile("Doctors.txt", kDoctorsRows);
        m_session->data.writeFile("Books.txt", "Dune\tHerbert\t\t\t\t\nAvalon\tBradley\t\t\t\t\n"
                                               "Ulysses\tJoyce\t\t\t\t\n");
        Windows::state().loadPrefs();
    }

    void cleanup() { m_session.reset(); }

    // Sorted by a heading, then the order changes another way: the arrow goes, and the next click
    // on that heading sorts ascending again instead of reversing an order that is no longer shown.
    void sortArrowGoesWhenTheOrderChanges_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QStringList>("ascending"); // column 0 after the next heading click
        const QStringList topics{"Books", "Doctors", "Plants"};
        QTest::newRow("a topic dragged") << "drag" << topics;
        QTest::newRow("a topic added")
            << "add topic" << QStringList{"Books", "Cars", "Doctors", "Plants"};
        QTest::newRow("a topic renamed")
            << "update topic" << QStringList{"Doctors", "Plants", "Zoo"};
        QTest::newRow("a row added")
            << "add row" << QStringList{"adams", "Brown", "Jones", "Smith"};
        QTest::newRow("a row changed") << "update row" << QStringList{"adams", "Brown", "Zed"};
        QTest::newRow("another topic in the same window")
            << "other topic" << QStringList{"Avalon", "Dune", "Ulysses"};
    }

    void sortArrowGoesWhenTheOrderChanges() {
        QFETCH(QString, change);
        QFETCH(QStringList, ascending);
        const bool inTopics =
            change == u"drag" || change == u"add topic" || change == u"update topic";
        Window1* topics = ProgramSession::topicsWindow();
        QVERIFY(topics);
        Window2* rows = inTopics ? nullptr : ProgramSession::openTopic(0);
        QVERIFY(inTopics || rows);
        ListBox* list = inTopics ? topics->LB1 : rows->LB1;
        TableModel* model = inTopics ? topics->model() : rows->model();
        QHeaderView* heading = list->horizontalHeader();

        clickHeading(list, 0);
        QVERIFY(heading->isSortIndicatorShown());
        QCOMPARE(heading->sortIndicatorOrder(), Qt::AscendingOrder);

        m_session->user.answers = {true};
        if (change == u"drag") {
            QMimeData* dragged = model->mimeData({model->index(2, 0)});
            QVERIFY(!model->dropMimeData(dragged, Qt::MoveAction, -1, -1, model->index(0, 0)));
            delete dragged;
        } else if (change == u"add topic") {
            typeInto(topics->TextField1, "Cars");
            click(topics->AddTopic);
        } else if (change == u"update topic") {
            clickRow(topics->LB1, 0); // Books
            typeInto(topics->TextField1, "Zoo");
            click(topics->MyUpdate);
        } else if (change == u"add row") {
            typeInto(rows->TextField1, "Jones");
            click(rows->AddRow);
        } else if (change == u"update row") {
            clickRow(rows->LB1, 2); // Smith
            typeInto(rows->TextField1, "Zed");
            click(rows->MyUpdate);
        } else {
            click(rows->ShowTopics);
            QCOMPARE(ProgramSession::openTopic(1), rows); // Books, in the same window
        }
        QVERIFY(!heading->isSortIndicatorShown());

        clickHeading(list, 0);
        QCOMPARE(column(model, 0), ascending);
        QVERIFY(heading->isSortIndicatorShown());
        QCOMPARE(heading->sortIndicatorOrder(), Qt::AscendingOrder);
    }

    // Deleting a row keeps the others in their sorted order, and the arrow with them.
    void sortArrowStaysWhenARowIsDeleted() {
        Window2* rows = ProgramSession::openTopic(0);
        QVERIFY(rows);
        clickHeading(rows->LB1, 0);
        clickRow(rows->LB1, 1);
        m_session->user.shift = true;
        click(rows->MyDelete);
        QHeaderView* heading = rows->LB1->horizontalHeader();
        QVERIFY(heading->isSortIndicatorShown());
        clickHeading(rows->LB1, 0);
        QCOMPARE(column(rows->model(), 0), (QStringList{"Smith", "adams"}));
    }

    // A row added at the end of a long list is scrolled into sight.
    void addedRowIsInSight_data() {
        QTest::addColumn<bool>("inTopics");
        QTest::newRow("Add Topic") << true;
        QTest::newRow("Add Row") << false;
    }

    void addedRowIsInSight() {
        QFETCH(bool, inTopics);
        QByteArray many = inTopics ? kTopics : kDoctorsRows;
        for (int i = 0; i < 200; ++i)
            many += "Entry " + QByteArray::number(i) + "\t\t\t\t\t\t\n";
        m_session->data.writeFile(inTopics ? "notaratopics.txt" : "Doctors.txt", many);
        Window1* topics = ProgramSession::topicsWindow();
        QVERIFY(topics);
        Window2* rows = inTopics ? nullptr : ProgramSession::openTopic(0);
        QVERIFY(inTopics || rows);
        ListBox* list = inTopics ? topics->LB1 : rows->LB1;
        QLineEdit* name = inTopics ? topics->TextField1 : rows->TextField1;
        QVERIFY(rowInSight(list, 0));
        const int last = list->model()->rowCount();

        typeInto(name, "Newest");
        click(inTopics ? topics->AddTopic : rows->AddRow);
        QCOMPARE(list->model()->rowCount(), last + 1);
        QVERIFY(rowInSight(list, last));
    }

    // A heading click moves the selected row, which the fields still show, to its sorted place:
    // the list follows it there. With no row selected the list stays where it was.
    void selectedRowInSightAfterASort_data() {
        QTest::addColumn<int>("selected"); // -1: none
        QTest::addColumn<int>("heading");
        QTest::addColumn<int>("sortedRow"); // where the selected row goes
        QTest::newRow("from the top to the end") << 0 << 1 << 299;
        QTest::newRow("from the end to the top") << 299 << 1 << 0;
        QTest::newRow("to the middle") << 0 << 2 << 150;
        QTest::newRow("none selected") << -1 << 1 << -1;
    }

    void selectedRowInSightAfterASort() {
        QFETCH(int, selected);
        QFETCH(int, heading);
        QFETCH(int, sortedRow);
        // Names in file order; telephone numbers the other way round; streets from the middle.
        QByteArray many;
        for (int i = 0; i < 300; ++i)
            many += QStringLiteral("Entry %1\t%2\t%3 Street\t\t\t\n")
                        .arg(i, 3, 10, QLatin1Char('0'))
                        .arg(1000 - i)
                        .arg((i + 150) % 300, 3, 10, QLatin1Char('0'))
                        .toUtf8();
        m_session->data.writeFile("Doctors.txt", many);
        Window2* rows = ProgramSession::openTopic(0);
        QVERIFY(rows);
        ListBox* list = rows->LB1;
        if (selected >= 0) {
            clickRow(list, selected);
            QCOMPARE(rows->TextField1->text(),
                     QStringLiteral("Entry %1").arg(selected, 3, 10, QLatin1Char('0')));
        } else {
            list->setScrollPosition(list->verticalScrollBar()->maximum() / 2);
        }
        const QString name = rows->TextField1->text();
        const int scroll = list->scrollPosition();

        clickHeading(list, heading);
        if (selected < 0) {
            QCOMPARE(list->selectedRow(), -1);
            QCOMPARE(list->scrollPosition(), scroll);
            return;
        }
        QCOMPARE(list->selectedRow(), sortedRow);
        QCOMPARE(rows->model()->cell(sortedRow, 0), name);
        QCOMPARE(rows->TextField1->text(), name);
        QVERIFY(rowInSight(list, sortedRow));
    }
};

QTEST_MAIN(TestListBox)
#include "tst_listbox.moc"
