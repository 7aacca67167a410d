#pragma once

#include "platform/httpsocket.h"

#include <QDialog>
#include <QUrl>

class QLabel;
class QProgressBar;
class QPushButton;

// The update window: asks the maker's web site which version is published, then says that this
// one is current, offers a newer one, or reports that the site could not be reached or that its
// answer was of no use. Each
// check is one window; closing it ends the request, and nothing of it is handled afterwards.
class updateWindow : public QDialog {
    Q_OBJECT
public:
    updateWindow();

    // Runs once for a new window, before it is shown: starts the check.
    void Open();

    // A check the program started by itself: a current version then shows no message.
    bool automaticCheck = false;

    void hp_PageReceived(const QUrl& url, int httpStatus, const HttpSocket::Headers& headers,
                         const QString& content);
    void hp_Error(int code);
    void PushButton1_Action();
    void askUpgrade(const QString& version, const QString& description,
                    const QString& downloadAddress, bool isFree);

    // The update document's address: NOTARA_UPDATE_URL when that is set, else the build's.
    static QUrl updateAddress();

    // True once the window has closed (it is then deleted as soon as the event loop runs).
    bool hasClosed() const { return m_closed; }

    QLabel* Label1;
    QProgressBar* ProgressBar1;
    HttpSocket* hp;
    QPushButton* PushButton1;

protected:
    void closeEvent(QCloseEvent* event) override;
    // Escape closes the window (a dialog would only hide).
    void reject() override;

private:
    static constexpr int NoCode = -1;
    // Beeps, tells the user that the check failed (why, when `reason` says, and the client's
    // code, when there is one), then closes this window and the Self Test window.
    void fail(const QString& reason, int code = NoCode);
    void closeSelfTest();
    void focusTopicsWindow();

    bool m_closed = false;
};
