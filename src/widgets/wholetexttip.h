#pragma once

#include <QRect>
#include <QString>

class QAbstractButton;
class QHelpEvent;
class QLabel;
class QWidget;

// The whole text of a value that is shown cut short, as a tooltip.
namespace WholeTextTip {
// Answers a tooltip request on `widget`: `text` shows whole, in a tooltip for `area`, when it
// is wider than `available` pixels in the widget's font; otherwise no tooltip shows.
void show(const QHelpEvent* event, QWidget* widget, const QString& text, const QRect& area,
          int available);
// A label whose text does not fit shows the whole text as its tooltip.
void install(QLabel* label);
// A button whose caption does not fit (a long translation) shows it whole as its tooltip.
void install(QAbstractButton* button);
} // namespace WholeTextTip
