#include "widgets/readablecolour.h"

#include <cmath>
#include <QEvent>
#include <QScopedValueRollback>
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
                // Only this colour is the widget's own; the others still come from its parent.
                QPalette coloured;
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

// Lives on a list and gives it its active text colour for the inactive one where that does not
// read; the palette is worked out afresh whenever it changes.
class InactiveKeeper : public QObject {
public:
    explicit InactiveKeeper(QWidget* view) : QObject(view) {
        view->installEventFilter(this);
        apply(view);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ParentChange)
            apply(static_cast<QWidget*>(watched));
        return false;
    }

private:
    void apply(QWidget* view) {
        if (m_applying)
            return;
        const QScopedValueRollback applying(m_applying, true);
        // The palette the list has of itself, without the colour given here before.
        if (view->testAttribute(Qt::WA_SetPalette))
            view->setPalette(QPalette());
        const QPalette natural = view->palette();
        if (ReadableColour::contrast(natural.color(QPalette::Inactive, QPalette::Text),
                                     natural.color(QPalette::Inactive, QPalette::Base)) >=
            ReadableColour::kLeastContrast)
            return;
        QPalette lifted;
        lifted.setColor(QPalette::Inactive, QPalette::Text,
                        natural.color(QPalette::Active, QPalette::Text));
        view->setPalette(lifted);
    }

    bool m_applying = false;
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

void keepInactiveTextReadable(QWidget* view) {
    new InactiveKeeper(view);
}
} // namespace ReadableColour
