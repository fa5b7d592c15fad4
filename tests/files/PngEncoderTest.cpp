#include "PngEncoder.h"
#include "IconExport.h"
#include "OtherReaders.h"
#include "SampleDrawing.h"

#include <QSet>
#include <QtEndian>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <random>

namespace {

QImage Made(int width, int height, const std::function<QRgb(int, int)>& pixel)
{
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, pixel(x, y));
    return image;
}

QRgb Gray(int v, int a = 255) { return qRgba(v, v, v, a); }

// Each of `count` colours once, then at random over 64 × 64, so that no
// filter finds a pattern: the few bits a pixel of a palette or of grey then
// make the smallest file, as they do for most scaled icons.
QImage Scattered(int count, const std::function<QRgb(int)>& colour)
{
    std::mt19937 random(static_cast<std::uint32_t>(count));
    return Made(64, 64, [&](int x, int y) {
        const int at = x + 64 * y;
        return colour(at < count ? at : int(random() % std::uint32_t(count)));
    });
}

enum ColourType { Grey = 0, Rgb = 2, Palette = 3, GreyAlpha = 4, Rgba = 6 };

struct Case {
    std::string name;
    QImage image;
    ColourType type; // the form of the smallest file: the colour type and bits a sample
    int depth;
};

// Every form a picture can take, each at the edge of the next: counts of
// colours around 2, 4, 16 and 256, greys that fit in fewer bits and greys
// that do not, transparency of one colour, of a few and of every degree,
// a palette that would cost more than it saves, and the sample drawing at
// the scales the export writes.
std::vector<Case> Cases()
{
    const auto red = [](int i) { return i ? qRgb(200, 30, 40) : qRgb(0, 0, 255); };
    std::vector<Case> cases = {
        {"one colour", Made(32, 32, [](int, int) { return qRgb(200, 30, 40); }), Palette, 1},
        {"two colours", Scattered(2, red), Palette, 1},
        {"three colours", Scattered(3, [](int i) { return qRgb(64 * i, 64 * i, 20); }), Palette, 2},
        {"four colours", Scattered(4, [](int i) { return qRgb(64 * i, 9, 20); }), Palette, 2},
        {"five colours", Scattered(5, [](int i) { return qRgb(40 * i, 9, 20); }), Palette, 4},
        {"16 colours, one transparent", Scattered(16, [](int i) { return i == 5 ? 0u : qRgb(16 * i, 90, 99); }), Palette, 4},
        {"17 colours", Scattered(17, [](int i) { return qRgb(15 * i, 7, 200); }), Palette, 8},
        {"256 colours", Scattered(256, [](int i) { return qRgb(i, 255 - i / 2, 7); }), Palette, 8},
        {"300 colours", Made(32, 32, [](int x, int y) { return qRgb((x + 32 * y) % 300, (x + 32 * y) % 300 / 2, 9); }), Rgb, 8},
        // RGB of three bytes a pixel where RGBA takes four, its one transparent colour in tRNS.
        {"300 colours, some transparent",
         Made(32, 32, [](int x, int y) { return (x + y) % 7 == 0 ? 0u : qRgb((x + 32 * y) % 300, (x + 32 * y) % 300 / 2, 9); }),
         Rgb, 8},
        {"1024 colours, some translucent", Made(32, 32, [](int x, int y) { return qRgba(x * 8, y * 8, 50, 128 + (x % 4) * 40); }),
         Rgba, 8},
        {"black and white", Scattered(2, [](int i) { return Gray(255 * i); }), Grey, 1},
        {"four greys of 2 bits", Scattered(4, [](int i) { return Gray(85 * i); }), Grey, 2},
        {"16 greys of 4 bits", Scattered(16, [](int i) { return Gray(17 * i); }), Grey, 4},
        {"three greys between the 4-bit levels", Scattered(3, [](int i) { return Gray(64 * i); }), Palette, 2},
        {"every grey", Scattered(256, [](int i) { return Gray(i); }), Grey, 8},
        {"grey with alpha", Made(32, 32, [](int x, int y) { return Gray(8 * x, 8 * y + 7); }), GreyAlpha, 8},
        // One fully transparent colour, no opaque pixel of it: the key of tRNS.
        {"15 greys of 4 bits and a transparent black", Scattered(16, [](int i) { return i ? Gray(17 * i) : 0u; }), Grey, 4},
        {"greys and a transparent black, grey opaque too",
         Scattered(16, [](int i) { return i == 15 ? Gray(0)
                                       : i        ? Gray(17 * i)
                                                  : 0u; }), Palette, 4},
        {"full alpha ramp", Scattered(256, [](int i) { return i ? qRgba(30, 90, 200, i) : 0u; }), Palette, 8},
        {"colour kept under transparency",
         Scattered(3, [](int i) { return i == 0 ? qRgb(200, 30, 40)
                                      : i == 1  ? qRgba(255, 0, 0, 0)
                                                : qRgba(0, 0, 255, 0); }),
         Palette, 2},
        // Sixteen colours in columns that every row repeats: "up" leaves RGBA's
        // rows nothing to say, which beats the palette's PLTE and tRNS.
        {"16 colours in columns", Made(32, 32, [](int x, int) { return x % 16 == 5 ? 0u : qRgb(16 * (x % 16), 90, 99); }), Rgba,
         8},
        {"many-coloured icon", ManyColourIcon(), Rgba, 8},
    };
    std::mt19937 random(20240611);
    cases.push_back({"noise", Made(512, 512, [&random](int, int) { return QRgb(random()); }), Rgba, 8});
    for (int scale : {1, 2, 4, 8, 16}) {
        ExportChoice choice;
        choice.scale = scale;
        choice.transparent = SampleGround;
        cases.push_back({"sample ×" + std::to_string(scale), ExportImages(SampleDrawing(), choice).front(), Palette, 4});
    }
    return cases;
}

