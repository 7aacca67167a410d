#pragma once

#include <QDateTime>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <memory>

class PageSurface;
class QWidget;
struct ImportPreview;

// Everything the platform decides or the user answers goes through here, so that tests can play
// the user. The program uses Platform::current(); tests install their own with setCurrent().
class Platform {
public:
    virtual ~Platform() = default;

    static Platform& current();
    // Installs a replacement (not owned); nullptr goes back to the real one.
    static void setCurrent(Platform* platform);

    // A modal message with one OK button.
    virtual void message(QWidget* parent, const QString& text) = 0;
    // A modal question with OK and Cancel: caution icon, no title, Cancel the default.
    // True when the user chose OK.
    virtual bool confirm(QWidget* parent, const QString& text) = 0;
    // Whether the Shift key is down at this moment.
    virtual bool shiftDown() = 0;
    // The main screen's available area (less the space the system keeps for its menu bar, dock
    // and panels), and every screen's.
    virtual QRect availableGeometry() = 0;
    virtual QList<QRect> allAvailableGeometries() = 0;
    virtual bool openUrl(const QUrl& url) = 0;
    virtual QDateTime now() = 0;
    // The system's print dialog, modal, opened with landscape or portrait pages preset. Returns
    // the page surface of the printer the user chose, or nullptr when the user cancelled.
    virtual std::unique_ptr<PageSurface> printDialog(bool landscape) = 0;

    // The three-button upgrade dialog: question icon, a title, a message and an explanation,
    // all shown as plain text, with OK (the default), Cancel and "Go to Website".
    enum class UpgradeAnswer { Ok, Cancel, GoToWebsite };
    virtual UpgradeAnswer upgradeDialog(QWidget* parent, const QString& title, const QString& text,
                                        const QString& explanation) = 0;
    // The system's alert sound.
    virtual void beep() = 0;

    // Files chosen by the user in the system's file dialogs; empty when the user cancelled.
    // `chosenFilter`, when given, receives the filter the user picked from `filters`.
    virtual QString saveFileName(QWidget* parent, const QString& caption,
                                 const QString& suggestedPath, const QStringList& filters,
                                 QString* chosenFilter);
    virtual QString openFileName(QWidget* parent, const QString& caption,
                                 const QStringList& filters);
    // Shows the rows a file would bring in; true when the user chose OK. The user may change
    // `preview.firstLineIsHeading`.
    virtual bool previewImport(QWidget* parent, ImportPreview& preview);

    // A modal question about a file that another program changed while the window changed its
    // list too, with the buttons "Keep Both" (the default), "Use the Other Version" and "Cancel"
    // (also Escape); caution icon, no title, plain text.
    enum class Version { KeepBoth, UseOther, Cancel };
    virtual Version chooseVersion(QWidget* parent, const QString& text);
    // Moves a file to the desktop's trash; false when there is no trash or the move failed.
    // `pathInTrash` gets where the file is now.
    virtual bool moveToTrash(const QString& path, QString* pathInTrash);
};

// The real platform: Qt's message boxes, keyboard state, screens and desktop services.
class QtPlatform : public Platform {
public:
    void message(QWidget* parent, const QString& text) override;
    bool confirm(QWidget* parent, const QString& text) override;
    bool shiftDown() override;
    QRect availableGeometry() override;
    QList<QRect> allAvailableGeometries() override;
    bool openUrl(const QUrl& url) override;
    QDateTime now() override;
    UpgradeAnswer upgradeDialog(QWidget* parent, const QString& title, const QString& text,
                                const QString& explanation) override;
    void beep() override;
    std::unique_ptr<PageSurface> printDialog(bool landscape) override;
};
