// The Help window: its text and heading styles, the selection report, where "Show Help" puts it,
// and that there is only ever one.
#include "formats/helptext.h"
#include "help/help.h"
#include "help/helptextarea.h"
#include "prefs/prefmodule.h"
#include "state/sharedstate.h"
#include "support/programsession.h"
#include "support/windowdriver.h"
#include "topic_rows/window2.h"
#include "topics/window1.h"
#include "widgets/limitedfield.h"
#include "widgets/limitedtextarea.h"
#include "widgets/menubars.h"
#include "windows/windows.h"

#include <memory>
#include <QClipboard>
#include <QKeySequence>
#include <QMimeData>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTextBlock>

namespace {
// The runs of bold text in a document, and whether every bold run is pure blue and everything
// else plain black (or the text area's own colour, which is black).
struct Styles {
    QList<HelpText::Range> bold;
    bool boldIsBlue = true;
    bool restIsPlainBlack = true;
};

Styles stylesOf(const QTextDocument* document) {
    Styles styles;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            if (format.fontWeight() == QFont::Bold) {
                styles.boldIsBlue &= format.foreground().color() == QColor(0, 0, 255);
                if (!styles.bold.isEmpty() &&
                    styles.bold.last().start + styles.bold.last().length == fragment.position())
                    styles.bold.last().length += fragment.length();
                else
                    styles.bold.append({fragment.position(), fragment.length()});
            } else {
                const bool black = !format.hasProperty(QTextFormat::ForegroundBrush) ||
                                   format.foreground().color() == Qt::black;
                styles.restIsPlainBlack &= black && !format.fontItalic() && !format.fontUnderline();
            }
        }
    }
    return styles;
}
} // namespace

class TestHelpWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<ProgramSession> m_session;

    // "Show Help" in the Topics window; the Help window once it is on screen.
    static Help* showHelp(QWidget* from) {
        WindowDriver::chooseItem(from, "HelpShowHelp");
        Help* help = Windows::existingHelp();
        return help && QTest::qWaitForWindowExposed(help) ? help : nullptr;
    }

