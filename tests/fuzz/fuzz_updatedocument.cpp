// Fuzz target for the update document: any bytes, decoded as the update check decodes an answer
// (UTF-8 when valid, else Latin-1), examined against a running version. Nothing crashes, a value
// found is a piece of the text, and the answer agrees with the version the document names. A
// violation aborts.
#include "formats/updatedocument.h"

#include <QStringList>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {
void check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "broken: %s\n", what);
        std::abort();
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace UpdateDocument;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString text =
        bytes.isValidUtf8() ? QString::fromUtf8(bytes) : QString::fromLatin1(bytes);

    const QStringList names = {QStringLiteral("CurrentVersion"), QStringLiteral("Free"),
                               QStringLiteral("Description")};
    for (const QString& name : names) {
        bool found = true;
        const QString value = returnValue(text, name, &found);
        check(found || value.isEmpty(), "a value where no element was found");
        check(!found || text.contains(value), "a value that is no piece of the text");
        // A version only where the value begins with a number, white space aside.
        const QString trimmed = value.trimmed();
        check(versionOf(value).isNull() ||
                  (!trimmed.isEmpty() && trimmed.front() >= u'0' && trimmed.front() <= u'9'),
              "a version read from a value that begins with no number");
    }

    const QVersionNumber running(2, 1, 0);
    const Answer answer = examine(text, running);
    check((answer == Answer::Empty) == text.trimmed().isEmpty(), "empty, or not, wrongly");
    if (answer == Answer::Current || answer == Answer::Newer) {
        bool found = false;
        const QVersionNumber published =
            versionOf(returnValue(text, QStringLiteral("CurrentVersion"), &found));
        check(found && !published.isNull(), "an answer without a version");
        const bool newer =
            QVersionNumber::compare(published.normalized(), running.normalized()) > 0;
        check(newer == (answer == Answer::Newer), "newer, or not, wrongly");
    }
    return 0;
}
