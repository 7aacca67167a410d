// Build tool: writes the pixels of the icon's PNG files as C++ arrays, so that the program makes
// its window icon straight from memory. Reading PNG files at start-up would mean an image
// reader for each, and a look at every image format plugin on the disk.
//
//   notara_iconpixels OUTPUT.inc PNG...
//
// Each picture becomes an array of premultiplied ARGB32 pixels written as numbers (so the bytes
// come out right on any machine) and a line of the table kIconPictures.
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QSaveFile>
#include <QString>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: notara_iconpixels OUTPUT.inc PNG...\n");
        return 2;
    }
    QByteArray text = "// Made by notara_iconpixels from the icon's PNG files.\n";
    QByteArray table = "static const IconPicture kIconPictures[] = {\n";
    for (int i = 2; i < argc; ++i) {
        const QImage read(QFile::decodeName(argv[i]));
        if (read.isNull()) {
            std::fprintf(stderr, "notara_iconpixels: cannot read %s\n", argv[i]);
            return 1;
        }
        const QImage image = read.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        const QByteArray name = "kPixels" + QByteArray::number(i - 2);
        text += "static const quint32 " + name + "[] = {";
        for (int y = 0; y < image.height(); ++y) {
            const auto* row = reinterpret_cast<const quint32*>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                text += (x % 8 == 0) ? "\n    " : " ";
                text += "0x" + QByteArray::number(row[x], 16).rightJustified(8, '0') + ',';
            }
        }
        text += "\n};\n";
        table += "    {" + QByteArray::number(image.width()) + ", " +
                 QByteArray::number(image.height()) + ", " + name + "},\n";
    }
    text += table + "};\n";

    QSaveFile out(QFile::decodeName(argv[1]));
    if (!out.open(QIODevice::WriteOnly) || out.write(text) != text.size() || !out.commit()) {
        std::fprintf(stderr, "notara_iconpixels: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
