/*
 * Finds tagged values in the update document's text by a plain, case-insensitive search. It also
 * compares a dotted version with the running major, minor and bug numbers, field by field.
 */
#include "update/updatedocument.h"

#include "prefs/directives.h"

namespace UpdateDocument {
QString startTag(const QString& name) {
    return QLatin1Char('<') + name + QLatin1Char('>');
}

QString endTag(const QString& name) {
    return QStringLiteral("</") + name + QLatin1Char('>');
}

QString returnValue(const QString& text, const QString& name, bool* found) {
    if (found)
        *found = false;
    const QString start = startTag(name);
    const qsizetype p = text.indexOf(start, 0, Qt::CaseInsensitive);
    if (p < 0)
        return QString();
    const qsizetype s = p + start.size();
    // The end tag is sought only after the start tag, so "<Free>Yes</free>" gives "Yes", and an
    // end tag placed before the start tag is never matched.
    const qsizetype e = text.indexOf(endTag(name), s, Qt::CaseInsensitive);
    if (e < 0)
        return QString();
    if (found)
        *found = true;
    return text.mid(s, e - s);
}

bool isRunningVersion(const QString& published, int major, int minor, int bug) {
    const int running[] = {major, minor, bug};
    int field = 0;
    for (const QStringView part : QStringView(published).tokenize(u'.')) {
        if (field == 3)
            break;
        if (leadingNumber(part) != running[field])
            return false;
        ++field;
    }
    // Fields the published version leaves out read as 0.
    for (; field < 3; ++field) {
        if (running[field] != 0)
            return false;
    }
    return true;
}

bool isFreeUpgrade(const QString& value) {
    return value.compare(QLatin1String("Yes"), Qt::CaseInsensitive) == 0;
}
} // namespace UpdateDocument
