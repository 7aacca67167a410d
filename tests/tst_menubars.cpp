// The three menu bars as built in the windows, and where their commands go.
#include "app/app.h"
#include "app/appstyle.h"
#include "prefs/directives.h"
#include "state/sharedstate.h"
#include "support/programsession.h"
#include "support/scriptedplatform.h"
#include "support/testdatafolder.h"
#include "topic_rows/window2.h"
#include "topics/window1.h"
#include "widgets/menubars.h"
#include "windows/windows.h"

#include <memory>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStyleFactory>
#include <QTest>

namespace {
// One row per menu title or item, in order: name, caption, shortcut, role.
struct Row {
    QString name;
    QString caption;
    QString shortcut;
    QAction::MenuRole role;
};

QList<Row> editRows() {
    return {{"EditMenu", "&Edit", "", QAction::NoRole},
            {"EditUndo", "&Undo", "Ctrl+Z", QAction::NoRole},
            {"UntitledMenu1", "-", "", QAction::NoRole},
            {"EditCut", "Cu&t", "Ctrl+X", QAction::NoRole},
            {"EditCopy", "&Copy", "Ctrl+C", QAction::NoRole},
            {"EditPaste", "&Paste", "Ctrl+V", QAction::NoRole},
            {"EditClear", "&Delete", "", QAction::NoRole},
            {"UntitledMenu0", "-", "", QAction::NoRole},
            {"EditSelectAll", "Select &All", "Ctrl+A", QAction::NoRole}};
}

// The two main windows' Edit menu ends with Find... after a separator, and then, after the items
// every window has, with the steps of the list's history: Undo and Redo of a step, named after
// it once there is one.
QList<Row> editRowsWithFind() {
    return editRows() + QList<Row>{{"UntitledMenu2", "-", "", QAction::NoRole},
                                   {"EditFind", "Find...", "Ctrl+F", QAction::NoRole},
                                   {"EditHistorySeparator", "-", "", QAction::NoRole},
                                   {"EditUndoStep", "Undo", "", QAction::NoRole},
                                   {"EditRedoStep", "Redo", "Ctrl+Shift+Z", QAction::NoRole}};
}

// What a window's menu bar really holds, in the same shape.
QList<Row> builtRows(QWidget* window) {
    QList<Row> rows;
    QMenuBar* bar = window->findChild<QMenuBar*>();
    if (!bar)
        return rows;
    for (QAction* title : bar->actions()) {
        rows.append({title->objectName(), title->text(), "", title->menuRole()});
        for (QAction* item : title->menu()->actions()) {
            rows.append({item->objectName(), item->isSeparator() ? "-" : item->text(),
                         item->shortcut().toString(), item->menuRole()});
        }
    }
    return rows;
}
} // namespace

Q_DECLARE_METATYPE(QList<Row>)

class TestMenuBars : public QObject {
    Q_OBJECT

    std::unique_ptr<ProgramSession> m_session;

    // Captions compare as the user reads them: the "&" of an access key is not shown (which
    // letters are access keys is checked in tst_language).
    static QString visible(QString caption) {
        return caption.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    }

    static void compareRows(const QList<Row>& actual, const QList<Row>& expected) {
        QCOMPARE(actual.size(), expected.size());
        for (qsizetype i = 0; i < expected.size(); ++i) {
            QCOMPARE(actual[i].name, expected[i].name);
            QCOMPARE(visible(actual[i].caption), visible(expected[i].caption));
            QCOMPARE(actual[i].shortcut, expected[i].shortcut);
            QCOMPARE(actual[i].role, expected[i].role);
        }
    }

private slots:
    void init() {
        m_session = std::make_unique<ProgramSession>();
        m_session->data.writeFile("notaratopics.txt",
                                  "Doctors\tName\tTelephone\tStreet\tCity\tSpeciality\t\n");
        Windows::state().loadPrefs();
    }

    void cleanup() { m_session.reset(); }

