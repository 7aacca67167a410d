// What a screen reader meets: every control that takes the keyboard has a name and a
// description; a field is named by its column's heading and a list by its window.
#include "support/everywindow.h"
#include "support/programsession.h"
#include "support/windowdriver.h"
#include "topic_rows/window2.h"
#include "topics/window1.h"
#include "widgets/listwindow.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QTcpServer>
#include <QTest>

namespace {
const QByteArray kTopics = "Doctors\tName\tTelephone\tStreet\tCity\tSpeciality\t\n"
                           "Cars\tMake\t\tColour\t\t\t\n";

QString nameOf(QObject* object) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(object);
    return accessible ? accessible->text(QAccessible::Name) : QString();
}

// Walks the accessible tree under `node` and lists every control that takes the keyboard without
// a name, or without a description, by its path of object names.
void collectUnnamed(QAccessibleInterface* node, const QString& path, QStringList& unnamed) {
    for (int i = 0; i < node->childCount(); ++i) {
        QAccessibleInterface* child = node->child(i);
        if (!child)
            continue;
        QObject* object = child->object();
        const QString here =
            path + u'/' +
            (object && !object->objectName().isEmpty() ? object->objectName()
                                                       : QString::number(int(child->role()), 16));
        const bool control = object && object->isWidgetType();
        if (control && child->state().focusable) {
            if (child->text(QAccessible::Name).trimmed().isEmpty())
                unnamed << here + QStringLiteral(" has no name");
            if (child->text(QAccessible::Description).trimmed().isEmpty())
                unnamed << here + QStringLiteral(" has no description");
        }
        // A list's cells are the user's data, not controls.
        if (child->role() != QAccessible::Table)
            collectUnnamed(child, here, unnamed);
    }
}
} // namespace

class TestAccessibleNames : public QObject {
    Q_OBJECT

private slots:
    void everyControlNamed_data() {
        QTest::addColumn<QString>("window");
        for (const QString& window : EveryWindow::names())
            QTest::newRow(qPrintable(window)) << window;
    }

    void everyControlNamed() {
        QFETCH(QString, window);
        ProgramSession session;
        session.data.writeFile("notaratopics.txt", kTopics);
        // The update window asks a server that takes the request and never answers.
        QTcpServer silent;
        QVERIFY(silent.listen(QHostAddress::LocalHost));
        qputenv("NOTARA_UPDATE_URL",
                "http://127.0.0.1:" + QByteArray::number(silent.serverPort()) + "/u.xml");
        const auto unsetUrl = qScopeGuard([] { qunsetenv("NOTARA_UPDATE_URL"); });
        QWidget* shown = EveryWindow::open(window);
        QVERIFY(shown);
        // The find bar's controls too, in the windows that have one.
        if (auto* list = qobject_cast<ListWindow*>(shown))
            WindowDriver::chooseItem(list, "EditFind");

        QAccessibleInterface* root = QAccessible::queryAccessibleInterface(shown);
        QVERIFY(root);
        QStringList unnamed;
        collectUnnamed(root, shown->objectName(), unnamed);
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral("; "))));
    }

    // The fields and the list under the names the user sees: the headings above the fields (a
    // column without a name by its place), the topic for the list; they follow the topic shown.
    void namesFollowTheHeadings_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("topic"); // row in the Topics window, -1 for the Topics window
        QTest::newRow("Topics: the list")
            << QStringLiteral("LB1") << QStringLiteral("Topics") << -1;
        QTest::newRow("Topics: the topic's name")
            << QStringLiteral("TextField1") << QStringLiteral("Topic") << -1;
        QTest::newRow("Topics: a column's name")
            << QStringLiteral("TextField3") << QStringLiteral("Col 2") << -1;
        QTest::newRow("Topics: the last column's name")
            << QStringLiteral("TextField6") << QStringLiteral("Col 5") << -1;
        QTest::newRow("a topic: the list")
            << QStringLiteral("LB1") << QStringLiteral("Rows of Doctors") << 0;
        QTest::newRow("a topic: a field")
            << QStringLiteral("TextField1") << QStringLiteral("Name") << 0;
        QTest::newRow("a topic: the text area")
            << QStringLiteral("TextField3") << QStringLiteral("Street") << 0;
        QTest::newRow("a topic: the last field")
            << QStringLiteral("TextField5") << QStringLiteral("Speciality") << 0;
        QTest::newRow("another topic: the list")
            << QStringLiteral("LB1") << QStringLiteral("Rows of Cars") << 1;
        QTest::newRow("another topic: a named column")
            << QStringLiteral("TextField3") << QStringLiteral("Colour") << 1;
        QTest::newRow("another topic: a column without a name")
            << QStringLiteral("TextField2") << QStringLiteral("Col 2") << 1;
    }

    void namesFollowTheHeadings() {
        QFETCH(int, topic);
        QFETCH(QString, control);
        QFETCH(QString, name);
        ProgramSession session;
        session.data.writeFile("notaratopics.txt", kTopics);
        QWidget* window = ProgramSession::topicsWindow();
        QVERIFY(window);
        if (topic >= 0) {
            // Doctors first, then Cars in the same window, so that the names are seen to follow.
            Window2* rows = ProgramSession::openTopic(0);
            QVERIFY(rows);
            if (topic == 1) {
                WindowDriver::click(rows->ShowTopics);
                rows = ProgramSession::openTopic(1);
                QVERIFY(rows);
            }
            window = rows;
        }
        QWidget* widget = window->findChild<QWidget*>(control);
        QVERIFY(widget);
        QCOMPARE(nameOf(widget), name);
    }
};

QTEST_MAIN(TestAccessibleNames)
#include "tst_accessiblenames.moc"
