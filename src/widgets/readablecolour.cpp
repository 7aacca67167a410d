#include "widgets/readablecolour.h"

#include <cmath>
#include <QEvent>
#include <QWidget>

namespace {
// One channel of sRGB, made linear.
double linear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double luminance(const QColor& colour) {
    const QColor rgb = colour.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) +
           0.0722 * linear(rgb.blueF());
}

// Lives on the widget and sets its text colour anew whenever its palette or its parent changes.
class Keeper : public QObject {
public:
    Keeper(QWidget* widget, const QColor& wanted) : QObject(widget), m_wanted(wanted) {
        widget->installEventFilter(this);
        apply(widget);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ParentChange)
            apply(static_cast<QWidget*>(watched));
        return false;
    }

private:
    void apply(QWidget* widget) {
        const QPalette palette = widget->palette();
        const QColor behind = palette.color(widget->backgroundRole());
        const bool readable =
            ReadableColour::contrast(m_wanted, behind) >= ReadableColour::kLeastContrast;
        if (readable) {
            if (palette.color(widget->foregroundRole()) != m_wanted ||
                !widget->testAttribute(Qt::WA_SetPalette)) {
                QPalette coloured = palette;
                coloured.setColor(widget->foregroundRole(), m_wanted);
                widget->setPalette(coloured);
            }
        } else if (widget->testAttribute(Qt::WA_SetPalette)) {
            // A palette with nothing of its own: the widget takes its parent's again.
            widget->setPalette(QPalette());
        }
    }

    QColor m_wanted;
};
} // namespace

namespace ReadableColour {
double contrast(const QColor& a, const QColor& b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

void keep(QWidget* widget, const QColor& wanted) {
    new Keeper(widget, wanted);
}
} // namespace ReadableColour