    void topicsWindowBar() {
        QList<Row> expected{{"FileMenu", "&File", "", QAction::NoRole},
                            {"FilePrintHelp", "Print Help", "Ctrl+P", QAction::NoRole},
                            {"FilePrintInformation", "Print Information", "", QAction::NoRole},
                            {"UntitledSeparator", "-", "", QAction::NoRole},
                            {"FileQuit", "&Quit", "Ctrl+Q", QAction::QuitRole},
                            {"FileTransferSeparator", "-", "", QAction::NoRole},
                            {"FileExportTopics", "Export Topics...", "", QAction::NoRole}};
        expected += editRowsWithFind();
        expected += QList<Row>{
            {"CheckforUpdateMenu", "Check for Update", "", QAction::ApplicationSpecificRole},
            {"CheckforUpdateCheckNow", "Check Now", "", QAction::NoRole},
            {"HelpMenu", "Help ", "", QAction::NoRole},
            {"HelpShowHelp", "Show Help", "", QAction::NoRole},
            {"HelpAboutBox", "About...", "", QAction::AboutRole}};
        compareRows(builtRows(Windows::Window1()), expected);
    }

    void specificTopicWindowBar() {
        QList<Row> expected{{"FileMenu", "File", "", QAction::NoRole},
                            {"FilePrintInformation", "Print Information", "", QAction::NoRole},
                            {"FileTransferSeparator", "-", "", QAction::NoRole},
                            {"FileExportRows", "Export Rows...", "", QAction::NoRole},
                            {"FileImportRows", "Import Rows...", "", QAction::NoRole}};
        expected += editRowsWithFind();
        expected += QList<Row>{{"HelpMenu", "Help ", "", QAction::NoRole},
                               {"HelpShowHelp", "Show Help", "", QAction::NoRole}};
        compareRows(builtRows(Windows::Window2()), expected);
    }

    void helpWindowBarDefinition() {
        // The Help window's bar: File with Print Help, then the same Edit menu.
        const MenuBars::Bar& bar = MenuBars::MenuBar2();
        QCOMPARE(bar.size(), 2);
        QCOMPARE(QString::fromUtf8(bar[0].title.caption), QStringLiteral("&File"));
        QCOMPARE(bar[0].items.size(), 1);
        QCOMPARE(QString::fromUtf8(bar[0].items[0].name), QStringLiteral("FilePrintHelp"));
        QCOMPARE(QString::fromUtf8(bar[0].items[0].shortcut), QStringLiteral("Ctrl+P"));
        QCOMPARE(bar[1].items.size(), 8);
    }

