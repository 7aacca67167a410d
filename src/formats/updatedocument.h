#pragma once

#include <QString>
#include <QVersionNumber>

// The update document the update check fetches: a text in which three elements are found by
// their tags, and the published version compared with the running one. Nothing else of the
// document is parsed; only an answer without a version is looked at further, to tell the user
// why it was of no use.
namespace UpdateDocument {
// "<" + name + ">" and "</" + name + ">".
QString startTag(const QString& name);
QString endTag(const QString& name);

// The text between the first start tag of `name` and the first end tag after it, verbatim.
// Tags are found whatever their letter case. Empty when the start tag is missing or no end tag
// follows it; `found` (when given) then says false.
QString returnValue(const QString& text, const QString& name, bool* found = nullptr);

// The version a `CurrentVersion` value names: its numbers between dots, up to the first
// character that is none of them ("2.1.0", " 2.1 ", "2.1b2" all name 2.1). Null when the value
// does not begin with a number ("", "banana", "v2.1").
QVersionNumber versionOf(const QString& value);

// What an answer of the update site says about the running version.
enum class Answer {
    Empty,      // nothing, or nothing but white space
    Unreadable, // no version, and not even an XML document
    NoVersion,  // no `CurrentVersion` element, or one that names no version
    Current,    // the published version is the running one, or an older one
    Newer,      // a newer version is published
};
// Versions are compared number by number, missing numbers being 0: 2.0 is 2.0.0, and 2.0.0.1
// is newer than it.
Answer examine(const QString& text, const QVersionNumber& running);

// Whether a `Free` value means a free upgrade: exactly "Yes", in any letter case.
bool isFreeUpgrade(const QString& value);
} // namespace UpdateDocument
