#pragma once

#include <QProxyStyle>

// The desktop's own style, with one change: the arrow a menu bar shows when its titles do not
// fit is read from its image files only when it is first drawn. Every menu bar asks for it as
// it is built, and reading it then means probing every image format plugin on the disk before
// the first window can appear.
class AppStyle : public QProxyStyle {
    Q_OBJECT
public:
    // `baseStyleName` is a key for QStyleFactory, such as "fusion".
    explicit AppStyle(const QString& baseStyleName);

    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};
