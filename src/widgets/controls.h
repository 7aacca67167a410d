#pragma once

class QLabel;
class QString;
class QLineEdit;
class QPushButton;

// The kinds of control both main windows are made of.
namespace Controls {
// A bold, centred static text.
QLabel* label(const QString& text);
// A push button with a bold caption. It is never the default button, and a click does not take
// the keyboard focus from the field the user was in (Tab still reaches it).
QPushButton* button(const QString& caption);
// A single-line field that takes at most `limit` characters as the user types or pastes, and
// shows whatever the program puts into it whole (LimitedField).
QLineEdit* field(int limit);
} // namespace Controls
