/*
 * Describes the menu bars of the program's windows as static tables of items (object name,
 * translatable caption, shortcut, menu role) and builds Qt menu bars from them. build gives each
 * action its item's object name, by which findItem and the windows find it. It routes each
 * triggered action in a fixed order: Quit goes straight to the window's handler, then a
 * "BeforeField" handler, then standard editing on the focused text control, then the window's
 * handler by name. Captions are marked in the "MenuBars" context and translated only when built.
 */
#include "widgets/menubars.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>

namespace MenuBars {
namespace {
constexpr auto NoRole = QAction::NoRole;

Menu fileMenu(QList<Item> items) {
    return Menu{{"FileMenu", QT_TRANSLATE_NOOP("MenuBars", "&File"), nullptr, NoRole},
                std::move(items)};
}

Menu editMenu() {
    // Separators are items captioned "-" but still carry names of their own.
    return Menu{
        {"EditMenu", QT_TRANSLATE_NOOP("MenuBars", "&Edit"), nullptr, NoRole},
        {
            {"EditUndo", QT_TRANSLATE_NOOP("MenuBars", "&Undo"), "Ctrl+Z", NoRole},
            {"UntitledMenu1", "-", nullptr, NoRole},
            {"EditCut", QT_TRANSLATE_NOOP("MenuBars", "Cu&t"), "Ctrl+X", NoRole},
            {"EditCopy", QT_TRANSLATE_NOOP("MenuBars", "&Copy"), "Ctrl+C", NoRole},
            {"EditPaste", QT_TRANSLATE_NOOP("MenuBars", "&Paste"), "Ctrl+V", NoRole},
            {"EditClear", QT_TRANSLATE_NOOP("MenuBars", "&Delete"), nullptr, NoRole},
            {"UntitledMenu0", "-", nullptr, NoRole},
            {"EditSelectAll", QT_TRANSLATE_NOOP("MenuBars", "Select &All"), "Ctrl+A", NoRole},
        }};
}

// The Edit menu of the two main windows: the same, with Find... at its end.
Menu editMenuWithFind() {
    // A fresh copy of the plain Edit menu, so the shared base tables are not changed.
    Menu menu = editMenu();
    menu.items.append({"UntitledMenu2", "-", nullptr, NoRole});
    menu.items.append({"EditFind", QT_TRANSLATE_NOOP("MenuBars", "&Find..."), "Ctrl+F", NoRole});
    return menu;
}

// The shared items appear in several bars with the same object names, so handlers keyed by name
// serve them all.
const Item kPrintHelp{"FilePrintHelp", QT_TRANSLATE_NOOP("MenuBars", "Print &Help"), "Ctrl+P",
                      NoRole};
const Item kPrintInformation{"FilePrintInformation",
                             QT_TRANSLATE_NOOP("MenuBars", "Print &Information"), nullptr, NoRole};
const Item kShowHelp{"HelpShowHelp", QT_TRANSLATE_NOOP("MenuBars", "&Show Help"), nullptr, NoRole};
const Item kHelpTitle{"HelpMenu", QT_TRANSLATE_NOOP("MenuBars", "&Help "), nullptr, NoRole};

// Standard editing on the text control that has the focus; false when there is none (the hidden
// FocusHere field does not count) or the item is not a standard editing command, so that the
// window's own handler runs.
bool editFocused(const QString& name) {
    // Only these names are edited here; any other name returns false and goes on to the window's
    // handler.
    static const QStringList standard{"EditUndo",  "EditCut",   "EditCopy",
                                      "EditPaste", "EditClear", "EditSelectAll"};
    QWidget* focus = QApplication::focusWidget();
    // FocusHere is recognised by the object name that addControl gives it.
    if (!standard.contains(name) || !focus || focus->objectName() == u"FocusHere")
        return false;
    if (auto* line = qobject_cast<QLineEdit*>(focus)) {
        if (name == u"EditUndo")
            line->undo();
        else if (name == u"EditCut")
            line->cut();
        else if (name == u"EditCopy")
            line->copy();
        else if (name == u"EditPaste")
            line->paste();
        else if (name == u"EditClear")
            line->del();
        else if (name == u"EditSelectAll")
            line->selectAll();
        // True even when the command changes nothing, so the window's handler does not also run.
        return true;
    }
    if (auto* area = qobject_cast<QPlainTextEdit*>(focus)) {
        if (name == u"EditUndo")
            area->undo();
        else if (name == u"EditCut")
            area->cut();
        else if (name == u"EditCopy")
            area->copy();
        else if (name == u"EditPaste")
            area->paste();
        else if (name == u"EditClear")
            area->textCursor().removeSelectedText();
        else if (name == u"EditSelectAll")
            area->selectAll();
        return true;
    }
    return false;
}
} // namespace

const Bar& MenuBar1() {
    // Built once on first call and then returned by reference for the rest of the program.
    // QuitRole and AboutRole let the platform move those items to its application menu.
    static const Bar bar{
        fileMenu({kPrintHelp,
                  kPrintInformation,
                  {"UntitledSeparator", "-", nullptr, NoRole},
                  {"FileQuit", QT_TRANSLATE_NOOP("MenuBars", "&Quit"), "Ctrl+Q", QAction::QuitRole},
                  {"FileTransferSeparator", "-", nullptr, NoRole},
                  {"FileExportTopics", QT_TRANSLATE_NOOP("MenuBars", "&Export Topics..."), nullptr,
                   NoRole}}),
        editMenuWithFind(),
        Menu{{"CheckforUpdateMenu", QT_TRANSLATE_NOOP("MenuBars", "&Check for Update"), nullptr,
              QAction::ApplicationSpecificRole},
             {{"CheckforUpdateCheckNow", QT_TRANSLATE_NOOP("MenuBars", "Check &Now"), nullptr,
               NoRole}}},
        Menu{kHelpTitle,
             {kShowHelp,
              {"HelpAboutBox", QT_TRANSLATE_NOOP("MenuBars", "&About..."), nullptr,
               QAction::AboutRole}}},
    };
    return bar;
}

const Bar& MenuBar2() {
    // This bar's Edit menu has no Find item.
    static const Bar bar{fileMenu({kPrintHelp}), editMenu()};
    return bar;
}

const Bar& MenuBar3() {
    static const Bar bar{
        fileMenu(
            {kPrintInformation,
             {"FileTransferSeparator", "-", nullptr, NoRole},
             {"FileExportRows", QT_TRANSLATE_NOOP("MenuBars", "&Export Rows..."), nullptr, NoRole},
             {"FileImportRows", QT_TRANSLATE_NOOP("MenuBars", "I&mport Rows..."), nullptr,
              NoRole}}),
        editMenuWithFind(), Menu{kHelpTitle, {kShowHelp}}};
    return bar;
}

QMenuBar* build(const Bar& bar, QWidget* window, const Handlers& handlers,
                const std::function<void()>& enableMenuItems) {
    auto* menuBar = new QMenuBar(window);
    menuBar->setObjectName(QStringLiteral("MenuBar"));
    for (const Menu& menu : bar) {
        QMenu* qmenu =
            menuBar->addMenu(QCoreApplication::translate("MenuBars", menu.title.caption));
        qmenu->setObjectName(QString::fromLatin1(menu.title.name));
        qmenu->menuAction()->setObjectName(QString::fromLatin1(menu.title.name));
        qmenu->menuAction()->setMenuRole(menu.title.role);
        // Each menu refreshes its items' enabled states right before it opens; the window as
        // context ends the connection with the window.
        if (enableMenuItems)
            QObject::connect(qmenu, &QMenu::aboutToShow, window, enableMenuItems);
        for (const Item& item : menu.items) {
            QAction* action = nullptr;
            // Separators are created from the "-" caption but are still named and given roles
            // below.
            if (qstrcmp(item.caption, "-") == 0) {
                action = qmenu->addSeparator();
            } else {
                action = qmenu->addAction(QCoreApplication::translate("MenuBars", item.caption));
                if (item.shortcut)
                    action->setShortcut(QKeySequence(QString::fromLatin1(item.shortcut)));
                // Shortcuts act only while this window is active, so two windows with the same
                // shortcut do not clash.
                action->setShortcutContext(Qt::WindowShortcut);
            }
            action->setObjectName(QString::fromLatin1(item.name));
            action->setMenuRole(item.role);
            const QString name = QString::fromLatin1(item.name);
            // The lambda holds its own copies of name and handlers.
            QObject::connect(action, &QAction::triggered, window, [name, handlers] {
                // Quit is the window's to run (the program's quit routine), whatever has the
                // focus.
                if (name == u"FileQuit") {
                    if (const auto quit = handlers.value(name))
                        quit();
                    return;
                }
                // A window may claim a standard editing command before the focused field does
                // (Undo right after a change to its table).
                if (const auto first = handlers.value(name + QStringLiteral("BeforeField"));
                    first && first())
                    return;
                // False when no visible text control has the focus, and then the window's handler
                // runs.
                if (editFocused(name))
                    return;
                if (const auto handler = handlers.value(name))
                    handler();
            });
        }
    }
    return menuBar;
}

QAction* findItem(QWidget* window, const QString& name) {
    // Takes the first menu bar found in the window's children and the first action with that name.
    QMenuBar* bar = window->findChild<QMenuBar*>();
    if (!bar)
        return nullptr;
    for (QAction* action : bar->findChildren<QAction*>()) {
        if (action->objectName() == name)
            return action;
    }
    return nullptr;
}
} // namespace MenuBars
