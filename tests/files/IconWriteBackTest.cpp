// Writing an edited entry back into an icon: the drawing's own side unscaled.
#include "IconExport.h"

#include "OtherReaders.h"

#include <gtest/gtest.h>

namespace {

// A colour of its own for every pixel, half of them half transparent.
QImage Drawing()
{
    QImage image(32, 32, QImage::Format_ARGB32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            image.setPixel(x, y, qRgba(x * 8, y * 8, 100 + x + y, (x + y) % 2 ? 255 : 128));
    return image;
}

ExportChoice IcoOf(std::vector<int> sides, int ownSide = 32)
{
    ExportChoice c;
    c.format = ExportChoice::Format::Ico;
    c.sides = std::move(sides);
    c.ownSide = ownSide;
    return c;
}

TEST(OwnSide, TheEntryOfTheDrawingsOwnSideIsItsTopLeftUnscaled)
{
    const QImage drawing = Drawing();
    const QImage keyed = WithTransparency(drawing, drawing.pixel(1, 0));
    const struct {
        const char* name;
        ExportChoice choice;
        std::optional<QRgb> transparent;
        std::vector<QImage> images;
    } cases[] = {
        {"16 of its own", IcoOf({16, 32, 48}, 16), {}, {drawing.copy(0, 0, 16, 16), drawing, ScaledIcon(drawing, 48)}},
        {"24 of its own", IcoOf({16, 24}, 24), {}, {ScaledIcon(drawing, 16), drawing.copy(0, 0, 24, 24)}},
        {"20 of its own, a side the dialog lacks",
         IcoOf({20, 256}, 20),
         {},
         {drawing.copy(0, 0, 20, 20), ScaledIcon(drawing, 256)}},
        {"its own side not written", IcoOf({24, 48}, 16), {}, {ScaledIcon(drawing, 24), ScaledIcon(drawing, 48)}},
        {"the transparent colour taken out first", IcoOf({16}, 16), drawing.pixel(1, 0), {keyed.copy(0, 0, 16, 16)}},
        {"32 is no side of its own", IcoOf({16, 32}, 32), {}, {ScaledIcon(drawing, 16), drawing}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExportChoice choice = c.choice;
        choice.transparent = c.transparent;
        const std::vector<QImage> images = ExportImages(drawing, choice);
        ASSERT_EQ(images.size(), c.images.size());
        for (std::size_t i = 0; i < images.size(); ++i)
            EXPECT_EQ(FirstDifference(images[i], c.images[i]), "") << choice.sides[i];
        EXPECT_EQ(ExportBytes(drawing, choice), IcoBytes(c.images));
    }
    // A side outside the dialog's is written only as the drawing's own.
    EXPECT_TRUE(ExportBytes(drawing, IcoOf({20}, 32)).isEmpty());
    EXPECT_TRUE(ExportBytes(drawing, IcoOf({20}, 16)).isEmpty());
    ExportChoice png;
    png.scale = 2;
    const QByteArray scaled = ExportBytes(drawing, png);
    png.ownSide = 16;
    EXPECT_EQ(ExportBytes(drawing, png), scaled) << "a PNG is the whole drawing";
}

TEST(OwnSide, OfTheOpenedPicture)
{
    const struct {
        QSize size;
        int side;
    } cases[] = {{{16, 16}, 16}, {{1, 1}, 1}, {{31, 31}, 31}, {{32, 32}, 32}, {{48, 48}, 32}, {{16, 24}, 32}, {{0, 0}, 32}};
    for (const auto& c : cases)
        EXPECT_EQ(OwnSideOf(c.size.isEmpty() ? QImage() : QImage(c.size, QImage::Format_ARGB32)), c.side)
            << c.size.width() << "x" << c.size.height();
}

} // namespace
