#include "formats/updatedocument.h"

#include <QXmlStreamReader>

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
    const qsizetype e = text.indexOf(endTag(name), s, Qt::CaseInsensitive);
    if (e < 0)
        return QString();
    if (found)
        *found = true;
    return text.mid(s, e - s);
}

QVersionNumber versionOf(const QString& value) {
    // Only digits and dots are read: Qt's own reading would also take a sign before a number.
    const QString trimmed = value.trimmed();
    qsizetype end = 0;
    while (end < trimmed.size() &&
           ((trimmed[end] >= u'0' && trimmed[end] <= u'9') || trimmed[end] == u'.'))
        ++end;
    return QVersionNumber::fromString(trimmed.left(end));
}

Answer examine(const QString& text, const QVersionNumber& running) {
    if (text.trimmed().isEmpty())
        return Answer::Empty;
    bool found = false;
    const QString value = returnValue(text, QStringLiteral("CurrentVersion"), &found);
    if (!found) {
        // Only to say why the answer is of no use: an XML document without the element, or
        // something else altogether (a page of HTML, a truncated document).
        QXmlStreamReader reader(text);
        while (!reader.atEnd())
            reader.readNext();
        return reader.hasError() ? Answer::Unreadable : Answer::NoVersion;
    }
    const QVersionNumber published = versionOf(value);
    if (published.isNull())
        return Answer::NoVersion;
    return QVersionNumber::compare(published.normalized(), running.normalized()) > 0
               ? Answer::Newer
               : Answer::Current;
}

bool isFreeUpgrade(const QString& value) {
    return value.compare(QLatin1String("Yes"), Qt::CaseInsensitive) == 0;
}
} // namespace UpdateDocument
