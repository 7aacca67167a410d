#include "prefs/directives.h"

#include "files/datafolder.h"
#include "prefs/prefmodule.h"
#include "table/filetext.h"

#include <limits>
#include <QByteArrayView>
#include <QFile>
#include <QStringView>

namespace {
const QString kWindow1Position = QStringLiteral("Window1Position");
const QString kWindow2Position = QStringLiteral("Window2Position");

// Used when there is no preferences file yet (first run) or it cannot be read.
constexpr qint32 kDefaultTop = 150;
constexpr qint32 kDefaultLeft = 150;
constexpr qint32 kDefaultWindow1Width = 712;
constexpr qint32 kDefaultWindow1Height = 280;
constexpr qint32 kDefaultWindow2Width = 990;
constexpr qint32 kDefaultWindow2Height = 400;

// Valid UTF-8 keeps its characters; a byte that is not is read as a single-byte character, so a
// file saved by an older tool in a single-byte encoding loses no characters.
QString decodeLine(QByteArrayView line) {
    return FileText::toText(line);
}

} // namespace

qint32 leadingNumber(QStringView field) {
    qsizetype i = 0;
    while (i < field.size() && (field[i] == u' ' || field[i] == u'\t'))
        ++i;
    bool negative = false;
    if (i < field.size() && (field[i] == u'-' || field[i] == u'+')) {
        negative = field[i] == u'-';
        ++i;
    }
    // Stops growing just past the 32-bit range, so a thousand digits neither overflow nor wrap.
    constexpr qint64 limit = qint64(std::numeric_limits<qint32>::max()) + 1;
    qint64 value = 0;
    for (; i < field.size() && field[i] >= u'0' && field[i] <= u'9'; ++i) {
        if (value < limit)
            value = value * 10 + (field[i].unicode() - u'0');
    }
    if (negative)
        value = -value;
    if (value > std::numeric_limits<qint32>::max())
        return std::numeric_limits<qint32>::max();
    if (value < std::numeric_limits<qint32>::min())
        return std::numeric_limits<qint32>::min();
    return qint32(value);
}

namespace {
void readPosition(const QString& text, qint32& top, qint32& left, qint32& width, qint32& height) {
    top = directiveNumber(text, 1);
    left = directiveNumber(text, 2);
    width = directiveNumber(text, 3);
    height = directiveNumber(text, 4);
}

QByteArray positionLine(const char* name, const QRect& r) {
    QByteArray line = QByteArray("#") + name + ' ';
    line += QByteArray::number(r.y()) + ',' + QByteArray::number(r.x()) + ',' +
            QByteArray::number(r.width()) + ',' + QByteArray::number(r.height()) + '\n';
    return line;
}
} // namespace

bool extractDirectives(QFile* f, QList<directiveClass>& into) {
    if (!f)
        return false;
    // Not QIODevice::Text: that drops every CR, which would join lines of a file with CR line
    // ends. parseDirectives handles all three line ends itself.
    if (!f->open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = f->readAll();
    f->close();
    parseDirectives(bytes, into);
    return true;
}

void parseDirectives(const QByteArray& bytes, QList<directiveClass>& out) {
    QByteArrayView rest(bytes);
    if (rest.startsWith("\xEF\xBB\xBF"))
        rest = rest.sliced(3);
    while (!rest.isEmpty()) {
        // One line, ended by LF, CR LF, CR or the end of the file.
        qsizetype end = 0;
        while (end < rest.size() && rest[end] != '\n' && rest[end] != '\r')
            ++end;
        const QByteArrayView line = rest.first(end);
        qsizetype next = end;
        if (next < rest.size()) {
            if (rest[next] == '\r' && next + 1 < rest.size() && rest[next + 1] == '\n')
                next += 2;
            else
                next += 1;
        }
        rest = rest.sliced(next);

        // The directives form the head of the file; the first other line (an empty one too)
        // ends them.
        if (line.isEmpty() || (line[0] != '#' && line[0] != '\''))
            return;
        if (line[0] == '\'')
            continue; // a comment
        const qsizetype space = line.indexOf(' ');
        if (space < 0)
            continue;
        out.append(directiveClass{decodeLine(line.sliced(1, space - 1)).toLower(),
                                  decodeLine(line.sliced(space + 1))});
    }
}

qint32 directiveNumber(const QString& text, int field) {
    if (field < 1)
        return 0;
    int index = 1;
    for (const QStringView part : QStringView(text).tokenize(u',')) {
        if (index == field)
            return leadingNumber(part);
        ++index;
    }
    return 0;
}

void loadPrefs(prefModule& prefs) {
    auto& [Window1Top, Window1Left, Window1Width, Window1Height, Window2Top, Window2Left,
           Window2Width, Window2Height, gDirectives] = prefs;
    QFile file(DataFolder::prefsFilePath());
    if (!extractDirectives(&file, gDirectives)) {
        Window1Top = kDefaultTop;
        Window1Left = kDefaultLeft;
        Window1Width = kDefaultWindow1Width;
        Window1Height = kDefaultWindow1Height;
        Window2Top = kDefaultTop;
        Window2Left = kDefaultLeft;
        Window2Width = kDefaultWindow2Width;
        Window2Height = kDefaultWindow2Height;
        return;
    }
    for (const directiveClass& d : std::as_const(gDirectives)) {
        if (d.name.compare(kWindow1Position, Qt::CaseInsensitive) == 0)
            readPosition(d.text, Window1Top, Window1Left, Window1Width, Window1Height);
        else if (d.name.compare(kWindow2Position, Qt::CaseInsensitive) == 0)
            readPosition(d.text, Window2Top, Window2Left, Window2Width, Window2Height);
    }
}

QByteArray formatPrefs(const QRect& window1, const QRect& window2) {
    return positionLine("Window1Position", window1) + positionLine("Window2Position", window2);
}

QRect geometryFromTopLeftWidthHeight(qint32 top, qint32 left, qint32 width, qint32 height) {
    return QRect(left, top, width, height);
}