private slots:
    void init() { m_session = std::make_unique<ProgramSession>(); }
    void cleanup() { m_session.reset(); }

    void opensWithStyledHeadingsAndTheCaretAtTheStart() {
        Window1* topics = ProgramSession::topicsWindow();
        QVERIFY(topics);
        Help* help = showHelp(topics);
        QVERIFY(help);
        QCOMPARE(help->windowTitle(), QStringLiteral("Notara 2 Help"));
        QCOMPARE(help->contentGeometry().size(), QSize(560, 285));
        QCOMPARE(help->minimumSize(), help->maximumSize());
        QVERIFY(
            !(help->windowFlags() & (Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint)));
        QVERIFY(MenuBars::findItem(help, QStringLiteral("FilePrintHelp")));

        HelpTextArea* area = help->TextArea1;
        QCOMPARE(area->toPlainText(), HelpText::text());
        QVERIFY(!area->isReadOnly());
        const Styles styles = stylesOf(area->document());
        const auto& ranges = HelpText::headingRanges();
        QCOMPARE(styles.bold, QList<HelpText::Range>(ranges.begin(), ranges.end()));
        QVERIFY(styles.boldIsBlue);
        QVERIFY(styles.restIsPlainBlack);
        QCOMPARE(area->palette().color(QPalette::Text), QColor(Qt::black));
        QCOMPARE(area->palette().color(QPalette::Base), QColor(Qt::white));

        QCOMPARE(area->textCursor().position(), 0);
        QVERIFY(!area->textCursor().hasSelection());
        // The styling is not an edit the user could undo.
        QVERIFY(!area->document()->isUndoAvailable());

        // The report button lies beyond the window's right edge.
        QVERIFY(help->PushButton1->geometry().left() >= help->contentWidth());
    }

    // The hidden button, reached with Tab from the text area and pressed with Space, reports the
    // selection's start and length. While the focus is away the selection does not show, and
    // it comes back with the focus.
    void selectionReport_data() {
        QTest::addColumn<int>("caret");
        QTest::addColumn<int>("shiftSteps"); // Shift+Right (positive) or Shift+Left (negative)
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("length");
        QTest::newRow("caret after the 10th character") << 10 << 0 << 10 << 0;
        const HelpText::Range second = HelpText::headingRanges()[1];
        QTest::newRow("second heading selected")
            << second.start << second.length << second.start << 14;
        QTest::newRow("selected leftwards") << 20 << -5 << 15 << 5;
    }

    void selectionReport() {
        QFETCH(int, caret);
        QFETCH(int, shiftSteps);
        QFETCH(int, start);
        QFETCH(int, length);
        Help* help = showHelp(ProgramSession::topicsWindow());
        QVERIFY(help);
        HelpTextArea* area = help->TextArea1;
        area->setFocus();
        for (int i = 0; i < caret; ++i)
            QTest::keyClick(area, Qt::Key_Right);
        for (int i = 0; i < qAbs(shiftSteps); ++i)
            QTest::keyClick(area, shiftSteps > 0 ? Qt::Key_Right : Qt::Key_Left, Qt::ShiftModifier);
        QTest::keyClick(area, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), help->PushButton1);
        QVERIFY(!area->textCursor().hasSelection());
        QTest::keyClick(help->PushButton1, Qt::Key_Space);
        QCOMPARE(m_session->user.messages(),
                 QStringList{QStringLiteral("Start: %1 Length: %2").arg(start).arg(length)});

        QTest::keyClick(help->PushButton1, Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), area);
        QCOMPARE(area->textCursor().selectionStart(), start);
        QCOMPARE(area->textCursor().selectionEnd(), start + length);
        QCOMPARE(area->textCursor().position(), shiftSteps < 0 ? start : start + length);
    }

    // "Show Help" goes 20 points below and right of the calling window's saved top and left, or,
    // when the Help window would end below the usable area (strictly), 20 points above its
    // bottom; the left is the saved left plus 20 either way.
    void placement_data() {
        QTest::addColumn<bool>("fromTopics");
        QTest::addColumn<int>("savedTop");
        QTest::addColumn<int>("savedLeft");
        QTest::addColumn<QPoint>("topLeft"); // x = left, y = top
        QTest::newRow("fits: ends 5 below the usable area")
            << true << 500 << 100 << QPoint(120, 520);
        QTest::newRow("runs past: raised") << true << 600 << 100 << QPoint(120, 495);
        // (A saved top of 0 would put the Help window's menu bar above the screen, where the
        // offscreen test platform does not let a window go.)
        QTest::newRow("saved left 0") << true << 10 << 0 << QPoint(20, 30);
        QTest::newRow("bottom exactly on the edge: fits") << true << 515 << 30 << QPoint(50, 535);
        QTest::newRow("one point more: raised") << true << 516 << 30 << QPoint(50, 495);
        QTest::newRow("from the Specific Topic window") << false << 300 << 250 << QPoint(270, 320);
        QTest::newRow("from the Specific Topic window, raised")
            << false << 600 << 250 << QPoint(270, 495);
    }

    void placement() {
        QFETCH(bool, fromTopics);
        QFETCH(int, savedTop);
        QFETCH(int, savedLeft);
        QFETCH(QPoint, topLeft);
        m_session->user.available = QRect(0, 0, 1280, 800);
        QWidget* from = ProgramSession::topicsWindow();
        if (!fromTopics) {
            from = Windows::Window2();
            QVERIFY(QTest::qWaitForWindowExposed(from));
        }
        // What the calling window saved, not where the other one stands.
        (fromTopics ? Windows::state().prefs.Window1Top : Windows::state().prefs.Window2Top) =
            savedTop;
        (fromTopics ? Windows::state().prefs.Window1Left : Windows::state().prefs.Window2Left) =
            savedLeft;
        (fromTopics ? Windows::state().prefs.Window2Top : Windows::state().prefs.Window1Top) = 50;
        (fromTopics ? Windows::state().prefs.Window2Left : Windows::state().prefs.Window1Left) =
            900;
        Help* help = showHelp(from);
        QVERIFY(help);
        QCOMPARE(QPoint(help->contentLeft(), help->contentTop()), topLeft);
        QVERIFY(help->isActiveWindow() || QTest::qWaitForWindowActive(help));
    }

    // A saved place on no screen (a monitor that has gone) does not take the Help window out of
    // sight: it goes by the calling window as it stands.
    void savedPlaceOffEveryScreenGoesByTheCallingWindow() {
        m_session->user.available = QRect(0, 0, 1280, 800);
        Window1* topics = ProgramSession::topicsWindow();
        QVERIFY(topics);
        Windows::state().prefs.Window1Top = 100;
        Windows::state().prefs.Window1Left = -3000;
        Help* help = showHelp(topics);
        QVERIFY(help);
        QCOMPARE(QPoint(help->contentLeft(), help->contentTop()),
                 QPoint(topics->contentLeft() + 20, topics->contentTop() + 20));
    }

    // A second "Show Help" moves the one Help window and keeps what was typed into it; once it
    // is closed, the next one starts from the fixed text.
    void oneHelpWindowKeepsItsEditsUntilClosed() {
        Window1* topics = ProgramSession::topicsWindow();
        Windows::state().prefs.Window1Top = 100;
        Windows::state().prefs.Window1Left = 100;
        Help* help = showHelp(topics);
        QVERIFY(help);
        QTest::keyClicks(help->TextArea1, "My note ");
        const QString edited = help->TextArea1->toPlainText();
        QVERIFY(edited.startsWith(QStringLiteral("My note Introduction:")));

        Windows::state().prefs.Window1Top = 200;
        QCOMPARE(showHelp(topics), help);
        QCOMPARE(help->contentTop(), 220);
        QCOMPARE(help->TextArea1->toPlainText(), edited);
        int shown = 0;
        for (QWidget* widget : QApplication::topLevelWidgets())
            shown += qobject_cast<Help*>(widget) && widget->isVisible();
        QCOMPARE(shown, 1);

        help->close();
        QVERIFY(!Windows::existingHelp());
        Help* again = showHelp(topics);
        QVERIFY(again);
        QCOMPARE(again->TextArea1->toPlainText(), HelpText::text());
        QVERIFY(stylesOf(again->TextArea1->document()).boldIsBlue);
    }

    // Edit > Paste puts plain text into the help text; an empty clipboard changes nothing.
    void pasteTakesPlainTextOnly_data() {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("text");
        QTest::newRow("empty clipboard") << QString() << QString();
        QTest::newRow("styled text") << "<b style=\"color:red\">Note</b>"
                                     << "Note";
    }

    void pasteTakesPlainTextOnly() {
        QFETCH(QString, html);
        QFETCH(QString, text);
        Help* help = showHelp(ProgramSession::topicsWindow());
        QVERIFY(help);
        auto* mime = new QMimeData;
        if (!html.isEmpty())
            mime->setHtml(html);
        if (!text.isEmpty())
            mime->setText(text);
        QGuiApplication::clipboard()->setMimeData(mime);
        help->TextArea1->setFocus();
        QTest::keyClick(help->TextArea1, Qt::Key_Down); // the start of the first paragraph
        WindowDriver::chooseItem(help, "EditPaste");
        QCOMPARE(help->TextArea1->toPlainText(), HelpText::text().insert(14, text));
        const Styles styles = stylesOf(help->TextArea1->document());
        QVERIFY(styles.restIsPlainBlack);
        QCOMPARE(styles.bold.first(), HelpText::headingRanges()[0]);
    }

    // The limits and keys the help text names are those of the program.
    void helpTextStatesTheProgramsLimitsAndKeys() {
        const QString text = HelpText::text();
        const auto limitOf = [](QLineEdit* field) {
            auto* limited = qobject_cast<LimitedField*>(field);
            return limited ? limited->limit() : -1;
        };
        Window1* topics = ProgramSession::topicsWindow();
        QVERIFY(topics);
        QVERIFY(text.contains(
            QStringLiteral("at most %1 characters").arg(limitOf(topics->TextField1))));
        for (QLineEdit* field : {topics->TextField2, topics->TextField3, topics->TextField4,
                                 topics->TextField5, topics->TextField6})
            QCOMPARE(limitOf(field), limitOf(topics->TextField1));

        Window2* rows = Windows::Window2();
        QTest::keyClicks(rows->TextField3, QString(200, QLatin1Char('x')));
        const QRegularExpression limits(
            QStringLiteral("Fields 1, 2, 4 and 5 take at most (\\d+) characters, field 3 at most "
                           "(\\d+)"));
        const QRegularExpressionMatch match = limits.match(text);
        QVERIFY(match.hasMatch());
        for (QLineEdit* field :
             {rows->TextField1, rows->TextField2, rows->TextField4, rows->TextField5})
            QCOMPARE(limitOf(field), match.captured(1).toInt());
        QCOMPARE(rows->TextField3->toPlainText().size(), match.captured(2).toInt());

        const QString printHelpKeys = MenuBars::findItem(topics, QStringLiteral("FilePrintHelp"))
                                          ->shortcut()
                                          .toString(QKeySequence::NativeText);
        QVERIFY2(text.contains(printHelpKeys + QStringLiteral(" does the same")),
                 qPrintable(printHelpKeys));
    }
};

QTEST_MAIN(TestHelpWindow)
#include "tst_helpwindow.moc"
