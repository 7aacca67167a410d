#pragma once

#include <QString>

// The update document the update check fetches: a text in which three elements are found by
// their tags, and the published version compared with the running one. Nothing else of the
// document is parsed.
namespace UpdateDocument {
// "<" + name + ">" and "</" + name + ">".
QString startTag(const QString& name);
QString endTag(const QString& name);

// The text between the first start tag of `name` and the first end tag after it, verbatim.
// Tags are found whatever their letter case. Empty when the start tag is missing or no end tag
// follows it; `found` (when given) then says false.
QString returnValue(const QString& text, const QString& name, bool* found = nullptr);

// Whether a published version such as "1.0.1" is the running one: the first three fields
// between the dots, each read by its leading number (0 when missing or not a number), equal
// major, minor and bug. Only equality counts; a lower published version is not the same.
bool isRunningVersion(const QString& published, int major, int minor, int bug);

// Whether a `Free` value means a free upgrade: exactly "Yes", in any letter case.
bool isFreeUpgrade(const QString& value);
} // namespace UpdateDocument
