/*
 * Stands in for the user and the desktop behind every seam, for as long as one instance lives.
 * Each dialog call appends what it showed to `shown` or its own list, then takes the next scripted
 * answer from the front of that answer's queue. Once a queue is empty it falls back to a fixed
 * default: false, Cancel, Keep Both, Merge, an empty file name or no print surface. The query
 * methods filter `shown` by kind, keeping the order the texts were shown in. The trash moves files
 * into a folder laid out as files/ and info/.
 */
#include "support/scriptedplatform.h"

#include "printlayout/pagesurface.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

// Every seam's current instance points at this object until the destructor sets each one back to
// nullptr.
ScriptedPlatform::ScriptedPlatform() {
    UserAnswers::setCurrent(this);
    Screens::setCurrent(this);
    Clock::setCurrent(this);
    Trash::setCurrent(this);
    Printer::setCurrent(this);
    ImportPreviewer::setCurrent(this);
}

ScriptedPlatform::~ScriptedPlatform() {
    UserAnswers::setCurrent(nullptr);
    Screens::setCurrent(nullptr);
    Clock::setCurrent(nullptr);
    Trash::setCurrent(nullptr);
    Printer::setCurrent(nullptr);
    ImportPreviewer::setCurrent(nullptr);
}

QStringList ScriptedPlatform::messages() const {
    QStringList texts;
    for (const Shown& s : shown)
        if (s.kind == Shown::Message)
            texts << s.text;
    return texts;
}

QStringList ScriptedPlatform::questions() const {
    QStringList texts;
    for (const Shown& s : shown)
        if (s.kind == Shown::Confirm)
            texts << s.text;
    return texts;
}

// Only these four lists are emptied; the other queues and records, such as fileAnswers,
// printAnswers, copyAnswers, upgrades, previews and beeps, keep their contents.
void ScriptedPlatform::clear() {
    shown.clear();
    answers.clear();
    openedUrls.clear();
    versionAnswers.clear();
}

void ScriptedPlatform::message(QWidget*, const QString& text) {
    shown.append({Shown::Message, text});
}

bool ScriptedPlatform::confirm(QWidget*, const QString& text) {
    shown.append({Shown::Confirm, text});
    // Answers are used from the front: with answers {true, false}, the first question gets true,
    // the second false, and a third gets false as the default.
    return answers.isEmpty() ? false : answers.takeFirst();
}

QList<QRect> ScriptedPlatform::allAvailableGeometries() {
    // When no screens are listed, the single `available` rectangle stands for all of them.
    return screens.isEmpty() ? QList<QRect>{available} : screens;
}

bool ScriptedPlatform::openUrl(const QUrl& url) {
    openedUrls.append(url);
    return urlsOpen;
}

QDateTime ScriptedPlatform::now() {
    return fixedNow.isValid() ? fixedNow : QDateTime::currentDateTime();
}

UserAnswers::UpgradeAnswer ScriptedPlatform::upgradeDialog(QWidget*, const QString& title,
                                                           const QString& text,
                                                           const QString& explanation) {
    upgrades.append({title, text, explanation});
    return upgradeAnswers.isEmpty() ? UpgradeAnswer::Cancel : upgradeAnswers.takeFirst();
}

std::unique_ptr<PageSurface> ScriptedPlatform::printDialog(bool landscape) {
    printDialogs.append(landscape);
    // A default-constructed std::function is empty, so an unscripted dialog tests false below and
    // returns nullptr.
    const PrintAnswer answer = printAnswers.isEmpty() ? PrintAnswer() : printAnswers.takeFirst();
    // The clock moves before the surface is made, and fixedNow keeps that time for every later
    // call to now().
    if (nowAfterPrintDialog.isValid())
        fixedNow = nowAfterPrintDialog;
    return answer ? answer(landscape) : nullptr;
}

QString ScriptedPlatform::saveFileName(QWidget*, const QString&, const QString&,
                                       const QStringList& filters, QString* filter) {
    // filters.value(0) gives an empty string when no filters are offered.
    if (filter)
        *filter = chosenFilter.isEmpty() ? filters.value(0) : chosenFilter;
    // saveFileName and openFileName share fileAnswers, so answers are used in the order the two
    // dialogs open.
    return fileAnswers.isEmpty() ? QString() : fileAnswers.takeFirst();
}

QString ScriptedPlatform::openFileName(QWidget*, const QString&, const QStringList&) {
    return fileAnswers.isEmpty() ? QString() : fileAnswers.takeFirst();
}

bool ScriptedPlatform::previewImport(QWidget*, ImportPreview& preview) {
    // The preview is recorded before the heading answer changes it, so `previews` holds the
    // program's guess.
    previews.append(preview);
    if (headingAnswer >= 0)
        preview.firstLineIsHeading = headingAnswer == 1;
    return acceptImport;
}

QStringList ScriptedPlatform::versionQuestions() const {
    QStringList texts;
    for (const Shown& s : shown)
        if (s.kind == Shown::ChooseVersion)
            texts << s.text;
    return texts;
}

UserAnswers::Version ScriptedPlatform::chooseVersion(QWidget*, const QString& text) {
    shown.append({Shown::ChooseVersion, text});
    return versionAnswers.isEmpty() ? Version::KeepBoth : versionAnswers.takeFirst();
}

UserAnswers::CopyAnswer ScriptedPlatform::mergeCopy(QWidget*, const QString& text) {
    shown.append({Shown::MergeCopy, text});
    return copyAnswers.isEmpty() ? CopyAnswer::Merge : copyAnswers.takeFirst();
}

QStringList ScriptedPlatform::copyQuestions() const {
    QStringList texts;
    for (const Shown& s : shown) {
        if (s.kind == Shown::MergeCopy)
            texts.append(s.text);
    }
    return texts;
}

bool ScriptedPlatform::moveToTrash(const QString& path, QString* pathInTrash) {
    // With no trash folder the call fails, and the file stays where it is.
    if (trashFolder.isEmpty())
        return false;
    QDir trash(trashFolder);
    if (!trash.mkpath(QStringLiteral("files")) || !trash.mkpath(QStringLiteral("info")))
        return false;
    QString name = QFileInfo(path).fileName();
    // Each try builds on the bare name: if "a.txt" is taken, "a.txt-1" is tried next, then
    // "a.txt-2".
    for (int n = 1; trash.exists(QStringLiteral("files/") + name); ++n)
        name = QFileInfo(path).fileName() + QStringLiteral("-%1").arg(n);
    QFile info(trash.filePath(QStringLiteral("info/") + name + QStringLiteral(".trashinfo")));
    if (!info.open(QIODevice::WriteOnly) ||
        !QFile::rename(path, trash.filePath(QStringLiteral("files/") + name)))
        return false;
    info.write("[Trash Info]\nPath=" + QFile::encodeName(path) + "\n");
    *pathInTrash = trash.filePath(QStringLiteral("files/") + name);
    return true;
}
