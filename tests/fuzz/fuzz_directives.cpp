// Fuzz target for the preferences reader: any bytes through parseDirectives, whose directive
// texts keep every character of the file (valid UTF-8 as it was, each other byte as one
// character, as a plain byte-by-byte reader finds them), and every field of every directive (and
// of the bytes taken as one text) through directiveNumber, which must agree with a plain reading
// of the number; a violation aborts.
#include "prefs/directives.h"
#include "support/referencereader.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <QStringList>

namespace {
void check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "broken: %s\n", what);
        std::abort();
    }
}

// The field's leading number the plain way: blanks, a sign, digits; clamped to 32 bits.
qint32 plainNumber(const QString& text, int field) {
    const QStringList fields = text.split(QLatin1Char(','));
    if (field < 1 || field > fields.size())
        return 0;
    const QString part = fields[field - 1];
    qsizetype i = 0;
    while (i < part.size() && (part[i] == u' ' || part[i] == u'\t'))
        ++i;
    bool negative = false;
    if (i < part.size() && (part[i] == u'-' || part[i] == u'+'))
        negative = part[i++] == u'-';
    QString digits;
    while (i < part.size() && part[i] >= u'0' && part[i] <= u'9')
        digits += part[i++];
    while (digits.startsWith(u'0'))
        digits.remove(0, 1);
    if (digits.isEmpty())
        return 0;
    if (digits.size() > 10)
        return negative ? std::numeric_limits<qint32>::min() : std::numeric_limits<qint32>::max();
    const qint64 value = negative ? -digits.toLongLong() : digits.toLongLong();
    return qint32(std::clamp<qint64>(value, std::numeric_limits<qint32>::min(),
                                     std::numeric_limits<qint32>::max()));
}

void checkNumbers(const QString& text) {
    for (int field = -1; field <= 6; ++field)
        check(directiveNumber(text, field) == plainNumber(text, field),
              "directiveNumber disagrees with the plain reading");
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QList<directiveClass> directives;
    parseDirectives(bytes, directives);
    check(directives.size() <= bytes.count('#'), "more directives than lines with #");
    const QString text = ReferenceReader::decode(bytes);
    for (const directiveClass& d : std::as_const(directives)) {
        check(!d.name.contains(u' '), "a space in a directive's name");
        check(d.name == d.name.toLower(), "a directive's name not lower-cased");
        for (const QString& s : {d.name, d.text})
            check(!s.contains(u'\n') && !s.contains(u'\r'), "a line end inside a directive");
        check(text.contains(d.text), "a directive's text lost or changed a character");
        checkNumbers(d.text);
    }
    checkNumbers(QString::fromLatin1(bytes.left(4096)));
    return 0;
}
