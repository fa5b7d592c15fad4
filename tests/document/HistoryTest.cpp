/*
 * Exercises History directly on a Surface, with no recorder between them. A test paints, calls
 * Record to turn the difference since the last step into one step, then compares whole images or
 * single pixels after Undo and Redo. Both of those first record a change still pending, which
 * several tests rely on. Later tests cover opacity, scattered pixels and changes of size.
 */
#include "History.h"
#include "AlphaText.h"
#include "PixelText.h"

#include <gtest/gtest.h>

namespace {

// The history is built on the blank white image, so that is the state before step 1. Change paints
// one pixel of the top row and leaves the recording to the test.
struct HistoryFixture : ::testing::Test {
    Surface ikon{32, 32, Surface::Scale::Pixels, White};
    History history{ikon};

    QImage Change(Colour c, int x = 0)
    {
        ikon.PSet(x, 0, c);
        return ikon.Image();
    }
};

} // namespace

TEST_F(HistoryFixture, EachStepGoesBackAndForthExactly)
{
    const QImage blank = ikon.Image();
    ikon.FilledBox(2, 2, 9, 9, RGB(255, 0, 0));
    ikon.PSet(3, 3, RGB(1, 2, 3)); // two operations, one step
    const QImage first = ikon.Image();
    ASSERT_TRUE(history.Record());
    const QImage second = Change(RGB(0, 0, 255), 31);
    ASSERT_TRUE(history.Record());
    EXPECT_EQ(history.Steps(), 2);

    EXPECT_TRUE(history.Undo());
    EXPECT_EQ(ikon.Image(), first);
    EXPECT_TRUE(history.Undo());
    EXPECT_EQ(ikon.Image(), blank);
    EXPECT_FALSE(history.Undo()); // nothing left: nothing happens
    EXPECT_EQ(ikon.Image(), blank);

    EXPECT_TRUE(history.Redo());
    EXPECT_EQ(ikon.Image(), first);
    EXPECT_TRUE(history.Redo());
    EXPECT_EQ(ikon.Image(), second);
    EXPECT_FALSE(history.Redo());
    EXPECT_EQ(ikon.Image(), second);
}

TEST_F(HistoryFixture, AChangeThatLeavesEveryPixelAddsNoStep)
{
    // White on white: Record goes by the pixels, not by whether a drawing call was made.
    ikon.PSet(0, 0, White);
    ikon.PictureFromImage();
    EXPECT_FALSE(history.Record());
    // Changed and changed back before the step is recorded: no step either.
    Change(Black);
    Change(White);
    EXPECT_FALSE(history.Record());
    EXPECT_EQ(history.Steps(), 0);
}

TEST_F(HistoryFixture, ANewChangeAfterUndoingDropsWhatCouldBeRedone)
{
    Change(Black);
    history.Record();
    Change(RGB(255, 0, 0));
    history.Record();
    history.Undo();
    ASSERT_TRUE(history.CanRedo());
    // The undo left the black pixel in place, so this image holds black at column 0 and blue at
    // column 1. Recording it replaces the undone red step.
    const QImage blue = Change(RGB(0, 0, 255), 1);
    history.Record();
    EXPECT_FALSE(history.CanRedo());
    EXPECT_FALSE(history.Redo());
    EXPECT_EQ(ikon.Image(), blue);
}

TEST_F(HistoryFixture, AChangeNotYetRecordedIsTheFirstToBeTakenBack)
{
    const QImage before = Change(Black);
    history.Record();
    // Left unrecorded on purpose. Redo below records red as step 2, finds nothing after it and
    // returns false; Undo then goes back to the black of step 1.
    Change(RGB(255, 0, 0));
    EXPECT_FALSE(history.Redo()); // the change makes a step and drops nothing
    EXPECT_TRUE(history.Undo());
    EXPECT_EQ(ikon.Image(), before);
    EXPECT_TRUE(history.Redo());
    EXPECT_EQ(ikon.Point(0, 0), RGB(255, 0, 0));
}

TEST_F(HistoryFixture, TheOldestStepsGoFirstPastTheLimit)
{
    // states[i] is the image after step i, with the blank one at 0, so an index names a step
    // directly.
    std::vector<QImage> states{ikon.Image()};
    for (int i = 1; i <= History::Limit + 5; ++i) {
        // Each i gets its own pixel while the count stays under 1024: i = 33 lands on (1, 1). Blue
        // is 7 throughout, so no colour equals the white ground and every Record finds a change.
        const int x = i % 32, y = i / 32;
        ikon.PSet(x, y, RGB(i & 0xFF, (i >> 8) & 0xFF, 7));
        ASSERT_TRUE(history.Record());
        states.push_back(ikon.Image());
    }
    EXPECT_EQ(history.Steps(), History::Limit);
    int undone = 0;
    // Counted by undoing until Undo refuses, which checks the limit apart from what Steps reports.
    // Of Limit + 5 steps the first five are gone, so Limit undos end at states[5].
    while (history.Undo())
        ++undone;
    EXPECT_EQ(undone, History::Limit);
    // Back to the image of step 5, the oldest one kept; never to the blank one.
    EXPECT_EQ(ikon.Image(), states[5]);
}

