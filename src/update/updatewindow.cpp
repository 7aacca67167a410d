/*
 * Runs one update check per window: Open starts a GET on the update address, and the socket's page
 * or error signal leads to one of three ends. Those ends are a note that this version is current,
 * an upgrade offer, or a failure report through fail. m_closed, set in closeEvent, is the shared
 * guard, since a reply or a modal answer can arrive after the window closed. The socket handlers
 * and askUpgrade drop such late arrivals. Messages, beeps and opening addresses go through
 * UserAnswers::current(), so a test can play the user.
 */
#include "update/updatewindow.h"

#include "appversion.h"
#include "formats/updatedocument.h"
#include "help/selftest.h"
#include "platform/useranswers.h"
#include "topics/window1.h"
#include "widgets/readablecolour.h"
#include "windows/windows.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QNetworkReply>
#include <QProgressBar>
#include <QPushButton>

namespace {
QString currentText() {
    return QCoreApplication::translate(
        "updateWindow", "You are using the current version. No update is available.");
}

// Why the request failed, in words, for the errors a user can make sense of; empty for the
// others, which the code alone names.
QString reasonOf(int code) {
    // Only host-not-found and timeout get words; any other code, including an HTTP status passed
    // on by hp_PageReceived, gives empty text, and fail then shows the code alone.
    switch (code) {
    case QNetworkReply::HostNotFoundError:
        return QCoreApplication::translate("updateWindow", "The server could not be found.");
    case QNetworkReply::TimeoutError: {
        // The timeout is divided by 1000, so 2500 reads as 2.5 seconds; only exactly 1 takes the
        // singular word.
        const double seconds = HttpSocket::transferTimeout() / 1000.0;
        return QCoreApplication::translate("updateWindow", "The server did not answer in %1 %2.")
            .arg(QLocale().toString(seconds),
                 seconds == 1 ? QCoreApplication::translate("updateWindow", "second")
                              : QCoreApplication::translate("updateWindow", "seconds"));
    }
    default:
        return QString();
    }
}
} // namespace

