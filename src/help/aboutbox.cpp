#include "help/aboutbox.h"

#include "appversion.h"
#include "platform/screens.h"
#include "platform/useranswers.h"
#include "prefs/placement.h"
#include "state/sharedstate.h"
#include "topics/window1.h"
#include "widgets/readablecolour.h"
#include "widgets/wholetexttip.h"
#include "windows/windows.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QUrl>

namespace {
constexpr QSize kSize(264, 258);

int availableBottom() {
    const QRect available = Screens::current().availableGeometry();
    return available.y() + available.height();
}

QLabel* label(const QString& text, Qt::Alignment alignment) {
    auto* label = new QLabel(text);
    // Versions and names come from the build: shown as they are, never read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(alignment | Qt::AlignVCenter);
    // Black as designed, where it reads on the desktop's window colour.
    ReadableColour::keep(label, Qt::black);
    // A translation wider than its place shows whole as a tooltip.
    WholeTextTip::install(label);
    return label;
}

// The desktop's own font family, bold, at the size the box was drawn for.
QFont boldFont(const QLabel* label, int pixelSize) {
    QFont font = label->font();
    font.setBold(true);
    font.setPixelSize(pixelSize);
    return font;
}

QPushButton* button(const QString& caption) {
    auto* button = new QPushButton(caption);
    QFont font = button->font();
    font.setBold(true);
    button->setFont(font);
    button->setAutoDefault(false);
    WholeTextTip::install(button);
    return button;
}

// The roles the build names by default have translations; other roles show as given.
[[maybe_unused]] constexpr const char* kDefaultRoles[] = {
    QT_TRANSLATE_NOOP("AboutBox", "Developer"), QT_TRANSLATE_NOOP("AboutBox", "Sr. Beta Tester")};

QString credits() {
    return QStringList{QCoreApplication::translate("AboutBox", AppIdentity::DeveloperRole),
                       QString::fromUtf8(AppIdentity::DeveloperName), QString(),
                       QCoreApplication::translate("AboutBox", AppIdentity::TesterRole),
                       QString::fromUtf8(AppIdentity::TesterName)}
        .join(QLatin1Char('\n'));
}

// Hands `url` to the system. When no program takes it, the button would seem to do nothing: the
// user is told, with `address` put on the clipboard to paste into the program by hand.
void openOrCopy(QWidget* parent, const QUrl& url, const QString& address, const QString& failure) {
    if (UserAnswers::current().openUrl(url))
        return;
    QGuiApplication::clipboard()->setText(address);
    UserAnswers::current().message(parent, failure.arg(address));
}
} // namespace

AboutBox::AboutBox(const SharedState& state)
    : PlacedWindow(kSize, kSize, kSize, true), m_state(state) {
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(tr("About..."));

    using A = Anchor;
    PushButton1 = addControl(button(AboutBox::tr("Email Author")), "PushButton1",
                             {72, 180, 120, 21}, A::TopLeft);
    PushButton2 = addControl(button(AboutBox::tr("Visit Web Site")), "PushButton2",
                             {72, 217, 120, 21}, A::TopLeft);
    Label2 =
        addControl(label(credits(), Qt::AlignHCenter), "Label2", {80, 86, 104, 87}, A::TopLeft);
    Label2->setWordWrap(true);
    Label1 = addControl(label(QStringLiteral("Notara 2"), Qt::AlignHCenter), "Label1",
                        {20, 20, 224, 45}, A::TopLeft);
    Label1->setFont(boldFont(Label1, 30));
    Label3 =
        addControl(label(tr("Version:"), Qt::AlignLeft), "Label3", {82, 60, 56, 20}, A::TopLeft);
    Label3->setFont(boldFont(Label3, 12));
    Label4 = addControl(label(QStringLiteral("1.0.0"), Qt::AlignRight), "Label4", {121, 60, 61, 20},
                        A::TopLeft);
    Label4->setFont(boldFont(Label4, 12));
    setTabOrder(PushButton1, PushButton2);
    PushButton1->setAccessibleDescription(tr("Starts an e-mail to the author"));
    PushButton2->setAccessibleDescription(tr("Opens the maker's web site in the web browser"));

    connect(PushButton1, &QPushButton::clicked, this, &AboutBox::PushButton1_Action);
    connect(PushButton2, &QPushButton::clicked, this, &AboutBox::PushButton2_Action);
}

void AboutBox::Open() {
    Label4_Open();
    placeByDefault();
    Event_Open();
}

void AboutBox::Label4_Open() {
    Label4->setText(QString::fromUtf8(AppVersion::LongVersion));
}

void AboutBox::placeByDefault() {
    const QRect available = Screens::current().availableGeometry();
    setContentLeft(available.x() + (available.width() - contentWidth()) / 2);
    setContentTop(available.y() + (available.height() - contentHeight()) / 2);
}

void AboutBox::Event_Open() {
    const prefModule& prefs = m_state.prefs;
    // The main window whose saved top lies lower on the screen; on a tie, the Specific Topic
    // window.
    const bool byTopics = prefs.Window2Top < prefs.Window1Top;
    const int top = byTopics ? prefs.Window1Top : prefs.Window2Top;
    if (Placement::runsPastBottom(availableBottom(), contentHeight(), top)) {
        setContentTop(Placement::raisedTop(availableBottom(), contentHeight()));
        return;
    }
    if (byTopics) {
        placeNearTopicsWindow(prefs.Window1Top);
        return;
    }
    setContentTop(Placement::offset(prefs.Window2Top));
    setContentLeft(Placement::offset(prefs.Window2Left));
}

// The Topics window as it stands now; without one (the box can only be asked for from it, so
// this is a safeguard), its saved position.
void AboutBox::placeNearTopicsWindow(int savedTopicsTop) {
    const ::Window1* topics = Windows::existingWindow1();
    const int top = topics ? topics->contentTop() : savedTopicsTop;
    const int left = topics ? topics->contentLeft() : m_state.prefs.Window1Left;
    setContentTop(Placement::offset(top));
    setContentLeft(Placement::offset(left));
}

void AboutBox::showFromTopics() {
    ::AboutBox* box = Windows::hiddenAboutBox();
    const int savedTop = box->m_state.prefs.Window1Top;
    if (Placement::runsPastBottom(availableBottom(), box->contentHeight(), savedTop))
        box->setContentTop(Placement::raisedTop(availableBottom(), box->contentHeight()));
    else
        box->placeNearTopicsWindow(savedTop);
    box->show();
    box->raise();
    box->activateWindow();
}

void AboutBox::PushButton1_Action() {
    // The plain address goes on the clipboard: that is what a mail program's "To" field takes.
    const QString address = QString::fromUtf8(AppIdentity::AuthorEmail);
    openOrCopy(this, QUrl(QStringLiteral("mailto:") + address), address,
               tr("Notara 2 could not start an e-mail program.  The address %1 is on "
                  "the clipboard, so that you can paste it into one."));
}

void AboutBox::PushButton2_Action() {
    const QString address = QString::fromUtf8(AppIdentity::WebSite);
    openOrCopy(this, QUrl(address), address,
               tr("Notara 2 could not start a web browser.  The address %1 is on the "
                  "clipboard, so that you can paste it into one."));
}

void AboutBox::closeEvent(QCloseEvent* event) {
    acceptClose(event);
}
