#include "files/datafolder.h"

#include "files/conflictcopies.h"

#include <algorithm>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace DataFolder {
namespace {
const QString kFolderName = QStringLiteral("Notara 2");
const QString kTopicsFile = QStringLiteral("notaratopics.txt");
const QString kPrefsFile = QStringLiteral("notara2.txt");
const QString kDeletedFolder = QStringLiteral("Deleted");
const QString kRowsSuffix = QStringLiteral(".txt");
const QString kConflictsFolder = QStringLiteral("Conflicts");
// Most file systems allow 255 bytes for one name.
constexpr qsizetype kMaxFileNameBytes = 255;
} // namespace

QString preferencesFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

QString path() {
    return preferencesFolder() + QLatin1Char('/') + kFolderName;
}

bool ensureExists() {
    return QDir().mkpath(path());
}

QString topicsFilePath() {
    return path() + QLatin1Char('/') + kTopicsFile;
}

QString prefsFilePath() {
    return path() + QLatin1Char('/') + kPrefsFile;
}

QString deletedFolderPath() {
    return path() + QLatin1Char('/') + kDeletedFolder;
}

QString topicNameProblem(const QString& name) {
    if (name.isEmpty())
        return QCoreApplication::translate("DataFolder", "The Topic must have a name!");
    // NUL ends a file name for the system, and the other control characters are invisible in the
    // list and in a file manager.
    if (std::any_of(name.cbegin(), name.cend(),
                    [](QChar c) { return c.category() == QChar::Other_Control; }))
        return QCoreApplication::translate(
            "DataFolder", "Sorry, a Topic's name cannot contain control characters "
                          "(invisible codes such as NUL or DEL)!");
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')))
        return QCoreApplication::translate("DataFolder",
                                           "Sorry, a Topic's name cannot contain \"/\" or \"\\\"!");
    const QString fileName = name + kRowsSuffix;
    if (fileName.compare(kTopicsFile, Qt::CaseInsensitive) == 0 ||
        fileName.compare(kPrefsFile, Qt::CaseInsensitive) == 0)
        return QCoreApplication::translate(
            "DataFolder", "Sorry, that name belongs to a file of Notara 2 itself!  "
                          "Try another name.");
    // Such a file is taken for a copy a sync tool left beside another topic's rows.
    if (ConflictCopies::isCopy(fileName))
        return QCoreApplication::translate(
            "DataFolder", "Sorry, sync tools name their conflict copies that way!  Try "
                          "another name.");
    if (fileName.toUtf8().size() > kMaxFileNameBytes)
        return QCoreApplication::translate("DataFolder",
                                           "Sorry, that Topic's name is too long for a file name!");
    return {};
}

QString rowsFilePath(const QString& topic) {
    if (!topicNameProblem(topic).isEmpty())
        return {};
    const QString fileName = topic + kRowsSuffix;
    const QString exact = path() + QLatin1Char('/') + fileName;
    if (QFileInfo::exists(exact))
        return exact;
    // The file may have been saved under another letter case (a rename that changed only the
    // case, or a folder carried over from a case-insensitive file system).
    const QDir dir(path());
    const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& entry : entries) {
        if (entry.compare(fileName, Qt::CaseInsensitive) == 0)
            return path() + QLatin1Char('/') + entry;
    }
    return exact;
}

QString conflictsFolderPath() {
    return path() + QLatin1Char('/') + kConflictsFolder;
}

QString conflictFilePath(const QString& fileName, const QDateTime& when) {
    const QString folder = conflictsFolderPath();
    if (!QDir().mkpath(folder))
        return {};
    const QFileInfo original(fileName);
    const QString suffix =
        original.suffix().isEmpty() ? QString() : QLatin1Char('.') + original.suffix();
    const QString time = QLatin1Char(' ') + when.toString(QStringLiteral("yyyy-MM-dd HH.mm.ss"));
    // A long name gives way to the time, so that the whole still fits in one file name (with
    // room for a number that tells two versions of one second apart).
    QString name = original.completeBaseName();
    const qsizetype room =
        kMaxFileNameBytes - (time + suffix + QStringLiteral(" (99)")).toUtf8().size();
    while (name.toUtf8().size() > room)
        name.chop(name.size() >= 2 && name.at(name.size() - 1).isLowSurrogate() ? 2 : 1);
    const QString base = name + time;
    QString candidate = folder + QLatin1Char('/') + base + suffix;
    for (int n = 2; QFileInfo::exists(candidate); ++n)
        candidate = folder + QLatin1Char('/') + base + QStringLiteral(" (%1)").arg(n) + suffix;
    return candidate;
}
} // namespace DataFolder
