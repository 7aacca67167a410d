#include "table/textlimit.h"

#include <QList>
#include <QTextBoundaryFinder>

namespace TextLimit {
qsizetype length(QStringView text) {
    // Every character takes at least one UTF-16 unit.
    if (text.size() <= 1)
        return text.size();
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text.data(), text.size());
    qsizetype count = 0;
    while (finder.toNextBoundary() != -1)
        ++count;
    return count;
}

QString fitting(QStringView before, QStringView inserted, QStringView after, qsizetype allowed) {
    const auto total = [&](QStringView part) {
        QString text;
        text.reserve(before.size() + part.size() + after.size());
        text.append(before).append(part).append(after);
        return length(text);
    };
    if (total(inserted) <= allowed)
        return inserted.toString();
    // Only a joint can merge two characters into one, so the inserted text can contribute a
    // couple more characters than the room left at most: look no further than that.
    const qsizetype room = allowed - length(before) - length(after);
    if (room < 0)
        return {};
    QList<qsizetype> ends{0};
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, inserted.data(), inserted.size());
    while (ends.size() <= room + 2) {
        const qsizetype end = finder.toNextBoundary();
        if (end == -1)
            break;
        ends.append(end);
    }
    for (qsizetype k = ends.size() - 1; k > 0; --k) {
        const QStringView part = inserted.first(ends[k]);
        if (total(part) <= allowed)
            return part.toString();
    }
    return {};
}
} // namespace TextLimit
