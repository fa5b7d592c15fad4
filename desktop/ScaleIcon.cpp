// Build-time tool: the window icon enlarged for the desktop's icon theme.
// Every source pixel becomes a square block, so the pixel art stays sharp.
//   scale_icon SOURCE.xpm SIZE OUT.png
#include <QImage>
#include <QImageWriter>
#include <QSaveFile>
#include <QString>
#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: scale_icon SOURCE.xpm SIZE OUT.png\n");
        return 2;
    }
    const QImage source = QImage(QString::fromLocal8Bit(argv[1]), "XPM").convertToFormat(QImage::Format_ARGB32);
    if (source.isNull()) {
        std::fprintf(stderr, "scale_icon: cannot read %s\n", argv[1]);
        return 1;
    }
    bool ok = false;
    const int size = QString::fromLocal8Bit(argv[2]).toInt(&ok);
    // Only whole multiples keep every block the same size.
    if (!ok || source.width() != source.height() || size < source.width() || size % source.width() != 0) {
        std::fprintf(stderr, "scale_icon: %s is not a whole multiple of the %dx%d source\n", argv[2], source.width(),
                     source.height());
        return 2;
    }
    QImage icon(size, size, QImage::Format_ARGB32);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            icon.setPixel(x, y, source.pixel(x * source.width() / size, y * source.height() / size));

    QSaveFile out(QString::fromLocal8Bit(argv[3]));
    if (!out.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "scale_icon: cannot write %s\n", argv[3]);
        return 1;
    }
    QImageWriter writer(&out, "png");
    if (!writer.write(icon) || !out.commit()) {
        std::fprintf(stderr, "scale_icon: cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}
