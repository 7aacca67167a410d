/*
 * AppStyle passes every standard icon to the base style except four, which it wraps in a
 * DeferredStandardIcon. That engine calls the base style's standardIcon only on the first paint,
 * pixmap, size or available-sizes request, then keeps the result. A clone copies the kept icon and
 * its loaded flag, so a copy made after loading does not ask again.
 */
#include "app/appstyle.h"

#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QWidget>

namespace {
// An icon that asks the style for the real one the first time anything needs its pixels or
// sizes.
class DeferredStandardIcon : public QIconEngine {
public:
    // The style and widget are held through QPointer, so one destroyed before the first use
    // becomes null rather than dangling.
    DeferredStandardIcon(QStyle* style, QStyle::StandardPixmap which, const QWidget* widget)
        : m_style(style), m_which(which), m_widget(const_cast<QWidget*>(widget)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        // The real icon is drawn centred in the given rectangle.
        real().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return real().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override {
        return real().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return real().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return real().availableSizes(mode, state);
    }
    // Answered without loading: the styles always have these arrows and buttons.
    bool isNull() override { return false; }
    QString key() const override { return QStringLiteral("DeferredStandardIcon"); }
    QIconEngine* clone() const override {
        auto* copy = new DeferredStandardIcon(m_style, m_which, m_widget);
        copy->m_real = m_real;
        copy->m_loaded = m_loaded;
        return copy;
    }

private:
    const QIcon& real() {
        if (!m_loaded) {
            // The flag is set before the lookup, so a lookup that gives a null icon is never
            // repeated.
            m_loaded = true;
            // With the style gone, m_real stays a null QIcon, and every request is answered from
            // it.
            if (m_style)
                m_real = m_style->standardIcon(m_which, nullptr, m_widget);
        }
        return m_real;
    }

    QPointer<QStyle> m_style;
    QStyle::StandardPixmap m_which;
    QPointer<QWidget> m_widget;
    QIcon m_real;
    bool m_loaded = false;
};
} // namespace

AppStyle::AppStyle(QStyle* base) : QProxyStyle(base) {}

QIcon AppStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption* option,
                             const QWidget* widget) const {
    // The style option given here is dropped: the later lookup passes none.
    if (standardIcon == SP_ToolBarHorizontalExtensionButton ||
        standardIcon == SP_ToolBarVerticalExtensionButton ||
        standardIcon == SP_LineEditClearButton || standardIcon == SP_TitleBarCloseButton)
        return QIcon(new DeferredStandardIcon(baseStyle(), standardIcon, widget));
    return QProxyStyle::standardIcon(standardIcon, option, widget);
}
