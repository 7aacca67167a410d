#include "widgets/wholetexttip.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QEvent>
#include <QHelpEvent>
#include <QLabel>
#include <QPointer>
#include <QTextDocument>
#include <QToolTip>

namespace WholeTextTip {
namespace {
class LabelTips : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::ToolTip)
            return false;
        const auto* help = static_cast<QHelpEvent*>(event);
        if (auto* label = qobject_cast<QLabel*>(watched)) {
            show(help, label, label->text(), label->rect(), label->contentsRect().width());
            return true;
        }
        if (auto* button = qobject_cast<QAbstractButton*>(watched)) {
            // The room for the caption: the button's width less what the style draws around
            // it (the size hint is the caption's width and that frame).
            const QString text = button->text();
            const int frame =
                button->sizeHint().width() - button->fontMetrics().horizontalAdvance(text);
            show(help, button, text, button->rect(), button->width() - frame);
            return true;
        }
        return false;
    }
};

LabelTips* tips() {
    static QPointer<LabelTips> tips;
    if (!tips)
        tips = new LabelTips(QCoreApplication::instance());
    return tips;
}
} // namespace

void show(const QHelpEvent* event, QWidget* widget, const QString& text, const QRect& area,
          int available) {
    if (text.isEmpty() || widget->fontMetrics().horizontalAdvance(text) <= available) {
        QToolTip::hideText();
        return;
    }
    // As plain text, so that a value that looks like markup shows as typed.
    QToolTip::showText(event->globalPos(), Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal),
                       widget, area);
}

void install(QLabel* label) {
    label->installEventFilter(tips());
}

void install(QAbstractButton* button) {
    button->installEventFilter(tips());
}
} // namespace WholeTextTip