struct Chunk {
    QByteArray type;
    QByteArray data;
};

// The chunks after the signature, as their lengths lay them out.
std::vector<Chunk> Chunks(const QByteArray& png)
{
    std::vector<Chunk> chunks;
    for (qsizetype at = 8; at + 12 <= png.size();) {
        const qsizetype length = qFromBigEndian<quint32>(png.constData() + at);
        chunks.push_back({png.mid(at + 4, 4), png.mid(at + 8, length)});
        at += 12 + length;
    }
    return chunks;
}

// Every picture in the form of its smallest file: Qt, ImageMagick and
// pngcheck all read the file, both decoders to the very pixels it was
// written from (colour under transparency included), which is what the
// first encoder of our own, always 8-bit RGBA, gave them back. A palette
// holds each colour once, the transparent ones first, and tRNS stops after
// the last of them.
TEST(PngEncoder, EveryPictureTakesItsSmallestFormAndReadsBackByEveryReader)
{
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        const QByteArray png = PngBytes(c.image);
        ASSERT_GE(png.size(), 33);
        EXPECT_EQ(int(quint8(png[25])), int(c.type)) << "colour type";
        EXPECT_EQ(int(quint8(png[24])), c.depth) << "bits a sample";

        EXPECT_EQ(FirstDifference(QImage::fromData(png, "PNG"), c.image), "") << "as Qt reads it";
        const ScratchFile file(png);
        EXPECT_EQ(FirstDifference(MagickPixels(file.path(), c.image.size()), c.image), "") << "as ImageMagick reads it";
        const Ran checked = RunProgram(QStringLiteral("pngcheck"), {QStringLiteral("-q"), file.path()});
        EXPECT_EQ(checked.exit, 0) << checked.out.toStdString() << checked.err.toStdString();

        QSet<QRgb> colours, translucent;
        for (int y = 0; y < c.image.height(); ++y)
            for (int x = 0; x < c.image.width(); ++x) {
                colours.insert(c.image.pixel(x, y));
                if (qAlpha(c.image.pixel(x, y)) < 255)
                    translucent.insert(c.image.pixel(x, y));
            }
        QByteArrayList types;
        QByteArray plte, trns;
        for (const Chunk& chunk : Chunks(png)) {
            types << chunk.type;
            if (chunk.type == "PLTE")
                plte = chunk.data;
            if (chunk.type == "tRNS")
                trns = chunk.data;
        }
        QByteArrayList want{"IHDR"};
        if (c.type == Palette)
            want << "PLTE";
        if (!trns.isEmpty())
            want << "tRNS";
        want << "IDAT"
             << "IEND";
        EXPECT_EQ(types, want) << "no chunk but the pixels' own, the stream in one IDAT";
        if (c.type == Palette) {
            EXPECT_EQ(plte.size(), 3 * colours.size());
            EXPECT_EQ(trns.size(), translucent.size());
            EXPECT_TRUE(std::all_of(trns.begin(), trns.end(), [](char a) { return quint8(a) < 255; })) << "the transparent first";
        } else if (c.type == Grey || c.type == Rgb) {
            // The one transparent colour's two bytes of grey, or six of RGB.
            EXPECT_EQ(trns.size(), translucent.isEmpty() ? 0 : c.type == Grey ? 2 : 6);
        } else {
            EXPECT_TRUE(trns.isEmpty());
        }
        EXPECT_EQ(PngBytes(c.image), png) << "the same image twice";
    }
}

// The trials run side by side and a trial stops once it has outgrown a
// smaller file finished: however many threads there are and whichever ends
// first, the file is the one the trials make in turn on the calling thread.
// The cases have trials of equal size in different bytes (the sample's two
// palettes at 16 ×), large rows (the 256 entry, RGBA at 16 ×) and small ones
// with every trial (the many-coloured icon at 4 ×).
TEST(PngEncoder, TheTrialsMakeTheSameFileOnOneThreadAsOnMany)
{
    const QImage sample = WithTransparency(SampleDrawing(), SampleGround), many = ManyColourIcon();
    const struct {
        const char* name;
        QImage image;
        PngColours colours;
    } cases[] = {
        {"sample ×16", ScaledIcon(sample, 512), PngColours::Smallest},
        {"sample's 256 entry", ScaledIcon(sample, 256), PngColours::Rgba},
        {"many-coloured icon ×16", ScaledIcon(many, 512), PngColours::Smallest},
        {"many-coloured icon ×4", ScaledIcon(many, 128), PngColours::Smallest},
        {"many-coloured 256 entry", ScaledIcon(many, 256), PngColours::Rgba},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PngEncoding alone = EncodePng(c.image, c.colours, 1);
        ASSERT_FALSE(alone.bytes.isEmpty());
        EXPECT_EQ(FirstDifference(QImage::fromData(alone.bytes, "PNG"), c.image), "");
        for (int threads : {2, 3, 16, 0})
            for (int run = 0; run < 3; ++run)
                EXPECT_EQ(EncodePng(c.image, c.colours, threads).bytes, alone.bytes) << threads << " threads, run " << run;
    }
}

// libpng refuses a row longer than its limit: no bytes, so the export
// writes nothing and says the image could not be prepared.
TEST(PngEncoder, AnImageLibpngRefusesGivesNoBytes)
{
    QImage wide(1'000'001, 1, QImage::Format_ARGB32);
    ASSERT_FALSE(wide.isNull());
    wide.fill(Qt::red);
    EXPECT_TRUE(PngBytes(wide).isEmpty());
}

} // namespace
