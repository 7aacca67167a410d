/*
 * Asks the program's questions as modal Qt message boxes and file dialogs, and hands back each
 * answer as a plain value. UserAnswers::current() returns a replacement installed with
 * setCurrent(), which is not owned and stays until nullptr is set, or else a QtUserAnswers built
 * on first use. Each message box shows its text as plain text, so the text is never read as
 * markup. Labels of added buttons go through translate() in the "UserAnswers" context.
 */
#include "platform/useranswers.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

namespace {
UserAnswers* g_replacement = nullptr;
} // namespace

UserAnswers& UserAnswers::current() {
    static QtUserAnswers real;
    return g_replacement ? *g_replacement : real;
}

void UserAnswers::setCurrent(UserAnswers* answers) {
    g_replacement = answers;
}

void QtUserAnswers::message(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, QString(), text, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

bool QtUserAnswers::confirm(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Warning, QString(), text, QMessageBox::Ok | QMessageBox::Cancel,
                    parent);
    box.setTextFormat(Qt::PlainText);
    // Cancel is both the default and the Escape button, so neither Return nor Escape confirms;
    // only OK returns true.
    box.setDefaultButton(QMessageBox::Cancel);
    box.setEscapeButton(QMessageBox::Cancel);
    return box.exec() == QMessageBox::Ok;
}

UserAnswers::CopyAnswer QtUserAnswers::mergeCopy(QWidget* parent, const QString& text) {
    // With NoButton, only the two added buttons exist. Merge answers Return and Not Now answers
    // Escape, and any close other than a click on Merge counts as Not Now.
    QMessageBox box(QMessageBox::Question, QString(), text, QMessageBox::NoButton, parent);
    box.setTextFormat(Qt::PlainText);
    QPushButton* merge =
        box.addButton(QCoreApplication::translate("UserAnswers", "Merge"), QMessageBox::AcceptRole);
    QPushButton* notNow = box.addButton(QCoreApplication::translate("UserAnswers", "Not Now"),
                                        QMessageBox::RejectRole);
    box.setDefaultButton(merge);
    box.setEscapeButton(notNow);
    box.exec();
    return box.clickedButton() == merge ? CopyAnswer::Merge : CopyAnswer::NotNow;
}

UserAnswers::Version QtUserAnswers::chooseVersion(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Warning, QString(), text, QMessageBox::NoButton, parent);
    box.setTextFormat(Qt::PlainText);
    QPushButton* keepBoth = box.addButton(QCoreApplication::translate("UserAnswers", "Keep Both"),
                                          QMessageBox::AcceptRole);
    QPushButton* useOther =
        box.addButton(QCoreApplication::translate("UserAnswers", "Use the Other Version"),
                      QMessageBox::DestructiveRole);
    // Cancel is a standard button, so its label comes from Qt rather than translate(). Any way of
    // closing the box other than the two added buttons returns Cancel.
    QPushButton* cancel = box.addButton(QMessageBox::Cancel);
    box.setDefaultButton(keepBoth);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == keepBoth)
        return Version::KeepBoth;
    if (box.clickedButton() == useOther)
        return Version::UseOther;
    return Version::Cancel;
}

UserAnswers::UpgradeAnswer QtUserAnswers::upgradeDialog(QWidget* parent, const QString& title,
                                                        const QString& text,
                                                        const QString& explanation) {
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Ok | QMessageBox::Cancel,
                    parent);
    box.setTextFormat(Qt::PlainText);
    box.setInformativeText(explanation);
    // The explanation comes from the network: never markup, never a link to follow.
    if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel"))) {
        label->setTextFormat(Qt::PlainText);
        label->setOpenExternalLinks(false);
    }
    QPushButton* website = box.addButton(
        QCoreApplication::translate("UserAnswers", "Go to Website"), QMessageBox::ActionRole);
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Cancel);
    // The answer comes from the clicked button, not from exec(), because a button added with a
    // role has no standard return code of its own.
    box.exec();
    if (box.clickedButton() == website)
        return UpgradeAnswer::GoToWebsite;
    if (box.clickedButton() == box.button(QMessageBox::Ok))
        return UpgradeAnswer::Ok;
    return UpgradeAnswer::Cancel;
}

QString QtUserAnswers::saveFileName(QWidget* parent, const QString& caption,
                                    const QString& suggestedPath, const QStringList& filters,
                                    QString* chosenFilter) {
    // The first filter is preselected, or an empty string when `filters` is empty. After the
    // dialog, `filter` holds the user's pick.
    QString filter = filters.value(0);
    // The dialog takes filters joined by ";;", so {"Text (*.txt)", "All (*)"} becomes "Text
    // (*.txt);;All (*)".
    const QString path = QFileDialog::getSaveFileName(parent, caption, suggestedPath,
                                                      filters.join(QStringLiteral(";;")), &filter);
    if (chosenFilter)
        *chosenFilter = filter;
    return path;
}

QString QtUserAnswers::openFileName(QWidget* parent, const QString& caption,
                                    const QStringList& filters) {
    // No starting folder is given, so the dialog chooses its own. An empty result means the user
    // cancelled.
    return QFileDialog::getOpenFileName(parent, caption, QString(),
                                        filters.join(QStringLiteral(";;")));
}

bool QtUserAnswers::shiftDown() {
    // queryKeyboardModifiers() asks the system for the keys held now, rather than reading the last
    // event's modifiers.
    return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier);
}

void QtUserAnswers::beep() {
    QApplication::beep();
}

bool QtUserAnswers::openUrl(const QUrl& url) {
    return QDesktopServices::openUrl(url);
}
