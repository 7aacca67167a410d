/*
 * Builds case-insensitive patterns of the form name, then a sync tool's mark, then ".txt", and
 * matches file names against them. isCopyOf and copiesOf use the broad mark, which takes any
 * ".…conflict…" tail, after the escaped original name. isCopy accepts only the well-known marks,
 * after any non-empty name. copiesOf applies the same test to every file of the original's folder,
 * hidden ones included.
 */
#include "files/conflictcopies.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace {
const QString kSuffix = QStringLiteral(".txt");
// What a sync tool puts between the file's name and ".txt": " (… conflicted copy …)" or
// ".…conflict…".
const QString kCopyMark = QStringLiteral("(?: \\([^()]*conflicted copy[^()]*\\)|\\..*conflict.*)");

// The well-known forms alone: no topic's own name ends like these.
const QString kSyncToolMark =
    QStringLiteral("(?: \\([^()]*conflicted copy[^()]*\\)|\\.sync-conflict-.*)");

// `name` goes in as pattern text, so a literal file name must be escaped first.
// DotMatchesEverything lets ".*" span line breaks in a name.
QRegularExpression copyPattern(const QString& name, const QString& mark = kCopyMark) {
    return QRegularExpression(
        QStringLiteral("^%1%2%3$").arg(name, mark, QRegularExpression::escape(kSuffix)),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
}

// "Doctors.TXT" gives "Doctors"; a name without ".txt" stays whole, and its copies must still end
// in ".txt".
QString nameOf(const QString& originalFileName) {
    return originalFileName.endsWith(kSuffix, Qt::CaseInsensitive)
               ? originalFileName.chopped(kSuffix.size())
               : originalFileName;
}
} // namespace

bool ConflictCopies::isCopyOf(const QString& fileName, const QString& originalFileName) {
    return copyPattern(QRegularExpression::escape(nameOf(originalFileName)))
        .match(fileName)
        .hasMatch();
}

bool ConflictCopies::isCopy(const QString& fileName) {
    // Built once; ".+" stands for any name of at least one character.
    static const QRegularExpression any = copyPattern(QStringLiteral(".+"), kSyncToolMark);
    return any.match(fileName).hasMatch();
}

QStringList ConflictCopies::copiesOf(const QString& path) {
    const QFileInfo original(path);
    const QDir folder = original.absoluteDir();
    const QRegularExpression pattern =
        copyPattern(QRegularExpression::escape(nameOf(original.fileName())));
    QStringList copies;
    // Sorted by name, so the returned paths come in name order.
    const QStringList names = folder.entryList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString& name : names) {
        if (pattern.match(name).hasMatch())
            copies.append(folder.filePath(name));
    }
    return copies;
}
