// Transparency from every kind of file in, and into every file out: an open
// keeps the file's alpha and straight colours, the export writes them back,
// and the bitmap save writes what the icon shows.
#include "IconExport.h"
#include "PictureBytes.h"
#include "PictureFile.h"
#include "PngEncoder.h"

#include <QBuffer>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

constexpr Colour Back = RGB(0, 128, 255);

Surface Icon() { return Surface(32, 32, Surface::Scale::Pixels, Back, Surface::Channels::ColourAndAlpha); }

QImage Picture(int w, int h, const std::function<QRgb(int, int)>& pixel)
{
    QImage image(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, pixel(x, y));
    return image;
}

// A drawing of soft edges: a disc whose rim fades out, in many colours.
QImage SoftIcon()
{
    return Picture(32, 32, [](int x, int y) {
        const int d2 = (x - 15) * (x - 15) + (y - 16) * (y - 16);
        const int alpha = d2 < 100 ? 255 : d2 < 200 ? 255 - (d2 - 100) * 2 : 0;
        return qRgba(x * 8, y * 8, (x * y) & 255, alpha);
    });
}

// The pixel as the icon keeps it: a transparent one shows the back colour.
QRgb Kept(QRgb p) { return qAlpha(p) ? p : ToQRgb(Back) & RGB_MASK; }

void ExpectKeeps(const Surface& icon, const QImage& picture)
{
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const bool inside = x < picture.width() && y < picture.height();
            ASSERT_EQ(icon.Pixels().pixel(x, y), inside ? Kept(picture.pixel(x, y)) : Kept(0)) << x << "," << y;
        }
}

QImage Read(const QByteArray& bytes)
{
    QImage image;
    image.loadFromData(bytes);
    return image.convertToFormat(QImage::Format_ARGB32);
}

} // namespace

TEST(AlphaIn, EachKindOfFileOpensWithItsAlphaAndStraightColours)
{
    const QImage soft = Picture(4, 2, [](int x, int y) { return qRgba(40 * x, 200 - 60 * y, 90, 70 * x + 20 * y + 10); });
    // Its colours scattered over the icon, where a palette makes the smallest file.
    const QImage scattered = Picture(32, 32, [&](int x, int y) { return soft.pixel((x * 7 + y * 3) % 4, (x * 3 + y) % 2); });
    // More pairs of level and alpha than a palette holds: grey with alpha it is.
    const QImage greys = Picture(32, 32, [](int x, int y) { return qRgba(8 * x, 8 * x, 8 * x, 8 * y + 7); });
    const QImage binary = Picture(4, 2, [](int x, int y) { return (x + y) % 2 ? qRgba(0, 0, 0, 0) : qRgb(200, 30, 60 * x); });
    // Sixteen-bit levels that are whole multiples of 257 come back exactly.
    QImage deep = soft.convertToFormat(QImage::Format_RGBA64);
    Bmp v5 = Bmp24(Six);
    v5.bits = 32;
    v5.infoSize = 124;
    v5.compression = 3;
    v5.masks = {0xFF0000, 0xFF00, 0xFF, 0xFF000000};
    v5.pixels = Pack(Six, 32, [](char ch) { return (ch == 'r' ? 0x80000000u : ch == '.' ? 0u : 0xFF000000u) | Bgr(ch); });
    const QImage sixWithAlpha = [] {
        QImage image = ImageOf(Six).convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const char ch = Six[std::size_t(y)][std::size_t(x)];
                image.setPixel(x, y, ch == '.' ? 0u : (image.pixel(x, y) & RGB_MASK) | (ch == 'r' ? 0x80000000u : 0xFF000000u));
            }
        return image;
    }();
    // Gif4's picture: its colours by (x + y) % 4, the one given transparent.
    const auto gif = [](int transparent) {
        const QRgb colours[] = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(255, 255, 255)};
        return Picture(4, 4, [=](int x, int y) { return (x + y) % 4 == transparent ? 0u : colours[(x + y) % 4]; });
    };
    struct Case {
        const char* name;
        QByteArray bytes;
        QImage picture;
        int pngColourType = -1; // what our encoder chose, where it is the maker
    };
    const Case cases[] = {
        {"PNG, RGBA", Encoded(soft, "png"), soft},
        {"PNG, 16-bit RGBA", Encoded(deep, "png"), soft},
        {"PNG, palette with tRNS", EncodePng(scattered).bytes, scattered, 3},
        {"PNG, grey with alpha", EncodePng(greys).bytes, greys, 4},
        {"PNG, alpha all zero", Encoded(Picture(3, 3, [](int x, int) { return qRgba(9 * x, 1, 2, 0); }), "png"),
         Picture(3, 3, [](int, int) { return 0u; })},
        {"PNG, alpha all 255", Encoded(Picture(3, 3, [](int x, int) { return qRgb(9 * x, 1, 2); }), "png"),
         Picture(3, 3, [](int x, int) { return qRgb(9 * x, 1, 2); })},
        {"GIF, its transparent colour", Gif4(4, false, false), gif(3)},
        {"GIF, a transparent index beyond its colours", Gif4(4, false, false, 200), gif(-1)},
        {"XPM, None", Encoded(binary, "xpm"), binary},
        {"BMP, 32 bits with alpha", v5.Bytes(), sixWithAlpha},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.pngColourType >= 0) {
            ASSERT_EQ(int(quint8(c.bytes[25])), c.pngColourType) << "the colour type our encoder chose";
        }
        Surface icon = Icon();
        const FileResult opened = OpenPictureData(c.bytes, icon);
        ASSERT_TRUE(opened.ok()) << opened.message().toStdString();
        ExpectKeeps(icon, c.picture);
    }
}

