// The icon set: which hand-drawn size each size of it comes from, and how,
// and the pixels where the rule makes them exactly.
#include "IconSet.h"
#include "IconExport.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace {

using Way = SizeSource::Way;

// A picture of side × side, each pixel a colour of its own, one corner transparent.
QImage Drawn(int side)
{
    QImage image(side, side, QImage::Format_ARGB32);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            image.setPixel(x, y, qRgba(x * 255 / side, y * 255 / side, side, x == 0 && y == 0 ? 0 : 255));
    image.setPixel(0, 0, 0);
    return image;
}

// The rule's answer written short: "32" the entry itself, "32r" reduced,
// "32x2" enlarged twice, "48x4r" enlarged four times and reduced.
std::string Short(const SizeSource& s)
{
    const std::string from = std::to_string(s.from);
    switch (s.way) {
    case Way::Same: return from;
    case Way::Reduced: return from + "r";
    case Way::Enlarged: return from + "x?";
    case Way::EnlargedAndReduced: return from + "x" + std::to_string(s.via / s.from) + "r";
    }
    return "?";
}

} // namespace

TEST(IconSetRule, EverySizeOfTheSetComesFromTheRightHandDrawnOne)
{
    const std::vector<int> sizes = {16, 22, 24, 32, 48, 64, 128, 180, 192, 256, 512, 1024};
    const struct {
        std::vector<int> drawn;
        std::vector<std::string> made; // one for each of sizes
    } cases[] = {
        {{16}, {"16", "16x2r", "16x2r", "16x?", "16x?", "16x?", "16x?", "16x12r", "16x?", "16x?", "16x?", "16x?"}},
        {{16, 32, 48}, {"16", "32r", "32r", "32", "48", "32x?", "32x?", "48x4r", "48x?", "32x?", "32x?", "32x?"}},
        {{20}, {"20r", "20x2r", "20x2r", "20x2r", "20x3r", "20x4r", "20x7r", "20x?", "20x10r", "20x13r", "20x26r", "20x52r"}},
        {{64}, {"64r", "64r", "64r", "64r", "64r", "64", "64x?", "64x3r", "64x?", "64x?", "64x?", "64x?"}},
    };
    for (const auto& c : cases) {
        std::vector<QImage> sources;
        for (const int side : c.drawn)
            sources.push_back(Drawn(side));
        const std::vector<SetSize> set = SetSizes(sources);
        ASSERT_EQ(set.size(), sizes.size());
        for (std::size_t i = 0; i < sizes.size(); ++i) {
            const SetSize& s = set[i];
            SCOPED_TRACE(std::to_string(c.drawn.back()) + " drawn, size " + std::to_string(sizes[i]));
            ASSERT_EQ(s.size, sizes[i]);
            EXPECT_EQ(Short(s.source), c.made[i]);
            ASSERT_EQ(s.image.size(), QSize(s.size, s.size));
            const QImage from = Drawn(s.source.from);
            switch (s.source.way) {
            case Way::Same: EXPECT_EQ(s.image, ScaledIcon(from, from.width())); break;
            case Way::Enlarged: {
                // Each pixel a block, exactly.
                const int k = s.size / s.source.from;
                EXPECT_EQ(s.size % s.source.from, 0);
                for (int y = 0; y < s.size; y += 7)
                    for (int x = 0; x < s.size; x += 5)
                        ASSERT_EQ(s.image.pixel(x, y), from.pixel(x / k, y / k)) << x << "," << y;
                break;
            }
            case Way::Reduced: EXPECT_EQ(s.image, ScaledIcon(from, s.size)); break;
            case Way::EnlargedAndReduced:
                EXPECT_EQ(s.source.via % s.source.from, 0);
                EXPECT_GT(s.source.via, s.size);
                EXPECT_LT(s.source.via - s.source.from, s.size) << "the first multiple above";
                EXPECT_EQ(s.image, ScaledIcon(ScaledIcon(from, s.source.via), s.size));
                break;
            }
        }
    }
}

TEST(IconSetRule, NoSourceMakesNoSet)
{
    EXPECT_EQ(SourceOf({}, 16).from, 0);
    EXPECT_TRUE(SetSizes({}).empty());
}
