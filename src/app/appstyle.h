#pragma once

#include <QProxyStyle>

// The desktop's own style, with one change: the arrow a menu bar shows when its titles do not
// fit is read from its image files only when it is first drawn. Every menu bar asks for it as
// it is built, and reading it then means probing every image format plugin on the disk before
// the first window can appear.
class AppStyle : public QProxyStyle {
    Q_OBJECT
public:
    // Without a base style, the one the user or the desktop chose (-style, QT_STYLE_OVERRIDE,
    // the platform theme) is made when first needed. The style takes ownership of `base`.
    explicit AppStyle(QStyle* base = nullptr);

    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};
