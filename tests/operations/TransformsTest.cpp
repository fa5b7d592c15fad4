#include "Transforms.h"
#include "AlphaText.h"
#include "PixelText.h"

#include <gtest/gtest.h>

namespace {

struct Transforms : ::testing::Test {
    Surface ikon = WhiteSurface(32, 32);
    Surface& Image() { return ikon; }
    void SetUp() override { DrawDistinct(ikon); }
};

} // namespace

TEST_F(Transforms, EachShiftMovesOnePixelAndWhitensWhatItLeaves)
{
    struct Case {
        int index;
        int dx, dy; // where the old pixel (x, y) now stands: (x + dx, y + dy)
    };
    const Case cases[] = {{0, 1, 0}, {1, -1, 0}, {2, 0, -1}, {3, 0, 1}, {4, -1, -1}, {5, 1, -1}, {6, -1, 1}, {7, 1, 1}};
    for (const Case& c : cases) {
        DrawDistinct(Image());
        ShiftByButton(ikon, c.index);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                const int fromX = x - c.dx, fromY = y - c.dy;
                const bool vacated = fromX < 0 || fromX > 31 || fromY < 0 || fromY > 31;
                ASSERT_EQ(Image().Point(x, y), vacated ? White : Distinct(fromX, fromY))
                    << "button " << c.index << " at " << x << "," << y;
            }
    }
}

TEST_F(Transforms, ThirtyTwoShiftsLeaveOnlyWhite)
{
    for (int index = 0; index < 4; ++index) {
        DrawDistinct(Image());
        for (int i = 0; i < 31; ++i)
            ShiftByButton(ikon, index);
        EXPECT_NE(Image().Image(), WhiteSurface(32, 32).Image()) << index; // nothing carried round the edge yet
        ShiftByButton(ikon, index);
        EXPECT_EQ(Image().Image(), WhiteSurface(32, 32).Image()) << index;
    }
}

TEST_F(Transforms, FlipsAndTheTransposeMoveEveryPixelAndUndoThemselves)
{
    struct Case {
        void (*transform)(Surface&);
        int (*toX)(int, int);
        int (*toY)(int, int);
    };
    const Case cases[] = {
        {FlipHorizontal, [](int x, int) { return 31 - x; }, [](int, int y) { return y; }},
        {FlipVertical, [](int x, int) { return x; }, [](int, int y) { return 31 - y; }},
        {Transpose, [](int, int y) { return y; }, [](int x, int) { return x; }},
    };
    for (const Case& c : cases) {
        DrawDistinct(Image());
        const QImage before = Image().Image();
        c.transform(ikon);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                ASSERT_EQ(Image().Point(c.toX(x, y), c.toY(x, y)), Distinct(x, y)) << x << "," << y;
        c.transform(ikon);
        EXPECT_EQ(Image().Image(), before);
    }
}

TEST_F(Transforms, RotarIsATransposeNotAQuarterTurn)
{
    Image().FilledBox(0, 0, 31, 31, White);
    Image().PSet(5, 0, RGB(255, 0, 0));
    Image().PSet(31, 0, RGB(0, 0, 255));
    Transpose(ikon);
    EXPECT_EQ(Image().Point(0, 5), RGB(255, 0, 0));
    EXPECT_EQ(Image().Point(0, 31), RGB(0, 0, 255));
    // An image symmetric about the main diagonal stays as it is.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            Image().PSet(x, y, RGB(x + y, x * y % 256, std::abs(x - y)));
    const QImage symmetric = Image().Image();
    Transpose(ikon);
    EXPECT_EQ(Image().Image(), symmetric);
}

TEST(TransformsWithAlpha, EveryMoveCarriesColourAndOpacityAndTheEdgeTurnsATransparentWhite)
{
    using Rows = std::vector<std::string>;
    const Rows start = {"rh-.#", "..#-h"};
    struct Case {
        const char* name;
        void (*transform)(Surface&);
        int x, y, w, h; // where to read the result
        Rows kept;
    };
    const Case cases[] = {
        {"right", ShiftRight, 0, 0, 6, 2, {"orh-.#", "o..#-h"}},
        {"down", ShiftDown, 0, 0, 5, 3, {"ooooo", "rh-.#", "..#-h"}},
        {"left, from the right edge", ShiftLeft, 30, 0, 2, 2, {"-o", "-o"}},
        {"horizontal", FlipHorizontal, 27, 0, 5, 2, {"#.-hr", "h-#.."}},
        {"vertical", FlipVertical, 0, 30, 5, 2, {"..#-h", "rh-.#"}},
        {"transpose", Transpose, 0, 0, 2, 5, {"r.", "h.", "-#", ".-", "#h"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Surface ikon = AlphaSurface(start);
        c.transform(ikon);
        EXPECT_EQ(KeptText(ikon, c.x, c.y, c.w, c.h), c.kept);
    }
    // A flip and the transpose undo themselves, alpha and all.
    for (void (*involution)(Surface&) : {FlipHorizontal, FlipVertical, Transpose}) {
        Surface ikon = AlphaSurface(start);
        const QImage before = ikon.Image();
        involution(ikon);
        involution(ikon);
        EXPECT_EQ(ikon.Image(), before);
    }
    Surface cleared = AlphaSurface(start);
    ClearImage(cleared, Paint::Transparent());
    EXPECT_EQ(cleared.Image(), AlphaSurface().Image());
}
