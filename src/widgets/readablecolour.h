#pragma once

#include <QColor>

class QWidget;

// Colours that stay readable on whatever the desktop's palette is: a text given a colour of
// its own keeps it only while it reads well on the window behind it.
namespace ReadableColour {
// The least contrast at which a text still reads well (for text at an ordinary size).
constexpr double kLeastContrast = 4.5;

// How far two colours stand apart, from 1 (the same lightness) to 21 (black on white): the
// ratio of their relative luminances, each plus 0.05, the lighter one on top.
double contrast(const QColor& a, const QColor& b);

// Shows `widget`'s text in `wanted` while that reaches kLeastContrast against the window
// colour behind it, and in the palette's own text colour otherwise. Follows later changes of
// the palette (another desktop theme, a palette set on the application).
void keep(QWidget* widget, const QColor& wanted);

// Some desktop themes draw a list without the keyboard focus in the palette's inactive text
// colour, which on a dark theme can fall under the least contrast against the list's
// background. There `view` shows its active text colour, with or without the focus. Follows
// later changes of the palette.
void keepInactiveTextReadable(QWidget* view);
} // namespace ReadableColour
