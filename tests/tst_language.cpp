// The program in the user's language: under German and French the windows, the menus, the help
// text, the messages and the numbers of the find bar read in that language; the menus' access
// keys stay unambiguous in every language; a text too long for its control shows whole as a
// tooltip.
#include "app/translations.h"
#include "formats/helptext.h"
#include "help/aboutbox.h"
#include "help/help.h"
#include "help/selftest.h"
#include "state/sharedstate.h"
#include "support/programsession.h"
#include "widgets/controls.h"
#include "widgets/findbar.h"

#include <functional>
#include <memory>
#include <QAbstractButton>
#include <QHelpEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QToolTip>

namespace {
// One topic line, Doctors with its five column names, each field ending in a tab; init writes it
// as the topics file, so a second Doctors is refused in the "refusal" case.
const QByteArray kOneTopic = "Doctors\tName\tTelephone\tStreet\tCity\tSpeciality\t\n";

// What the user sees of a caption: without the "&" that marks its access key.
QString visible(QString caption) {
    // Drops each "&" not followed by another "&": "&Datei" becomes "Datei", and in "A && B" only
    // the second "&" goes, leaving "A & B".
    return caption.remove(QRegularExpression(QStringLiteral("&(?!&)")));
}

// The access key of a caption, lower case; a null QChar when it has none.
QChar accessKey(const QString& caption) {
    // Finds the first "&" followed by anything but "&"; the character after it is the key, so
    // "&Datei" gives 'd'.
    const qsizetype at = caption.indexOf(QRegularExpression(QStringLiteral("&[^&]")));
    // Lower-casing makes "D" and "d" the same key when the access-key test looks for duplicates.
    return at < 0 ? QChar() : caption.at(at + 1).toLower();
}

// Maps a test's window name to the window itself; an unknown name gives nullptr, which the
// callers' QVERIFY turns into a failure.
QWidget* window(const QString& name) {
    if (name == u"topics")
        return ProgramSession::topicsWindow();
    if (name == u"rows")
        return ProgramSession::openTopic(0);
    if (name == u"help")
        return Windows::Help();
    if (name == u"about")
        return Windows::AboutBox();
    if (name == u"self test")
        return Windows::selfTest();
    return nullptr;
}
} // namespace

// Each test gets a fresh ProgramSession from init, and cleanup puts US English back, so no
// language carries over from one test into the next.
class TestLanguage : public QObject {
    Q_OBJECT

    std::unique_ptr<ProgramSession> m_session;

    // The texts a user meets, each found by where it shows.
    QString shownText(const QString& where) {
        // An unknown place falls through to "(no such place)", which then fails the comparison
        // with the expected text.
        if (where == u"topics title")
            return ProgramSession::topicsWindow()->windowTitle();
        if (where == u"topics menu")
            return visible(
                ProgramSession::topicsWindow()->findChild<QMenuBar*>()->actions()[0]->text());
        if (where == u"topics label")
            return ProgramSession::topicsWindow()
                ->findChild<QLabel*>(QStringLiteral("Label2"))
                ->text();
        if (where == u"add topic")
            return ProgramSession::topicsWindow()->AddTopic->text();
        if (where == u"add row")
            return ProgramSession::openTopic(0)->AddRow->text();
        if (where == u"help title")
            return Windows::Help()->windowTitle();
        // The first line of the help text is taken as its first heading.
        if (where == u"help heading")
            return HelpText::text().section(QLatin1Char('\n'), 0, 0);
        if (where == u"help last heading") {
            // The last of the heading ranges; back() needs the list to hold at least one range.
            const HelpText::Range last = HelpText::headingRanges().back();
            return HelpText::text().mid(last.start, last.length);
        }
        if (where == u"about button")
            return Windows::AboutBox()->PushButton2->text();
        if (where == u"self test button")
            return Windows::selfTest()->PushButton1->text();
        // Typing Doctors, which kOneTopic already holds, makes Add Topic refuse; value(0) gives
        // the first message shown, or an empty string if none was.
        if (where == u"refusal") {
            Window1* topics = ProgramSession::topicsWindow();
            topics->TextField1->setText(QStringLiteral("Doctors"));
            topics->AddTopic->click();
            return m_session->user.messages().value(0);
        }
        if (where == u"find count") {
            // 14985 of 1000000 rows, grouped by the locale: German with ".", French with U+202F
            // between the groups, English as in tst_loading.
            FindBar bar;
            bar.setCounts(14985, 1000000, 0);
            return bar.findChild<QLabel*>(QStringLiteral("FindCount"))->text();
        }
        return QStringLiteral("(no such place)");
    }

private slots:
    // The topics file is written before the preferences load.
    void init() {
        m_session = std::make_unique<ProgramSession>();
        m_session->data.writeFile("notaratopics.txt", kOneTopic);
        Windows::state().loadPrefs();
    }

