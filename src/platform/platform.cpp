#include "platform/platform.h"

#include "printing/printersurface.h"
#include "transfer/importdialog.h"

#include <QDesktopServices>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QStandardPaths>

namespace {
Platform* g_replacement = nullptr;
} // namespace

Platform& Platform::current() {
    static QtPlatform real;
    return g_replacement ? *g_replacement : real;
}

void Platform::setCurrent(Platform* platform) {
    g_replacement = platform;
}

namespace {
// Whether the desktop keeps a trash for this user. On the free desktops Qt moves a file of the
// home file system to "Trash" in the user's data folder (GenericDataLocation: $XDG_DATA_HOME,
// else ~/.local/share), and makes that folder when it is missing; but where it cannot be made,
// Qt takes the current folder for the trash and fills it with "files" and "info". So the trash
// counts only when its folder is there or can be made, the way Qt makes it, in a data folder that
// exists. A missing data folder means a system without a desktop, and is not made for a trash.
bool hasTrash() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (dataHome.isEmpty())
        return false;
    const QDir folder(dataHome);
    const QString trash = QStringLiteral("Trash");
    if (!QFileInfo(folder.filePath(trash)).isDir())
        folder.mkdir(trash, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return QFileInfo(folder.filePath(trash)).isDir();
#else
    return true;
#endif
}
} // namespace

bool Platform::moveToTrash(const QString& path, QString* pathInTrash) {
    return hasTrash() && QFile::moveToTrash(path, pathInTrash);
}

void QtPlatform::message(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, QString(), text, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

bool QtPlatform::confirm(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Warning, QString(), text, QMessageBox::Ok | QMessageBox::Cancel,
                    parent);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Cancel);
    box.setEscapeButton(QMessageBox::Cancel);
    return box.exec() == QMessageBox::Ok;
}

bool QtPlatform::shiftDown() {
    return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier);
}

QRect QtPlatform::availableGeometry() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

QList<QRect> QtPlatform::allAvailableGeometries() {
    QList<QRect> areas;
    for (const QScreen* screen : QGuiApplication::screens())
        areas.append(screen->availableGeometry());
    return areas;
}

bool QtPlatform::openUrl(const QUrl& url) {
    return QDesktopServices::openUrl(url);
}

QDateTime QtPlatform::now() {
    return QDateTime::currentDateTime();
}

Platform::UpgradeAnswer QtPlatform::upgradeDialog(QWidget* parent, const QString& title,
                                                  const QString& text, const QString& explanation) {
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Ok | QMessageBox::Cancel,
                    parent);
    box.setTextFormat(Qt::PlainText);
    box.setInformativeText(explanation);
    // The explanation comes from the network: never markup, never a link to follow.
    if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel"))) {
        label->setTextFormat(Qt::PlainText);
        label->setOpenExternalLinks(false);
    }
    QPushButton* website = box.addButton(QStringLiteral("Go to Website"), QMessageBox::ActionRole);
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Cancel);
    box.exec();
    if (box.clickedButton() == website)
        return UpgradeAnswer::GoToWebsite;
    if (box.clickedButton() == box.button(QMessageBox::Ok))
        return UpgradeAnswer::Ok;
    return UpgradeAnswer::Cancel;
}

void QtPlatform::beep() {
    QApplication::beep();
}

std::unique_ptr<PageSurface> QtPlatform::printDialog(bool landscape) {
    std::unique_ptr<QPrinter> printer = PrinterSurface::newPrinter(landscape);
    // No parent: a free-standing modal dialog. The pages are drawn whole, so no page range.
    QPrintDialog dialog(printer.get(), nullptr);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    if (dialog.exec() != QDialog::Accepted)
        return nullptr;
    return std::make_unique<PrinterSurface>(std::move(printer));
}

QString Platform::saveFileName(QWidget* parent, const QString& caption, const QString& suggestedPath,
                               const QStringList& filters, QString* chosenFilter) {
    QString filter = filters.value(0);
    const QString path = QFileDialog::getSaveFileName(parent, caption, suggestedPath,
                                                      filters.join(QStringLiteral(";;")), &filter);
    if (chosenFilter)
        *chosenFilter = filter;
    return path;
}

QString Platform::openFileName(QWidget* parent, const QString& caption,
                               const QStringList& filters) {
    return QFileDialog::getOpenFileName(parent, caption, QString(),
                                        filters.join(QStringLiteral(";;")));
}

bool Platform::previewImport(QWidget* parent, ImportPreview& preview) {
    ImportDialog dialog(preview, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    preview.firstLineIsHeading = dialog.firstLineIsHeading();
    return true;
}

Platform::Version Platform::chooseVersion(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Warning, QString(), text, QMessageBox::NoButton, parent);
    box.setTextFormat(Qt::PlainText);
    QPushButton* keepBoth =
        box.addButton(QStringLiteral("Keep Both"), QMessageBox::AcceptRole);
    QPushButton* useOther =
        box.addButton(QStringLiteral("Use the Other Version"), QMessageBox::DestructiveRole);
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
