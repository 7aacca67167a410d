#pragma once

#include "widgets/listbox.h"
#include "widgets/menubars.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// Small steps a test takes as the user would: type into a field, click a button or a row,
// choose a menu item.
namespace WindowDriver {
inline void typeInto(QLineEdit* field, const QString& text) {
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
}

inline void click(QAbstractButton* button) {
    QTest::mouseClick(button, Qt::LeftButton);
}

inline void clickRow(ListBox* list, int row, Qt::KeyboardModifiers modifiers = {}) {
    const QModelIndex index = list->model()->index(row, 0);
    list->scrollTo(index);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers,
                      list->visualRect(index).center());
}

inline void doubleClickRow(ListBox* list, int row) {
    const QModelIndex index = list->model()->index(row, 0);
    list->scrollTo(index);
    const QPoint at = list->visualRect(index).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

// The menu item named `item` (its object name) of the window's menu bar, chosen.
inline void chooseItem(QWidget* window, const char* item) {
    QAction* action = MenuBars::findItem(window, QString::fromLatin1(item));
    QVERIFY2(action, item);
    action->trigger();
}
} // namespace WindowDriver