    // The session goes first, and then English is installed for whatever runs next.
    void cleanup() {
        m_session.reset();
        Translations::install(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    void textsFollowTheLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("where");
        QTest::addColumn<QString>("expected");
        // Each row holds a tag, a locale name, a place and the expected text; the tag only names
        // the data row.
        const QList<std::array<const char*, 4>> rows{
            {"de", "de_DE", "topics title", "Themenfenster"},
            {"de", "de_DE", "topics menu", "Datei"},
            {"de", "de_DE", "topics label", "Spalte 1"},
            {"de", "de_DE", "add topic", "Neues Thema"},
            {"de", "de_DE", "add row", "Neue Zeile"},
            {"de", "de_DE", "help title", "Notara 2 Hilfe"},
            {"de", "de_DE", "help heading", "Einführung:"},
            {"de", "de_DE", "help last heading", "Symbol:"},
            {"de", "de_DE", "about button", "Zur Website"},
            {"de", "de_DE", "self test button", "Nach Updates suchen"},
            {"de", "de_DE", "refusal",
             "Leider gibt es dieses Thema schon!  Versuchen Sie einen "
             "anderen Namen."},
            {"de", "de_DE", "find count", "14.985 von 1.000.000 Zeilen"},
            {"fr", "fr_FR", "topics title", "Fenêtre des thèmes"},
            {"fr", "fr_FR", "topics menu", "Fichier"},
            {"fr", "fr_FR", "topics label", "Colonne 1"},
            {"fr", "fr_FR", "add topic", "Ajouter"},
            {"fr", "fr_FR", "add row", "Ajouter"},
            {"fr", "fr_FR", "help title", "Aide de Notara 2"},
            {"fr", "fr_FR", "help heading", "Introduction :"},
            {"fr", "fr_FR", "help last heading", "Icône :"},
            {"fr", "fr_FR", "about button", "Visiter le site"},
            {"fr", "fr_FR", "self test button", "Vérifier la version"},
            {"fr", "fr_FR", "refusal", "Désolé, ce thème existe déjà !  Essayez un autre nom."},
            {"fr", "fr_FR", "find count", "14\u202f985 sur 1\u202f000\u202f000 lignes"},
            // English stays as it always was.
            {"en", "en_US", "topics menu", "File"},
            {"en", "en_US", "help heading", "Introduction:"},
            {"en", "en_US", "refusal", "Sorry, that Topic already exists!  Try another name."},
        };
        for (const auto& [tag, language, where, expected] : rows) {
            // Rows are named like "de: topics title", so a failure points to the language and the
            // place.
            QTest::addRow("%s: %s", tag, where)
                << QString::fromLatin1(language) << QString::fromLatin1(where)
                << QString::fromUtf8(expected);
        }
    }

    void textsFollowTheLanguage() {
        QFETCH(QString, language);
        QFETCH(QString, where);
        QFETCH(QString, expected);
        // The text is looked up only after the language is installed.
        Translations::install(QLocale(language));
        QCOMPARE(shownText(where), expected);
    }

    // The Help window marks the translated headings: each range names a heading, colon and all.
    void translatedHeadingRangesNameTheHeadings() {
        // The headings are checked in German, where the translated help text differs from the
        // English one.
        Translations::install(QLocale(QStringLiteral("de_DE")));
        const QString text = HelpText::text();
        for (const HelpText::Range& range : HelpText::headingRanges()) {
            const QString heading = text.mid(range.start, range.length);
            QVERIFY2(heading.endsWith(u':'), qPrintable(heading));
            // A heading starts the text or follows a blank line.
            QVERIFY(range.start == 0 || text.mid(range.start - 2, 2) == u"\n\n");
            // The character right after the heading must be a newline; this also reads inside the
            // text, so a range may not reach its end.
            QCOMPARE(text.at(range.start + range.length), u'\n');
        }
    }

    // In every language, each title of a bar and each item of a menu has an access key, and no
    // two items of one menu (nor two titles of one bar) share it.
    void accessKeysAreUnambiguous_data() {
        // Three languages times three windows give nine rows.
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("which");
        for (const char* language : {"en_US", "de_DE", "fr_FR"}) {
            for (const char* which : {"topics", "rows", "help"})
                QTest::addRow("%s %s", language, which) << language << which;
        }
    }

    void accessKeysAreUnambiguous() {
        QFETCH(QString, language);
        QFETCH(QString, which);
        Translations::install(QLocale(language));
        QWidget* shown = window(which);
        QVERIFY(shown);
        QMenuBar* bar = shown->findChild<QMenuBar*>();
        QVERIFY(bar);
        QSet<QChar> titles;
        // Titles share one set per bar, while items get a new set for each menu, so two menus may
        // use the same key.
        for (QAction* title : bar->actions()) {
            const QChar key = accessKey(title->text());
            QVERIFY2(!key.isNull(), qPrintable(title->text()));
            QVERIFY2(!titles.contains(key), qPrintable(title->text()));
            titles.insert(key);
            QSet<QChar> items;
            // Each title of the bar is taken to carry a menu.
            for (QAction* item : title->menu()->actions()) {
                // Separators carry no text and so no key.
                if (item->isSeparator())
                    continue;
                const QChar itemKey = accessKey(item->text());
                QVERIFY2(!itemKey.isNull(), qPrintable(item->text()));
                QVERIFY2(!items.contains(itemKey), qPrintable(item->text()));
                items.insert(itemKey);
            }
        }
    }

    // A label or button whose translated text is wider than its room shows the whole text as
    // its tooltip; the control keeps its size.
    void cutTextsShowWholeAsTooltips_data() {
        // Two languages times four windows give eight rows.
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("which");
        for (const char* language : {"de_DE", "fr_FR"}) {
            for (const char* which : {"topics", "rows", "about", "self test"})
                QTest::addRow("%s %s", language, which) << language << which;
        }
    }

    // The controls the windows are made of: a caption wider than its control (a long
    // translation) shows whole as a tooltip; one that fits shows none.
    void longCaptionShowsWholeAsTooltip_data() {
        // Four rows: a button and a label, each with a caption wider than 100 pixels and with
        // "OK", which fits.
        QTest::addColumn<bool>("isButton");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("tip");
        const QString longCaption = QStringLiteral("Einen sehr langen Text anzeigen");
        QTest::newRow("button, cut") << true << longCaption << true;
        QTest::newRow("button, fits") << true << QStringLiteral("OK") << false;
        QTest::newRow("label, cut") << false << longCaption << true;
        QTest::newRow("label, fits") << false << QStringLiteral("OK") << false;
    }

    void longCaptionShowsWholeAsTooltip() {
        QFETCH(bool, isButton);
        QFETCH(QString, caption);
        QFETCH(bool, tip);
        // A bare parent window gives the control a place on screen for the test.
        QWidget window;
        QWidget* control = isButton ? static_cast<QWidget*>(Controls::button(caption))
                                    : static_cast<QWidget*>(Controls::label(caption));
        control->setParent(&window);
        // A fixed 100 × 20 room that the long caption overflows and "OK" does not.
        control->setGeometry(10, 10, 100, 20);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Any tooltip left over is hidden, so isVisible reports only what this event did.
        QToolTip::hideText();
        QHelpEvent help(QEvent::ToolTip, QPoint(50, 10), control->mapToGlobal(QPoint(50, 10)));
        // sendEvent delivers the tooltip request at once, so the check that follows sees its
        // result.
        QCoreApplication::sendEvent(control, &help);
        QCOMPARE(QToolTip::isVisible(), tip);
        if (tip)
            QVERIFY(QToolTip::text().contains(caption));
        // The tooltip may not be bought by widening the control.
        QCOMPARE(control->size(), QSize(100, 20));
        QToolTip::hideText();
    }

    void cutTextsShowWholeAsTooltips() {
        QFETCH(QString, language);
        QFETCH(QString, which);
        Translations::install(QLocale(language));
        // Window names are the same as in accessKeysAreUnambiguous, here with the about box and
        // the self-test window in place of Help.
        QWidget* shown = window(which);
        QVERIFY(shown);
        shown->show();
        QVERIFY(QTest::qWaitForWindowExposed(shown));
        for (QWidget* control : shown->findChildren<QWidget*>()) {
            // Only labels and push buttons get text; for any other child it stays empty, and the
            // check skips that child.
            QString text;
            int room = 0;
            if (auto* label = qobject_cast<QLabel*>(control)) {
                text = label->text();
                room = label->contentsRect().width();
            } else if (auto* button = qobject_cast<QPushButton*>(control)) {
                text = button->text();
                // A button's room is its width less its padding, the padding being sizeHint minus
                // the text's advance: hint 90 and text 60 give padding 30, so a button 80 wide has
                // room 50.
                room = button->width() -
                       (button->sizeHint().width() - button->fontMetrics().horizontalAdvance(text));
            }
            // Empty, multi-line, hidden or fitting texts need no tooltip and are skipped.
            if (text.isEmpty() || text.contains(u'\n') || !control->isVisible() ||
                control->fontMetrics().horizontalAdvance(text) <= room)
                continue;
            const QSize before = control->size();
            QHelpEvent help(QEvent::ToolTip, control->rect().center(),
                            control->mapToGlobal(control->rect().center()));
            QCoreApplication::sendEvent(control, &help);
            QVERIFY2(QToolTip::isVisible(), qPrintable(control->objectName() + ": " + text));
            // The tooltip must contain the text HTML-escaped, so a text holding "&" or "<" is
            // matched in its escaped form.
            QVERIFY2(QToolTip::text().contains(text.toHtmlEscaped()), qPrintable(text));
            QCOMPARE(control->size(), before);
            // Hidden again so that the next control starts without a tooltip showing.
            QToolTip::hideText();
        }
    }
};

// QTEST_MAIN makes the application and runs every private slot, with init before each test and
// cleanup after it.
QTEST_MAIN(TestLanguage)
#include "tst_language.moc"
