#pragma once

#include "platform/clock.h"
#include "platform/printer.h"
#include "platform/screens.h"
#include "platform/trash.h"
#include "platform/useranswers.h"
#include "transfer/importpreviewer.h"

#include <functional>
#include <memory>
#include <QList>
#include <QStringList>

// Plays the user and the machine for all the seams: records every message and question shown,
// answers questions from a script, and reports the Shift key, the screens, the clock, the trash
// and the printer as the test sets them.
class ScriptedPlatform : public UserAnswers,
                         public Screens,
                         public Clock,
                         public Trash,
                         public Printer,
                         public ImportPreviewer {
public:
    ScriptedPlatform();           // installs itself as the current one of every seam
    ~ScriptedPlatform() override; // and goes back to the real ones

    struct Shown {
        enum Kind { Message, Confirm, ChooseVersion, MergeCopy } kind;
        QString text;
    };
    QList<Shown> shown;
    QList<bool> answers; // next answers to confirm(); an unscripted question answers Cancel
    bool shift = false;
    QRect available{0, 0, 1280, 1000};
    QList<QRect> screens;   // empty: just `available`
    QList<QUrl> openedUrls; // every URL handed over, whether a program took it or not
    bool urlsOpen = true;   // false: no browser or mail program can be started
    QDateTime fixedNow;
    // The print dialog. Each answer makes the surface the dialog returns, given the orientation it
    // was opened with; an answer that returns nullptr, like an unscripted dialog, is Cancel.
    using PrintAnswer = std::function<std::unique_ptr<PageSurface>(bool landscape)>;
    QList<PrintAnswer> printAnswers;
    QList<bool> printDialogs;      // each dialog opened: true for landscape pages
    QDateTime nowAfterPrintDialog; // when valid, the clock shows it once a print dialog is answered

    QStringList messages() const;  // texts of the messages with OK, in order
    QStringList questions() const; // texts of the OK/Cancel questions, in order
    void clear();

    void message(QWidget* parent, const QString& text) override;
    bool confirm(QWidget* parent, const QString& text) override;
    bool shiftDown() override { return shift; }
    QRect availableGeometry() override { return available; }
    QList<QRect> allAvailableGeometries() override;
    bool openUrl(const QUrl& url) override;
    QDateTime now() override;
    std::unique_ptr<PageSurface> printDialog(bool landscape) override;

    // The upgrade dialog: what each one showed, and the next answers (an unscripted dialog
    // answers Cancel). The alert sound: for each, how many messages and questions were shown
    // before it.
    struct Upgrade {
        QString title;
        QString text;
        QString explanation;
    };
    QList<Upgrade> upgrades;
    QList<UpgradeAnswer> upgradeAnswers;
    QList<qsizetype> beeps;
    UpgradeAnswer upgradeDialog(QWidget* parent, const QString& title, const QString& text,
                                const QString& explanation) override;
    void beep() override { beeps.append(shown.size()); }

    // File dialogs: the next answers, in order ("" or none left: the user cancelled), and the
    // filter the save dialog reports as chosen (empty: the first one offered).
    QStringList fileAnswers;
    QString chosenFilter;
    QString saveFileName(QWidget* parent, const QString& caption, const QString& suggestedPath,
                         const QStringList& filters, QString* chosenFilter) override;
    QString openFileName(QWidget* parent, const QString& caption,
                         const QStringList& filters) override;
    // The import preview: every preview shown is kept; the user answers `acceptImport`, and
    // sets the heading choice when `headingAnswer` is 0 (no) or 1 (yes), else keeps the guess.
    QList<ImportPreview> previews;
    bool acceptImport = true;
    int headingAnswer = -1;
    bool previewImport(QWidget* parent, ImportPreview& preview) override;

    // Answers to the question about a file that two programs changed; an unscripted question
    // takes its default, Keep Both.
    QList<Version> versionAnswers;
    QStringList versionQuestions() const; // texts of those questions, in order
    Version chooseVersion(QWidget* parent, const QString& text) override;

    // Answers to the question about a sync tool's conflict copy; an unscripted question takes
    // its default, Merge.
    QList<CopyAnswer> copyAnswers;
    QStringList copyQuestions() const; // texts of those questions, in order
    CopyAnswer mergeCopy(QWidget* parent, const QString& text) override;

    // The desktop's trash, laid out as on Linux desktops (files/ and info/); empty: the
    // desktop has none.
    QString trashFolder;
    bool moveToTrash(const QString& path, QString* pathInTrash) override;
};