TEST(AlphaInOut, ASoftIconOpensAndExportsPixelForPixel)
{
    std::vector<std::pair<std::string, QImage>> icons = {{"drawn here", SoftIcon()}};
    // One of the desktop's own, when the theme is installed.
    const QDir apps(QStringLiteral("/usr/share/icons/hicolor/32x32/apps"));
    for (const QString& name : apps.entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name)) {
        QImage theirs(apps.filePath(name));
        if (!theirs.isNull() && theirs.hasAlphaChannel()) {
            icons.emplace_back(name.toStdString(), theirs.convertToFormat(QImage::Format_ARGB32));
            break;
        }
    }
    for (const auto& [name, picture] : icons) {
        SCOPED_TRACE(name);
        Surface icon = Icon();
        ASSERT_TRUE(OpenPictureData(Encoded(picture, "png"), icon).ok());
        ExpectKeeps(icon, picture);
        for (const int scale : {1, 3}) {
            ExportChoice png;
            png.scale = scale;
            const QImage written = Read(ExportBytes(icon.Image(), png));
            ASSERT_EQ(written.size(), QSize(32 * scale, 32 * scale));
            for (int y = 0; y < written.height(); ++y)
                for (int x = 0; x < written.width(); ++x) {
                    const QRgb was = picture.pixel(x / scale, y / scale), now = written.pixel(x, y);
                    ASSERT_EQ(qAlpha(now), qAlpha(was)) << x << "," << y;
                    if (qAlpha(was)) {
                        ASSERT_EQ(now, was) << x << "," << y;
                    }
                }
        }
    }
}

TEST(AlphaOut, TheBitmapHoldsWhatTheIconShowsAndNoAlpha)
{
    QTemporaryDir dir;
    Surface icon = Icon();
    icon.SetPicture(SoftIcon());
    const QString path = dir.filePath(QStringLiteral("dibujo.bmp"));
    ASSERT_TRUE(SavePicture(icon, path).ok());
    QImage saved(path, "BMP");
    ASSERT_FALSE(saved.hasAlphaChannel());
    EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32), icon.Shown());
}
