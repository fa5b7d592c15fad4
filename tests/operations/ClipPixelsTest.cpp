#include "AlphaText.h"
#include "ClipRegion.h"
#include "PixelText.h"
#include "Twips.h"

#include <gtest/gtest.h>

namespace {

struct ClipPixels : ::testing::Test {
    Surface ikon{32, 32, Surface::Scale::Pixels, White};
    Surface picCap{32, 32, Surface::Scale::Pixels, SystemColour(9)};

    void SetUp() override
    {
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                ikon.PSet(x, y, Distinct(x, y));
    }
};

} // namespace

TEST(ClipOfFrame, TakesTheCellsUnderTheFramesCornersRoundingTheSums)
{
    struct Case {
        double left, top, width, height;
        std::array<int, 4> clip; // left, top, right, bottom
    } cases[] = {
        {0, 0, 0, 0, {0, 0, 0, 0}},
        {150, 300, 299, 150, {1, 2, 2, 3}},
        {149.5, 148.5, 0, 0, {1, 0, 1, 0}},   // halves go to the even neighbour: 150 and 148
        {100, 100, 49.4, 49.6, {0, 0, 0, 1}}, // the sum is rounded, not the parts
        {-300, -151, 600, 2, {-2, -1, 2, 0}}, // toward zero on both sides of it
        {4500, 4500, 1000, 1000, {30, 30, 36, 36}},
    };
    for (const Case& c : cases) {
        const ClipState clip = ClipOfFrame(c.left, c.top, c.width, c.height, CellSize);
        EXPECT_EQ((std::array<int, 4>{clip.ClipLeft, clip.ClipTop, clip.ClipRight, clip.ClipBottom}), c.clip)
            << c.left << "," << c.top << " " << c.width << "x" << c.height;
    }
}

TEST_F(ClipPixels, CopyTakesWhatLiesInTheImageAndLeavesTheBackColourBeyondIt)
{
    const ClipState clip{28, -2, 35, 3}; // 8 x 6, half beyond the right and top edges
    CopyClip(ikon, picCap, clip);
    const Colour back = ResolveColour(SystemColour(9));
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const int ix = 28 + x, iy = -2 + y;
            const bool inImage = x < 8 && y < 6 && ix < 32 && iy >= 0;
            ASSERT_EQ(picCap.Point(x, y), inImage ? Distinct(ix, iy) : back) << x << "," << y;
        }
}

TEST_F(ClipPixels, WhitenAndStampTouchOnlyTheirRectangleInsideTheImage)
{
    const QImage before = ikon.Image();
    const ClipState clip{30, 30, 40, 40};
    WhitenClip(ikon, clip);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            ASSERT_EQ(ikon.Point(x, y), x >= 30 && y >= 30 ? White : Distinct(x, y)) << x << "," << y;

    // A 2 x 3 clip from the clip box stamped at (31, 0): one column lands.
    DrawText(picCap, {"rg", "by", "#r"});
    StampClip(ikon, picCap, ClipState{0, 0, 1, 2}, 31, 0);
    EXPECT_EQ(ReadText(ikon, 31, 0, 1, 3), (std::vector<std::string>{"r", "b", "#"}));
    EXPECT_EQ(ikon.Point(30, 0), Distinct(30, 0));
    EXPECT_EQ(ikon.Point(31, 3), Distinct(31, 3));
}

TEST(ClipPixelsWithAlpha, ACutLeavesATransparentWhiteHoleAndAPasteIsAPlainCopyTransparencyIncluded)
{
    using Rows = std::vector<std::string>;
    Surface ikon = AlphaSurface({"rh-.#", "..#-h", "#####"});
    Surface picCap(32, 32, Surface::Scale::Pixels, AlphaBack, Surface::Channels::ColourAndAlpha);
    const ClipState clip{1, 0, 3, 1};
    CopyClip(ikon, picCap, clip);
    EXPECT_EQ(KeptText(picCap, 0, 0, 4, 3), (Rows{"h-.-", ".#--", "----"}));
    WhitenClip(ikon, clip);
    EXPECT_EQ(KeptText(ikon, 0, 0, 5, 3), (Rows{"rooo#", ".oooh", "#####"}));
    StampClip(ikon, picCap, clip, 2, 1);
    EXPECT_EQ(KeptText(ikon, 0, 0, 5, 3), (Rows{"rooo#", ".oh-.", "##.#-"}));
}
