#pragma once

#include <functional>
#include <QAction>
#include <QHash>
#include <QList>

class QMenuBar;
class QWidget;

// The three menu bars. Each bar is a fixed list of menus and items; every window that shows a
// bar builds its own QMenuBar from it (a Qt menu bar belongs to one window), so the items of the
// bar of the front window are the ones whose shortcuts work.
namespace MenuBars {
struct Item {
    const char* name;     // the item's name, also its action's object name
    const char* caption;  // "&" marks the access key; "-" is a separator
    const char* shortcut; // "Ctrl+P" (the Command key on macOS), or nullptr
    QAction::MenuRole role;
};
struct Menu {
    Item title;
    QList<Item> items;
};
using Bar = QList<Menu>;

const Bar& MenuBar1(); // Topics window
const Bar& MenuBar2(); // Help window
const Bar& MenuBar3(); // Specific Topic window

// A window's menu handlers by item name; a handler returns true when it dealt with the command.
using Handlers = QHash<QString, std::function<bool()>>;

// Builds the bar for `window`. Chosen items go to the window's handler of the same name (the
// Quit item too, which the window answers with the program's quit routine); the Edit items act
// on the focused text field through Qt's standard editing, and go to the window's handler when
// no text field has the focus. Every item starts enabled; `enableMenuItems`, when given,
// runs each time a menu of the bar is about to show, so the window can bring items up to date.
QMenuBar* build(const Bar& bar, QWidget* window, const Handlers& handlers,
                const std::function<void()>& enableMenuItems = {});

// The action of an item in a window's bar, by name (nullptr when the bar has none).
QAction* findItem(QWidget* window, const QString& name);
} // namespace MenuBars