    void ctrlPReachesPrintHelpOnlyInTheTopicsWindow() {
        Window1* topics = Windows::Window1();
        QVERIFY(QTest::qWaitForWindowActive(topics));
        QSignalSpy printHelp(MenuBars::findItem(topics, "FilePrintHelp"), &QAction::triggered);
        QSignalSpy printInformation(MenuBars::findItem(topics, "FilePrintInformation"),
                                    &QAction::triggered);
        QTest::keyClick(topics, Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(printHelp.size(), 1);
        QCOMPARE(printInformation.size(), 0);

        Window2* rows = Windows::Window2();
        rows->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(rows));
        QVERIFY(!MenuBars::findItem(rows, "FilePrintHelp"));
        QTest::keyClick(rows, Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(printHelp.size(), 1); // the Topics window's item is not reached from here
        QVERIFY(m_session->user.shown.isEmpty());
    }

    void editItemsActOnTheFocusedField() {
        Window1* topics = Windows::Window1();
        QVERIFY(QTest::qWaitForWindowActive(topics));
        topics->TextField2->setFocus();
        QTest::keyClicks(topics->TextField2, "Phone");
        MenuBars::findItem(topics, "EditSelectAll")->trigger();
        MenuBars::findItem(topics, "EditCut")->trigger();
        QCOMPARE(topics->TextField2->text(), QString());
        topics->TextField3->setFocus();
        MenuBars::findItem(topics, "EditPaste")->trigger();
        QCOMPARE(topics->TextField3->text(), QStringLiteral("Phone"));
        MenuBars::findItem(topics, "EditUndo")->trigger();
        QCOMPARE(topics->TextField3->text(), QString());
    }

    // Every item but the Undo and Redo ones, which are enabled only while there is something
    // to take back or bring again (Undo also while a text field has the focus).
    void everyItemIsEnabled() {
        for (QWidget* window : {static_cast<QWidget*>(Windows::Window1()),
                                static_cast<QWidget*>(Windows::Window2())}) {
            for (QAction* action : window->findChild<QMenuBar*>()->findChildren<QAction*>()) {
                if (!action->objectName().startsWith(u"EditUndo") &&
                    action->objectName() != u"EditRedoStep")
                    QVERIFY2(action->isEnabled(), qPrintable(action->objectName()));
            }
        }
    }

    void topicsWindowEnablesItsHelpItemsBeforeAMenuShows() {
        Window1* topics = Windows::Window1();
        QAction* about = MenuBars::findItem(topics, "HelpAboutBox");
        QAction* help = MenuBars::findItem(topics, "HelpShowHelp");
        about->setEnabled(false);
        help->setEnabled(false);
        emit topics->findChild<QMenu*>("HelpMenu")->aboutToShow();
        QVERIFY(about->isEnabled());
        QVERIFY(help->isEnabled());
    }

    // The arrow a menu bar shows when its titles do not fit, and the find bar's clear and close
    // buttons, are loaded only when drawn, and then look exactly like the style's own; other
    // icons come straight from the style.
    void styleIconsMatchTheDesktopStyle_data() {
        QTest::addColumn<QStyle::StandardPixmap>("which");
        QTest::newRow("menu bar arrow") << QStyle::SP_ToolBarHorizontalExtensionButton;
        QTest::newRow("vertical arrow") << QStyle::SP_ToolBarVerticalExtensionButton;
        QTest::newRow("clear button") << QStyle::SP_LineEditClearButton;
        QTest::newRow("close button") << QStyle::SP_TitleBarCloseButton;
        QTest::newRow("other icon") << QStyle::SP_MessageBoxWarning;
    }

    void styleIconsMatchTheDesktopStyle() {
        QFETCH(QStyle::StandardPixmap, which);
        AppStyle style(QStyleFactory::create(QStringLiteral("fusion")));
        std::unique_ptr<QStyle> plain(QStyleFactory::create(QStringLiteral("fusion")));
        const QIcon icon = style.standardIcon(which);
        const QIcon expected = plain->standardIcon(which);
        QVERIFY(!icon.isNull());
        QCOMPARE(icon.availableSizes(), expected.availableSizes());
        for (int side : {8, 16, 32}) {
            QCOMPARE(icon.actualSize(QSize(side, side)), expected.actualSize(QSize(side, side)));
            QCOMPARE(icon.pixmap(side).toImage(), expected.pixmap(side).toImage());
        }
        // A copy made before the first use draws the same.
        const QIcon copy = style.standardIcon(which);
        QIcon detached = copy;
        detached.detach();
        QCOMPARE(detached.pixmap(16).toImage(), expected.pixmap(16).toImage());
    }

    void quitItemSavesLikeTheQuitButton() {
        Window1* topics = Windows::Window1();
        topics->TextField1->setText("Books");
        topics->AddTopic->click();
        MenuBars::findItem(topics, "FileQuit")->trigger();
        QVERIFY(App::isQuitting());
        QVERIFY(!Windows::existingWindow1());
        QCOMPARE(m_session->data.readFile("notaratopics.txt"),
                 QByteArray("Doctors\tName\tTelephone\tStreet\tCity\tSpeciality\t\n"
                            "Books\t\t\t\t\t\t\n"));
        QCOMPARE(m_session->data.readFile("notara2.txt").count('\n'), 2);
    }
};

QTEST_MAIN(TestMenuBars)
#include "tst_menubars.moc"
