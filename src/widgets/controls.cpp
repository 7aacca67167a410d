/*
 * Builds the controls both windows share; each comes back without a parent, so whoever puts it
 * into a layout or widget owns it.
 */
#include "widgets/controls.h"

#include "widgets/limitedfield.h"
#include "widgets/wholetexttip.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace Controls {
QLabel* label(const QString& text) {
    auto* label = new QLabel(text);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    WholeTextTip::install(label);
    return label;
}

QPushButton* button(const QString& caption) {
    auto* button = new QPushButton(caption);
    QFont font = button->font();
    font.setBold(true);
    button->setFont(font);
    // Neither default nor auto-default, so Return in a dialog never presses it.
    button->setAutoDefault(false);
    button->setDefault(false);
    button->setFocusPolicy(Qt::TabFocus);
    WholeTextTip::install(button);
    return button;
}

QLineEdit* field(int limit) {
    return new LimitedField(limit);
}
} // namespace Controls
