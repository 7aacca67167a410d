#include "widgets/wholetexttip.h"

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
        auto* label = qobject_cast<QLabel*>(watched);
        if (!label || event->type() != QEvent::ToolTip)
            return false;
        show(static_cast<QHelpEvent*>(event), label, label->text(), label->rect(),
             label->contentsRect().width());
        return true;
    }
};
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
    static QPointer<LabelTips> tips;
    if (!tips)
        tips = new LabelTips(QCoreApplication::instance());
    label->installEventFilter(tips);
}
} // namespace WholeTextTip
