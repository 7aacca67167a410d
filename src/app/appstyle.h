#pragma once

#include <QProxyStyle>

// The desktop's own style, with one change: a few standard icons are read from their image files
// only when they are first drawn. The arrow a menu bar shows when its titles do not fit, and the
// clear and close buttons of a list's find bar, are asked for as the windows are built, and
// reading them then means looking through the icon themes and probing every image format plugin
// on the disk before the first window can appear, for buttons that may never show.
class AppStyle : public QProxyStyle {
    Q_OBJECT
public:
    // Without a base style, the one the user or the desktop chose (-style, QT_STYLE_OVERRIDE,
    // the platform theme) is made when first needed. The style takes ownership of `base`.
    explicit AppStyle(QStyle* base = nullptr);

    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};
