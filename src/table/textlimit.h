#pragma once

#include <QString>
#include <QStringView>

// The character limits of the entry fields. A character is what the user sees as one: a
// grapheme cluster, so that an emoji outside the Basic Multilingual Plane, a letter with its
// combining accents or a flag counts once and is never cut in two. The limits bind what the user
// types and pastes; a value the program puts into a field stays whole, however long.
namespace TextLimit {
// The number of characters of `text`.
qsizetype length(QStringView text);

// The longest start of `inserted`, in whole characters, that can go between `before` and
// `after` so that the text holds at most `allowed` characters; empty when none fits.
QString fitting(QStringView before, QStringView inserted, QStringView after, qsizetype allowed);
} // namespace TextLimit
