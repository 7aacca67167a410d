#pragma once

#include "document/versionchoice.h"

#include <QString>
#include <QStringList>
#include <QUrl>

class QWidget;

// Everything only the person at the machine can answer: messages and questions, the file dialogs,
// the Shift key, the alert sound and the program that opens a web address. The program asks
// UserAnswers::current(); tests install their own with setCurrent() and play the user.
class UserAnswers {
public:
    virtual ~UserAnswers() = default;

    static UserAnswers& current();
    // Installs a replacement (not owned); nullptr goes back to the real one.
    static void setCurrent(UserAnswers* answers);

    // A modal message with one OK button.
    virtual void message(QWidget* parent, const QString& text) = 0;
    // A modal question with OK and Cancel: caution icon, no title, Cancel the default.
    // True when the user chose OK.
    virtual bool confirm(QWidget* parent, const QString& text) = 0;

    // A modal question about a file that another program changed while the window changed its
    // list too, with the buttons "Keep Both" (the default), "Use the Other Version" and "Cancel"
    // (also Escape); caution icon, no title, plain text.
    using Version = VersionChoice;
    virtual Version chooseVersion(QWidget* parent, const QString& text) = 0;

    // A modal question about a conflict copy that a sync tool left beside a file, with the
    // buttons "Merge" (the default) and "Not Now" (also Escape); question icon, no title, plain
    // text.
    enum class CopyAnswer { Merge, NotNow };
    virtual CopyAnswer mergeCopy(QWidget* parent, const QString& text) = 0;

    // The three-button upgrade dialog: question icon, a title, a message and an explanation,
    // all shown as plain text, with OK (the default), Cancel and "Go to Website".
    enum class UpgradeAnswer { Ok, Cancel, GoToWebsite };
    virtual UpgradeAnswer upgradeDialog(QWidget* parent, const QString& title, const QString& text,
                                        const QString& explanation) = 0;

    // Files chosen by the user in the system's file dialogs; empty when the user cancelled.
    // `chosenFilter`, when given, receives the filter the user picked from `filters`.
    virtual QString saveFileName(QWidget* parent, const QString& caption,
                                 const QString& suggestedPath, const QStringList& filters,
                                 QString* chosenFilter) = 0;
    virtual QString openFileName(QWidget* parent, const QString& caption,
                                 const QStringList& filters) = 0;

    // Whether the Shift key is down at this moment.
    virtual bool shiftDown() = 0;
    // The system's alert sound.
    virtual void beep() = 0;
    // Hands a web or mail address to the program the desktop opens it with; false when none
    // could be started.
    virtual bool openUrl(const QUrl& url) = 0;
};

// The real user: Qt's message boxes and file dialogs, keyboard state and desktop services.
class QtUserAnswers : public UserAnswers {
public:
    void message(QWidget* parent, const QString& text) override;
    bool confirm(QWidget* parent, const QString& text) override;
    Version chooseVersion(QWidget* parent, const QString& text) override;
    CopyAnswer mergeCopy(QWidget* parent, const QString& text) override;
    UpgradeAnswer upgradeDialog(QWidget* parent, const QString& title, const QString& text,
                                const QString& explanation) override;
    QString saveFileName(QWidget* parent, const QString& caption, const QString& suggestedPath,
                         const QStringList& filters, QString* chosenFilter) override;
    QString openFileName(QWidget* parent, const QString& caption,
                         const QStringList& filters) override;
    bool shiftDown() override;
    void beep() override;
    bool openUrl(const QUrl& url) override;
};
