/*
 * Builds the Help window: a PlacedWindow whose text area shows HelpText::text() with its headings
 * in bold blue, a File menu item that prints the help, and a button that reports the text
 * selection. The constructor lays out the controls and fills in the plain text. Open() must follow
 * it: it styles the headings at the offsets headingRanges() gives for that same text, then moves
 * the caret to the start. showBelow() places the window and brings it to the front.
 */
#include "help/help.h"

#include "formats/helptext.h"
#include "help/helpprintcommand.h"
#include "help/helptextarea.h"
#include "platform/screens.h"
#include "platform/useranswers.h"
#include "prefs/placement.h"
#include "widgets/menubars.h"
#include "windows/windows.h"

#include <QCloseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCharFormat>
#include <QTextCursor>

namespace {
// The text area sits 20 in from each edge: 20 + 520 + 20 = 560 wide and 20 + 245 + 20 = 285 high.
constexpr QSize kSize(560, 285);
} // namespace

Help::Help() : PlacedWindow(kSize, kSize, kSize, true) {
    setObjectName(QStringLiteral("Help"));
    setWindowTitle(tr("Notara 2 Help"));

    MenuBars::Handlers handlers{
        {QStringLiteral("FilePrintHelp"), [this] { return _FilePrintHelp_Action(); }},
    };
    // FilePrintHelp is routed to _FilePrintHelp_Action(). The lambda lets the menu bar call
    // EnableMenuItems() when it refreshes its items.
    installMenuBar(
        MenuBars::build(MenuBars::MenuBar2(), this, handlers, [this] { EnableMenuItems(); }));

    TextArea1 = addControl(new HelpTextArea, "TextArea1", {20, 20, 520, 245}, Anchor::TopLeft);
    TextArea1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    TextArea1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    TextArea1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab leaves the text area instead of typing a tab character, which is what makes PushButton1
    // reachable.
    TextArea1->setTabChangesFocus(true);
    // Black on white whatever the desktop's colours.
    QPalette palette = TextArea1->palette();
    // All three colour groups are set, so the colours stay the same while the window is inactive
    // or the area is disabled.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Base, Qt::white);
        palette.setColor(group, QPalette::Text, Qt::black);
    }
    TextArea1->setPalette(palette);
    // The text goes in unstyled. Open() styles it by offsets that hold only for this exact text.
    TextArea1->setPlainText(HelpText::text());
    TextArea1->setAccessibleName(tr("Help text"));
    TextArea1->setAccessibleDescription(tr("How to use Notara 2"));

    // Beyond the window's right edge: never seen, but reachable with Tab.
    PushButton1 = addControl(new QPushButton, "PushButton1", {594, 267, 20, 18}, Anchor::TopLeft);
    PushButton1->setAutoDefault(false);
    PushButton1->setAccessibleName(tr("Selection report"));
    PushButton1->setAccessibleDescription(
        tr("Tells where the selection in the help text starts and how long it is"));
    setTabOrder(TextArea1, PushButton1);

    connect(PushButton1, &QPushButton::clicked, this, &Help::PushButton1_Action);
}

void Help::Open() {
    TextArea1_Open();
    TextArea1->setFocus();
}

void Help::TextArea1_Open() {
    QTextCharFormat heading;
    heading.setFontWeight(QFont::Bold);
    heading.setForeground(QColor(0, 0, 255));
    // The styling is part of the text as it opens, not a step the user can undo.
    QTextDocument* document = TextArea1->document();
    // With undo off, the format merges below are not recorded as edits.
    document->setUndoRedoEnabled(false);
    for (const HelpText::Range& range : HelpText::headingRanges()) {
        QTextCursor cursor(document);
        cursor.setPosition(range.start);
        cursor.setPosition(range.start + range.length, QTextCursor::KeepAnchor);
        // Merging adds bold and the colour to each heading's existing format, leaving its font
        // family and size as they are.
        cursor.mergeCharFormat(heading);
    }
    document->setUndoRedoEnabled(true);
    QTextCursor caret(document);
    // The caret returns to the start with no selection, so the window opens at the first heading.
    caret.setPosition(0);
    TextArea1->setTextCursor(caret);
}

void Help::PushButton1_Action() {
    UserAnswers::current().message(
        this, tr("Start: %1 Length: %2").arg(TextArea1->selStart()).arg(TextArea1->selLength()));
}

void Help::EnableMenuItems() {
    // The print item is enabled every time the menu bar asks; nothing here ever disables it.
    if (QAction* item = MenuBars::findItem(this, QStringLiteral("FilePrintHelp")))
        item->setEnabled(true);
}

bool Help::_FilePrintHelp_Action() {
    HelpPrintCommand::run();
    return true;
}

// Starts from the saved place shifted by Placement::offset. It raises the window when
// runsPastBottom() says the saved top would overflow the usable area, and uses the caller's
// current place when the result touches no screen.
void Help::showBelow(const PlacedWindow* caller, int savedTop, int savedLeft) {
    Screens& screens = Screens::current();
    const QRect available = screens.availableGeometry();
    const int availableBottom = available.y() + available.height();
    ::Help* help = Windows::hiddenHelp();
    const int height = help->contentHeight();
    QRect place(Placement::offset(savedLeft), Placement::offset(savedTop), help->contentWidth(),
                height);
    if (Placement::runsPastBottom(availableBottom, height, savedTop))
        place.moveTop(Placement::raisedTop(availableBottom, height));
    // A saved place on a screen that has gone since would leave the window where nobody sees
    // it: then it goes by the calling window as it stands.
    bool onSomeScreen = false;
    for (const QRect& area : screens.allAvailableGeometries())
        onSomeScreen = onSomeScreen || area.intersects(place);
    // Without a caller, a place on no screen is kept as it is.
    if (!onSomeScreen && caller) {
        place.moveTopLeft(
            {Placement::offset(caller->contentLeft()), Placement::offset(caller->contentTop())});
    }
    help->setContentTop(place.top());
    help->setContentLeft(place.left());
    help->show();
    help->raise();
    help->activateWindow();
}

void Help::closeEvent(QCloseEvent* event) {
    acceptClose(event);
}
