#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// How the readers turn a file's bytes into text. Files are UTF-8, but one written by another
// tool may hold a few bytes of a single-byte encoding among them. Every valid UTF-8 sequence
// keeps its character; each byte that does not belong to one is read on its own as a
// Windows-1252 character (the common single-byte encoding of hand-edited text: Latin-1, with
// typographic quotes, dashes, "€" and the like at 0x80 to 0x9F, and the five bytes Windows-1252
// leaves unassigned read as the Latin-1 control characters of the same number). So no byte is
// lost and no valid character changes, and a save writes the whole as UTF-8.
namespace FileText {
// The length of the longest start of `bytes` that is valid UTF-8 (strict: no overlong forms, no
// surrogates, nothing above U+10FFFF); bytes.size() when all of it is.
qsizetype validUtf8Length(QByteArrayView bytes);

// The bytes as valid UTF-8, read as described above. Valid UTF-8 comes back unchanged.
// `validLength`, when known, is validUtf8Length(bytes), which saves reading that part again.
QByteArray toUtf8(QByteArrayView bytes, qsizetype validLength = -1);

// The bytes as text, read as described above. A byte-order mark at the start is text too.
QString toText(QByteArrayView bytes);
} // namespace FileText
