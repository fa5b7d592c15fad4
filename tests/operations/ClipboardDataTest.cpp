#include "ClipboardData.h"
#include "AlphaText.h"
#include "ClipboardImage.h"
#include "ForeignPictures.h"
#include "PixelText.h"

#include <QBuffer>
#include <gtest/gtest.h>
#include <memory>

namespace {

QByteArray Bytes(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

QImage Solid(QRgb colour)
{
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

struct ClipboardData : ::testing::Test {
    Surface picCap{32, 32, Surface::Scale::Pixels, White};
    void SetUp() override { DrawDistinct(picCap); }
};

} // namespace

TEST_F(ClipboardData, TheClipGoesOutAsPngAndBmpOfItsSizeAndComesBackThePixelsItWas)
{
    struct Case {
        int width, height;
        QSize offered;
    };
    const Case cases[] = {{1, 1, {1, 1}}, {7, 3, {7, 3}}, {32, 32, {32, 32}}, {40, 33, {32, 32}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        std::unique_ptr<QMimeData> data(ClipboardDataOfClip(picCap, c.width, c.height));
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(data->formats(), QStringList({QStringLiteral("image/png"), QStringLiteral("image/bmp")}));
        for (const char* type : {"image/png", "image/bmp"}) {
            QImage read;
            ASSERT_TRUE(read.loadFromData(data->data(QString::fromLatin1(type)))) << type;
            read = read.convertToFormat(QImage::Format_RGB32);
            EXPECT_EQ(read, picCap.Pixels().copy(QRect(QPoint(0, 0), c.offered))) << type;
        }
        EXPECT_TRUE(data->data(QStringLiteral("text/plain")).isEmpty());
        // Read back as another program's offer, it is the same picture.
        EXPECT_EQ(ClipboardPicture(*data).convertToFormat(QImage::Format_RGB32),
                  picCap.Pixels().copy(QRect(QPoint(0, 0), c.offered)));
    }
}

TEST_F(ClipboardData, AnEmptyClipOffersNothing)
{
    for (const QSize size : {QSize(0, 5), QSize(5, 0), QSize(-1, -1)})
        EXPECT_EQ(ClipboardDataOfClip(picCap, size.width(), size.height()), nullptr) << size.width() << "x" << size.height();
}

// What a platform gives for another program's offer: bytes, and an image
// object that any installed plugin would decode from them.
class ForeignOffer : public QMimeData {
    Q_OBJECT
public:
    explicit ForeignOffer(QByteArray bytes)
        : bytes_(std::move(bytes))
    { }
    QStringList formats() const override { return {QStringLiteral("image/png"), QStringLiteral("application/x-qt-image")}; }
    bool hasFormat(const QString& type) const override { return formats().contains(type); }

protected:
    QVariant retrieveData(const QString& type, QMetaType) const override
    {
        if (type == u"application/x-qt-image")
            return QImage::fromData(bytes_);
        return bytes_;
    }

private:
    QByteArray bytes_;
};

TEST(ClipboardPicture, AnotherProgramsOfferIsReadByOurLoaderAlone)
{
    // A BMP offered under the wrong name is still read, by its content.
    EXPECT_EQ(ClipboardPicture(ForeignOffer(Bytes(Solid(qRgb(0, 0, 255)), "bmp"))).size(), QSize(3, 2));
    // A format the loader does not read gives nothing, even where an
    // installed plugin would decode the platform's image object.
    for (const foreign::Maker& m : foreign::All) {
        const QByteArray bytes = m.make(3, 2);
        const bool pluginHere = !QImage::fromData(bytes, m.format).isNull();
        EXPECT_TRUE(ClipboardPicture(ForeignOffer(bytes)).isNull()) << m.format << (pluginHere ? " (plugin here)" : "");
    }
}

TEST(ClipboardPicture, TakesPngFirstThenAnyImageThatReadsThenAnImageObject)
{
    const QRgb red = qRgb(255, 0, 0), green = qRgb(0, 255, 0), blue = qRgb(0, 0, 255);
    const QByteArray broken("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\x10", 20);
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, QByteArray>> offered;
        QImage object;
        QRgb expected; // 0: no picture
    };
    const Case cases[] = {
        {"PNG before a BMP offered first",
         {{"image/bmp", Bytes(Solid(red), "bmp")}, {"image/png", Bytes(Solid(green), "png")}},
         {},
         green},
        {"a broken PNG: the BMP", {{"image/png", broken}, {"image/bmp", Bytes(Solid(red), "bmp")}}, {}, red},
        {"only bytes that do not read, then the object", {{"image/png", broken}}, Solid(blue), blue},
        {"text only", {{"text/plain", QByteArray("hola")}}, {}, 0},
        {"broken bytes and no object", {{"image/png", broken}, {"image/bmp", QByteArray("BM")}}, {}, 0},
    };
    for (const Case& c : cases) {
        QMimeData data;
        for (const auto& [type, bytes] : c.offered)
            data.setData(QString::fromLatin1(type), bytes);
        if (!c.object.isNull())
            data.setImageData(c.object);
        const QImage picture = ClipboardPicture(data);
        if (c.expected == 0) {
            EXPECT_TRUE(picture.isNull()) << c.name;
            continue;
        }
        ASSERT_EQ(picture.size(), QSize(3, 2)) << c.name;
        EXPECT_EQ(picture.pixel(1, 1), c.expected) << c.name;
    }
}

#include "ClipboardDataTest.moc"

TEST(ClipboardDataWithAlpha, ThePngKeepsTheClipsAlphaAndTheBmpIsWhatTheBoxShows)
{
    Surface picCap = AlphaSurface({"rh-", "#.o"});
    std::unique_ptr<QMimeData> data(ClipboardDataOfClip(picCap, 3, 2));
    ASSERT_NE(data, nullptr);
    QImage png, bmp;
    ASSERT_TRUE(png.loadFromData(data->data(QStringLiteral("image/png"))));
    ASSERT_TRUE(bmp.loadFromData(data->data(QStringLiteral("image/bmp"))));
    png = png.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            const QRgb kept = picCap.Pixels().pixel(x, y);
            EXPECT_EQ(qAlpha(png.pixel(x, y)), qAlpha(kept)) << x << "," << y;
            if (qAlpha(kept)) {
                EXPECT_EQ(png.pixel(x, y), kept) << x << "," << y;
            }
            EXPECT_EQ(bmp.pixel(x, y), picCap.Shown().pixel(x, y)) << x << "," << y;
        }
    // Pasted back from the clipboard, the clip is what it was, alpha and all;
    // what comes in transparent shows the back colour, as in an opened file.
    Surface again(32, 32, Surface::Scale::Pixels, AlphaBack, Surface::Channels::ColourAndAlpha);
    ASSERT_EQ(ImageToClip(ClipboardPicture(*data), again, 32), QSize(3, 2));
    EXPECT_EQ(KeptText(again, 0, 0, 3, 2), (std::vector<std::string>{"rh-", "#.-"}));
}
