#include "ClipboardImage.h"

#include <QImage>
#include <QPainter>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Every pixel differs from every other, up to 40 × 50.
QRgb Distinct(int x, int y) { return qRgb(x * 6, y * 5, 77); }

// Source-over of one channel on an opaque ground, written out from its
// definition: source × a + ground × (1 − a), to the nearest level.
int Blend(int source, int ground, int alpha)
{
    return static_cast<int>(std::lround(source * (alpha / 255.0) + ground * (1 - alpha / 255.0)));
}

QRgb Blend(QRgb source, QRgb ground)
{
    const int a = qAlpha(source);
    return qRgb(Blend(qRed(source), qRed(ground), a), Blend(qGreen(source), qGreen(ground), a),
                Blend(qBlue(source), qBlue(ground), a));
}

QImage DistinctImage(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, Distinct(x, y));
    return image;
}

struct ClipboardImage : ::testing::Test {
    Surface picCap{32, 32, Surface::Scale::Pixels, SystemColour(9)};
    QRgb back = ToQRgb(SystemColour(9));

    void FillDistinct(Surface& s) { s.PaintPicture(DistinctImage(32, 32), 0, 0, 0, 0, 32, 32); }

    // The clip box shows the picture in its w × h corner (each level within
    // tolerance of it) and its back colour everywhere else.
    void ExpectClipBox(const Surface& box, int w, int h, const std::function<QRgb(int, int)>& inside, int tolerance = 0)
    {
        const QRgb ground = ToQRgb(box.BackColor());
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                const QRgb shown = box.Shown().pixel(x, y), expected = x < w && y < h ? inside(x, y) : ground;
                for (const int shift : {16, 8, 0})
                    ASSERT_LE(std::abs(int((shown >> shift) & 0xFF) - int((expected >> shift) & 0xFF)), tolerance)
                        << "at " << x << "," << y << " of a " << w << " x " << h << " clip";
                ASSERT_EQ(qAlpha(shown), 255);
            }
    }
};

} // namespace

TEST_F(ClipboardImage, RoundTripGivesTheClipBackPixelForPixel)
{
    const QSize sizes[] = {{1, 1}, {5, 3}, {3, 5}, {32, 1}, {32, 32}};
    FillDistinct(picCap);
    for (const QSize size : sizes) {
        const QImage image = ClipToImage(picCap, size.width(), size.height());
        ASSERT_EQ(image.size(), size);
        ASSERT_FALSE(image.hasAlphaChannel()) << "the image is opaque";
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                ASSERT_EQ(image.pixel(x, y), Distinct(x, y)) << x << "," << y;

        Surface other(32, 32, Surface::Scale::Pixels, SystemColour(9));
        FillDistinct(other); // what lay there before must not show through
        EXPECT_EQ(ImageToClip(image, other, 32), size);
        ExpectClipBox(other, size.width(), size.height(), Distinct);
    }
}

TEST_F(ClipboardImage, ClipToImageCutsTheSizeToTheBoxAndGivesNothingForAnEmptyOne)
{
    FillDistinct(picCap);
    struct Case {
        int width, height;
        QSize expected;
    } cases[] = {
        {40, 50, {32, 32}}, // a drag beyond the grid gives a clip wider than the box
        {33, 2, {32, 2}},   {2, 33, {2, 32}}, {0, 5, {}}, {5, 0, {}}, {-1, 3, {}}, {-4, -4, {}},
    };
    for (const Case& c : cases) {
        const QImage image = ClipToImage(picCap, c.width, c.height);
        if (c.expected.isEmpty()) {
            EXPECT_TRUE(image.isNull()) << c.width << " x " << c.height;
            continue;
        }
        ASSERT_EQ(image.size(), c.expected) << c.width << " x " << c.height;
        for (const QPoint p : {QPoint(0, 0), QPoint(c.expected.width() - 1, c.expected.height() - 1)})
            EXPECT_EQ(image.pixel(p), Distinct(p.x(), p.y())) << c.width << " x " << c.height;
    }
}

TEST_F(ClipboardImage, ALargerPictureIsCutToItsTopLeftCorner)
{
    struct Case {
        int width, height;
        QSize clip;
    } cases[] = {{40, 50, {32, 32}}, {40, 7, {32, 7}}, {7, 50, {7, 32}}};
    for (const Case& c : cases) {
        picCap.Cls();
        EXPECT_EQ(ImageToClip(DistinctImage(c.width, c.height), picCap, 32), c.clip);
        ExpectClipBox(picCap, c.clip.width(), c.clip.height(), Distinct);
    }
}

