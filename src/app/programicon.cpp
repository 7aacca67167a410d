#include "app/programicon.h"

#include <QImage>
#include <QPixmap>

namespace {
struct IconPicture {
    int width;
    int height;
    const quint32* pixels; // premultiplied ARGB32, row by row
};

// kIconPictures, one line per size, made by the build from the icon's PNG files.
#include "programiconpixels.inc"
} // namespace

namespace ProgramIcon {

QIcon icon() {
    QIcon icon;
    for (const IconPicture& picture : kIconPictures) {
        // The image only points at the pixels; the pixmap takes its own copy.
        const QImage image(reinterpret_cast<const uchar*>(picture.pixels), picture.width,
                           picture.height, QImage::Format_ARGB32_Premultiplied);
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

} // namespace ProgramIcon
