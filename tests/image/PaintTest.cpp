// The paint type: the design's colour values through it and back unchanged,
// the one transparent paint, and the opacity as the dialog gives it.
#include "Paint.h"

#include <gtest/gtest.h>

TEST(Paint, TheDesignsColourValuesGoThroughUnchangedAndOpaque)
{
    for (const Colour value :
         {Colour(0), RGB(255, 255, 255), RGB(0x12, 0x34, 0x56), Colour(0x80000005), Colour(0x8000000F), Colour(0x80000018)}) {
        const Paint paint(value);
        EXPECT_EQ(paint.Value(), value) << std::hex << value;
        EXPECT_TRUE(paint.IsOpaque());
        EXPECT_EQ(paint.IsSystem(), IsSystemColour(value));
        EXPECT_EQ(Paint::Of(value, Paint::Opaque), paint);
    }
    // A system colour reference is opaque whatever is asked of it.
    EXPECT_TRUE(Paint::Of(Colour(0x80000005), 128).IsOpaque());
    EXPECT_EQ(Paint::Of(Colour(0x80000005), 0).Value(), Colour(0x80000005));
}

TEST(Paint, EveryColourOfNoOpacityIsTheOneTransparentPaint)
{
    for (const Colour value : {Colour(0), RGB(255, 0, 0), RGB(1, 2, 3)})
        EXPECT_EQ(Paint::Of(value, 0), Paint::Transparent());
    EXPECT_EQ(Paint::OfPixel(qRgba(9, 8, 7, 0)), Paint::Transparent());
    EXPECT_TRUE(Paint::Transparent().IsTransparent());
    EXPECT_NE(Paint::Transparent(), Paint(Black));
    // Out of range is pinned, not wrapped.
    EXPECT_EQ(Paint::Of(RGB(1, 2, 3), -5), Paint::Transparent());
    EXPECT_EQ(Paint::Of(RGB(1, 2, 3), 300), Paint(RGB(1, 2, 3)));
}

TEST(Paint, APixelAndItsPaintGoBackAndForthAtEveryOpacity)
{
    for (int a = 1; a <= 255; ++a) {
        const QRgb pixel = qRgba(200, 100, 50, a);
        const Paint paint = Paint::OfPixel(pixel);
        ASSERT_EQ(paint.Opacity(), a);
        ASSERT_EQ(paint.Value(), RGB(200, 100, 50));
        ASSERT_EQ(paint.Straight(), pixel);
    }
}

TEST(Paint, AnotherOpacityKeepsTheColourAndResolvesASystemOne)
{
    EXPECT_EQ(Paint(RGB(10, 20, 30)).WithOpacity(128), Paint::Of(RGB(10, 20, 30), 128));
    const Paint system = Paint(Colour(0x8000000F)).WithOpacity(128);
    EXPECT_FALSE(system.IsSystem());
    EXPECT_EQ(system.Opacity(), 128);
    EXPECT_EQ(system.Value(), ResolveColour(Colour(0x8000000F)));
    EXPECT_EQ(Paint::Of(RGB(10, 20, 30), 128).WithOpacity(0), Paint::Transparent());
}

TEST(Paint, EveryWholePercentComesBackFromItsOpacity)
{
    for (int p = 0; p <= 100; ++p)
        ASSERT_EQ(PercentOfOpacity(OpacityOfPercent(p)), p) << p;
    struct Case {
        int percent, opacity;
    };
    for (const Case c : {Case{0, 0}, Case{1, 3}, Case{50, 128}, Case{99, 252}, Case{100, 255}})
        EXPECT_EQ(OpacityOfPercent(c.percent), c.opacity) << c.percent;
    EXPECT_EQ(PercentOfOpacity(127), 50);
    EXPECT_EQ(PercentOfOpacity(1), 0);
}
