#pragma once

#include "prefs/directiveclass.h"
#include "prefs/prefmodule.h"

#include <QByteArray>
#include <QList>
#include <QRect>
#include <QString>

class QFile;

// Reading and writing the preferences file "notara2.txt", a few "#Name text" directive lines.

// Appends the directives of the file to `into`. False when f is null or the
// file cannot be opened for reading; true otherwise, whatever the file held.
bool extractDirectives(QFile* f, QList<directiveClass>& into);

// The directive rules applied to bytes already read; appends to `out`.
void parseDirectives(const QByteArray& bytes, QList<directiveClass>& out);

// The number at the start of a text: leading blanks, an optional sign, then digits; anything
// after them (a fraction, text) is ignored. 0 when there is none; clamped to 32 bits.
qint32 leadingNumber(QStringView field);

// Reads a comma-separated field as a whole number: its leading decimal number, 0 when the field
// is missing or does not begin with one; values beyond 32 bits are clamped, never wrapped.
qint32 directiveNumber(const QString& text, int field);

// Fills the eight geometry variables of `prefs`, and its directives, from the preferences file, or
// with the defaults when the file cannot be opened.
void loadPrefs(prefModule& prefs);

// The two lines that savePrefs writes, each followed by LF. Geometry as top, left, width, height.
QByteArray formatPrefs(const QRect& window1, const QRect& window2);

// Rect helpers: QRect(left, top, width, height) from/to the order the file uses.
QRect geometryFromTopLeftWidthHeight(qint32 top, qint32 left, qint32 width, qint32 height);