TEST(HistoryWithAlpha, UndoAndRedoGiveBackOpacityAsWellAsColour)
{
    Surface ikon = AlphaSurface({"rh-"});
    History history(ikon);
    const QImage before = ikon.Image();
    ikon.FilledBox(0, 0, 2, 0, Black);
    ASSERT_TRUE(history.Record());
    // The same colour at another opacity is another image: a step of its own.
    ikon.PSet(1, 0, Paint::Transparent());
    // Black is back before Record is called, so the transparent paint in between leaves no trace
    // and no step.
    ikon.PSet(1, 0, Black);
    EXPECT_FALSE(history.Record());
    // Leaves the pixel black but at alpha 0, as the last two checks show. Only its opacity differs
    // from the recorded image, and that alone has to make a step.
    ikon.Vacate(1, 0, 1, 0, Black);
    ASSERT_TRUE(history.Record());
    ASSERT_TRUE(history.Undo());
    ASSERT_TRUE(history.Undo());
    EXPECT_EQ(ikon.Image(), before);
    ASSERT_TRUE(history.Redo());
    ASSERT_TRUE(history.Redo());
    EXPECT_EQ(qAlpha(ikon.Pixels().pixel(1, 0)), 0);
    EXPECT_EQ(ikon.Point(1, 0), Black);
}

TEST(HistoryWithAlpha, OneLevelOfOpacityIsAStepOfItsOwn)
{
    Surface ikon = AlphaSurface();
    // Painted before the history is built, so 127 belongs to the starting image and is not a step.
    // The next level, 128, is the smallest change of opacity there can be.
    ikon.PSet(4, 4, Paint::Of(RGB(255, 0, 0), 127));
    History history(ikon);
    ikon.PSet(4, 4, Paint::Of(RGB(255, 0, 0), 128));
    ASSERT_TRUE(history.Record());
    ASSERT_TRUE(history.Undo());
    EXPECT_EQ(ikon.Pixels().pixel(4, 4), qRgba(255, 0, 0, 127));
    ASSERT_TRUE(history.Redo());
    EXPECT_EQ(ikon.Pixels().pixel(4, 4), qRgba(255, 0, 0, 128));
}

TEST_F(HistoryFixture, AStepOfPixelsFarApartGivesBackEachAndLeavesThoseBetween)
{
    ikon.PSet(5, 5, RGB(9, 9, 9));
    ASSERT_TRUE(history.Record());
    const QImage before = ikon.Image();
    // Opposite corners, so the rectangle around both changes is the whole image and takes in (5,
    // 5). That pixel, recorded a step earlier, must keep its colour through undo and redo.
    ikon.PSet(0, 31, RGB(255, 0, 0));
    ikon.PSet(31, 0, RGB(0, 0, 255));
    const QImage after = ikon.Image();
    ASSERT_TRUE(history.Record());
    EXPECT_EQ(history.Steps(), 2);

    EXPECT_TRUE(history.Undo());
    EXPECT_EQ(ikon.Image(), before);
    EXPECT_TRUE(history.Redo());
    EXPECT_EQ(ikon.Image(), after);
    // Changed after the redo, in the step's rectangle: the next undo takes
    // back only that.
    ikon.PSet(5, 5, White);
    // The white pixel was never recorded: this undo first makes it a third step, then takes it
    // back. The corners go with the next undo.
    EXPECT_TRUE(history.Undo());
    EXPECT_EQ(ikon.Image(), after);
    EXPECT_TRUE(history.Undo());
    EXPECT_EQ(ikon.Image(), before);
}

// A drawing of another side: one step, taken back with its pixels, its size and its origin.
TEST(HistoryOfSides, AChangeOfSideIsOneStepTakenBackWithThePixelsAndTheOrigin)
{
    Surface ikon(32, 32, Surface::Scale::Pixels, White, Surface::Channels::ColourAndAlpha);
    // A colour for each position, so a shifted or swapped pixel shows. The highest value is 31 * 4
    // = 124, so none is white.
    const auto own = [](int x, int y) { return RGB(x * 4, y * 4, 100); };
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            ikon.PSet(x, y, own(x, y));
    History history(ikon);
    const QImage at32 = ikon.Image();
    for (const int n : {1, 16, 24, 48, 64}) {
        const Provenance resized{nullptr, std::nullopt, QSize(n, n)};
        // Set before Record, so that the origin goes into the same step as the new size and is
        // undone and redone with it.
        history.SetOrigin(resized);
        ikon.Resize(n, n);
        ASSERT_TRUE(history.Record()) << n;
        // Kept from the top-left; what grows is transparent.
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x)
                ASSERT_EQ(*ikon.Pixel(x, y), x < 32 && y < 32 ? ToQRgb(own(x, y)) : ToQRgb(White) & RGB_MASK)
                    << x << "," << y << " of " << n;
        EXPECT_EQ(history.Origin(), resized);
        ASSERT_TRUE(history.Undo());
        EXPECT_EQ(ikon.Image(), at32) << n;
        EXPECT_EQ(history.Origin(), Provenance());
        ASSERT_TRUE(history.Redo());
        EXPECT_EQ(ikon.WidthPixels(), n);
        EXPECT_EQ(history.Origin(), resized);
        // Back to 32 by 32, so every size is tried from the same image. The step just undone could
        // still be redone; the next Record takes its place.
        ASSERT_TRUE(history.Undo());
        history.SetOrigin({});
    }
    // An origin alone makes no step: the pixels are what they were.
    history.SetOrigin(Provenance{nullptr, std::nullopt, QSize(7, 7)});
    EXPECT_FALSE(history.Record());
}