TEST_F(ClipboardImage, PixelsThatAreNotOpaqueKeepTheirAlphaAndShowOnTheBackColour)
{
    // A ground other than white shows where the blend goes wrong.
    const Colour backs[] = {SystemColour(9), RGB(30, 60, 90)};
    const std::vector<QRgb> row = {qRgba(200, 100, 0, 0),   qRgba(200, 100, 0, 1),     qRgba(200, 100, 0, 128),
                                   qRgba(13, 250, 77, 128), qRgba(255, 255, 255, 254), qRgba(200, 100, 0, 255)};
    QImage picture(int(row.size()), 1, QImage::Format_ARGB32);
    for (int x = 0; x < picture.width(); ++x)
        picture.setPixel(x, 0, row[std::size_t(x)]);

    for (const Colour backColour : backs) {
        const QRgb ground = ToQRgb(backColour);
        // What a painter lays on the ground: an opened picture shows the same.
        QImage painted(picture.size(), QImage::Format_RGB32);
        painted.fill(ground);
        QPainter(&painted).drawImage(0, 0, picture);

        Surface kept(32, 32, Surface::Scale::Pixels, backColour, Surface::Channels::ColourAndAlpha);
        ASSERT_EQ(ImageToClip(picture, kept, 32), picture.size());
        Surface opaque(32, 32, Surface::Scale::Pixels, backColour);
        ASSERT_EQ(ImageToClip(picture, opaque, 32), picture.size());
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb p = row[std::size_t(x)];
            EXPECT_EQ(kept.Pixels().pixel(x, 0), qAlpha(p) ? p : ground & RGB_MASK) << x;
            EXPECT_EQ(kept.Shown().pixel(x, 0), painted.pixel(x, 0)) << x;
            EXPECT_EQ(opaque.Pixels().pixel(x, 0), painted.pixel(x, 0)) << x;
            const QRgb ideal = Blend(p, ground);
            for (const int shift : {16, 8, 0})
                EXPECT_LE(std::abs(int((painted.pixel(x, 0) >> shift) & 0xFF) - int((ideal >> shift) & 0xFF)), 1) << x;
        }
        ExpectClipBox(
            kept, picture.width(), 1, [&](int x, int) { return Blend(row[std::size_t(x)], ground); }, 1);
    }
    // Spelled out once on the dark ground: nothing of alpha 0, half of 128, all of 255.
    Surface box(32, 32, Surface::Scale::Pixels, RGB(30, 60, 90), Surface::Channels::ColourAndAlpha);
    ImageToClip(picture, box, 32);
    EXPECT_EQ(box.Shown().pixel(0, 0), qRgb(30, 60, 90));
    EXPECT_EQ(box.Shown().pixel(2, 0), qRgb(115, 80, 45)); // red: (200·128 + 30·127) / 255 ≈ 115.3
    EXPECT_EQ(box.Shown().pixel(5, 0), qRgb(200, 100, 0));
    EXPECT_EQ(qAlpha(box.Pixels().pixel(2, 0)), 128);
}

TEST_F(ClipboardImage, PicturesOfOtherFormatsArriveAsTheirColours)
{
    const QVector<QRgb> table = {qRgb(255, 0, 0), qRgb(0, 128, 255), qRgba(9, 9, 9, 0), qRgb(17, 34, 51)};
    QImage indexed(5, 3, QImage::Format_Indexed8);
    indexed.setColorTable(table);
    QImage rgb888(5, 3, QImage::Format_RGB888);
    QImage grey(5, 3, QImage::Format_Grayscale8);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) {
            indexed.setPixel(x, y, uint((x + y) % 4));
            rgb888.setPixel(x, y, Distinct(x, y));
            grey.setPixel(x, y, qRgb(x * 50, x * 50, x * 50));
        }
    struct Case {
        const char* name;
        QImage picture;
        std::function<QRgb(int, int)> expected;
    } cases[] = {
        // The transparent entry of the table gives the back colour.
        {"indexed", indexed, [&](int x, int y) { return (x + y) % 4 == 2 ? back : table[(x + y) % 4]; }},
        {"rgb888", rgb888, Distinct},
        {"grey", grey, [](int x, int) { return qRgb(x * 50, x * 50, x * 50); }},
        {"premultiplied", DistinctImage(5, 3).convertToFormat(QImage::Format_ARGB32_Premultiplied), Distinct},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FillDistinct(picCap);
        ASSERT_EQ(ImageToClip(c.picture, picCap, 32), QSize(5, 3));
        ExpectClipBox(picCap, 5, 3, c.expected);
    }
}

TEST_F(ClipboardImage, ANullOrEmptyPictureChangesNothing)
{
    FillDistinct(picCap);
    const QImage before = picCap.Image();
    int changes = 0;
    picCap.SetChangeHandler([&](const QRect&) { ++changes; });
    for (const QImage& picture : {QImage(), QImage(0, 4, QImage::Format_RGB32), QImage(4, 0, QImage::Format_ARGB32)}) {
        EXPECT_TRUE(ImageToClip(picture, picCap, 32).isEmpty());
        EXPECT_EQ(picCap.Image(), before);
    }
    EXPECT_EQ(changes, 0);

    // A real picture is reported once, as the whole box, not piece by piece.
    QRect reported;
    picCap.SetChangeHandler([&](const QRect& r) { ++changes, reported = r; });
    ImageToClip(DistinctImage(2, 2), picCap, 32);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(reported, QRect(0, 0, 32, 32));
}