updateWindow::updateWindow()
    : Label1(new QLabel(tr("Checking for update..."), this)), ProgressBar1(new QProgressBar(this)),
      hp(new HttpSocket(this)), PushButton1(new QPushButton(tr("Cancel"), this)) {
    setObjectName(QStringLiteral("updateWindow"));
    setWindowTitle(tr("Update"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setWindowModality(Qt::ApplicationModal);
    // Every close() ends with the window deleted, so each check needs a new window, and m_closed
    // is what late signals are checked against.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(300, 120);

    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(20, 19, 266, 20);
    QFont font = Label1->font(); // the desktop's family, at the size the window was drawn for
    font.setPointSize(12);
    font.setBold(false);
    Label1->setFont(font);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Label1->setTextFormat(Qt::PlainText);
    // Black as designed, where it reads on the desktop's window colour.
    ReadableColour::keep(Label1, Qt::black);

    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setGeometry(20, 46, 260, 12);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setAccessibleName(tr("Progress of the check"));

    hp->setObjectName(QStringLiteral("hp"));
    // Both socket signals reach the handlers below, which return at once after the window has
    // closed.
    connect(hp, &HttpSocket::PageReceived, this, &updateWindow::hp_PageReceived);
    connect(hp, &HttpSocket::Error, this, &updateWindow::hp_Error);

    PushButton1->setObjectName(QStringLiteral("PushButton1"));
    PushButton1->setGeometry(208, 80, 72, 20);
    PushButton1->setDefault(true);
    PushButton1->setAccessibleDescription(tr("Stops the check"));
    connect(PushButton1, &QPushButton::clicked, this, &updateWindow::PushButton1_Action);
}

QUrl updateWindow::updateAddress() {
    // A mirror, or a test server, can stand in for the maker's site.
    const QString override = qEnvironmentVariable("NOTARA_UPDATE_URL");
    return QUrl(override.isEmpty() ? QString::fromUtf8(AppIdentity::UpdateUrl) : override);
}

void updateWindow::Open() {
    ProgressBar1->setMaximum(0); // an animated bar: how long the site takes is unknown
    hp->Get(updateAddress());
    // Focus goes back to the topics window while the request runs, as it does again after a
    // failure.
    focusTopicsWindow();
}

void updateWindow::hp_PageReceived(const QUrl&, int httpStatus, const HttpSocket::Headers&,
                                   const QString& content) {
    if (m_closed)
        return;
    // An error page is not an update document: it would otherwise be offered as an upgrade.
    if (httpStatus >= 400) {
        // The HTTP status stands in as the code: a 404 gives no reason text and ends the message
        // with "(Code: 404)".
        hp_Error(httpStatus);
        return;
    }
    using namespace UpdateDocument;
    // The running version is built from the three build numbers, and each of the five answers ends
    // the handler with a return.
    switch (examine(content, QVersionNumber(AppVersion::MajorVersion, AppVersion::MinorVersion,
                                            AppVersion::BugVersion))) {
    case Answer::Empty:
        fail(tr("The website's answer was empty."));
        return;
    case Answer::Unreadable:
        fail(tr("The website's answer could not be read."));
        return;
    case Answer::NoVersion:
        fail(tr("The website's answer holds no version number."));
        return;
    case Answer::Newer:
        ProgressBar1->hide();
        // The three values are cut from the raw content by tag. A missing tag gives empty text, so
        // a missing or non-"Yes" Free is offered as a paid upgrade.
        askUpgrade(returnValue(content, QStringLiteral("CurrentVersion")),
                   returnValue(content, QStringLiteral("Description")),
                   QString::fromUtf8(AppIdentity::DownloadUrl),
                   isFreeUpgrade(returnValue(content, QStringLiteral("Free"))));
        return;
    case Answer::Current: // the running version, or an older one
        ProgressBar1->hide();
        Label1->setText(tr("This version is current."));
        // The label is painted now rather than on a later pass of the event loop, so the new text
        // shows before the message below.
        Label1->repaint();
        // An automatic check ends silently when the version is current; only a check the user
        // asked for gets a message.
        if (!automaticCheck)
            UserAnswers::current().message(this, currentText());
        close();
        closeSelfTest();
        return;
    }
}

void updateWindow::hp_Error(int code) {
    if (m_closed)
        return;
    fail(reasonOf(code), code);
}

void updateWindow::fail(const QString& reason, int code) {
    // The request is closed before the message is shown; close() below closes it again through
    // closeEvent.
    hp->Close();
    QString message =
        tr("There was a communication error with the website. Please try again later.");
    // For host-not-found (code 3) this gives "...Please try again later. The server could not be
    // found. (Code: 3)".
    if (!reason.isEmpty())
        message += QLatin1Char(' ') + reason;
    if (code != NoCode)
        message += tr(" (Code: %1)").arg(code);
    UserAnswers::current().beep();
    UserAnswers::current().message(this, message);
    close();
    closeSelfTest();
    focusTopicsWindow();
}

void updateWindow::PushButton1_Action() {
    close();
}

void updateWindow::askUpgrade(const QString& version, const QString& description,
                              const QString& downloadAddress, bool isFree) {
    QString message = tr("Version %1 is now available. (You are using version %2.) ")
                          .arg(version, QString::fromUtf8(AppVersion::ShortVersion));
    if (isFree)
        message += tr("This is a free upgrade. Would you like to automatically download this "
                      "update (using your web browser)?");
    else
        message += tr("This is a paid upgrade. Would you like to automatically download the "
                      "trial version (using your web browser)?");

    const UserAnswers::UpgradeAnswer answer = UserAnswers::current().upgradeDialog(
        this, tr("New version available!"), message, description);
    // The window may have closed while the upgrade dialog was up; its answer is then dropped.
    if (m_closed)
        return;
    switch (answer) {
    case UserAnswers::UpgradeAnswer::Cancel:
        close();
        break;
    case UserAnswers::UpgradeAnswer::Ok:
        UserAnswers::current().openUrl(QUrl(downloadAddress));
        close();
        break;
    case UserAnswers::UpgradeAnswer::GoToWebsite:
        // The window stays until the user closes it.
        UserAnswers::current().openUrl(QUrl(QString::fromUtf8(AppIdentity::WebSite)));
        break;
    }
}

void updateWindow::closeEvent(QCloseEvent* event) {
    // The request ends with the window: nothing that arrives later is handled.
    hp->Close();
    // From here on, hp_PageReceived, hp_Error and askUpgrade return without acting.
    m_closed = true;
    event->accept();
}

void updateWindow::reject() {
    // Going through close() sends Escape through closeEvent, so the request ends and the window is
    // deleted as on any other close.
    close();
}

void updateWindow::closeSelfTest() {
    // Only a Self Test window that already exists is closed; none is created.
    if (selfTest* window = Windows::existingSelfTest())
        window->close();
}

void updateWindow::focusTopicsWindow() {
    // As with Self Test, only an existing topics window is raised, and its FocusHere widget takes
    // the keyboard focus.
    if (Window1* topics = Windows::existingWindow1()) {
        topics->activateWindow();
        topics->FocusHere->setFocus();
    }
}
