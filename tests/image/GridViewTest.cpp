#include "GridView.h"
#include "PixelText.h"
#include "Twips.h"

#include <gtest/gtest.h>

namespace {

// The grid and the image as the window has them, without the window.
struct GridFixture : ::testing::Test {
    Surface grid{320, 320, Surface::Scale::Twips, SystemColour(5)};
    Surface ikon{32, 32, Surface::Scale::Pixels, SystemColour(9)};
    GridView view{grid, ikon};
    bool linesOn = false; // what the window's toggle button holds

    void Toggle() { linesOn = view.ToggleLines(linesOn); }
    void PaintCell(int X, int Y, Colour c) { view.PaintCell(ToInt16(X), ToInt16(Y), c, linesOn); }

    QRgb GridPixel(int x, int y) const { return grid.Pixels().pixel(x, y); }
    // The colour of a cell's inside, away from any line.
    QRgb CellColour(int cx, int cy) const { return GridPixel(cx * 10 + 5, cy * 10 + 5); }
    bool IsLinePixel(int x, int y) const { return x % 10 == 0 || y % 10 == 0; }
};

constexpr QRgb BlackRgb = 0xFF000000;

} // namespace

TEST_F(GridFixture, StartUpToggleDrawsTheLinesOverUnpaintedCells)
{
    Toggle();
    EXPECT_TRUE(linesOn);
    const QRgb back = ToQRgb(SystemColour(5));
    for (int y = 0; y < 320; ++y)
        for (int x = 0; x < 320; ++x)
            ASSERT_EQ(GridPixel(x, y), IsLinePixel(x, y) ? BlackRgb : back) << x << "," << y;
}

TEST_F(GridFixture, LinesOffGivesFullBoxesAndLinesOnDrawOverThem)
{
    ikon.PSet(3, 4, RGB(255, 0, 0));
    Toggle(); // on
    Toggle(); // off: cleared and refreshed with full boxes
    EXPECT_FALSE(linesOn);
    for (int y = 40; y < 50; ++y)
        for (int x = 30; x < 40; ++x)
            ASSERT_EQ(GridPixel(x, y), qRgb(255, 0, 0)) << x << "," << y;
    EXPECT_EQ(CellColour(0, 0), ToQRgb(SystemColour(9)));
    EXPECT_EQ(GridPixel(0, 0), ToQRgb(SystemColour(9)));

    Toggle(); // on again: lines over the boxes, cells not repainted
    EXPECT_EQ(GridPixel(30, 45), BlackRgb);
    EXPECT_EQ(GridPixel(35, 40), BlackRgb);
    EXPECT_EQ(GridPixel(39, 49), qRgb(255, 0, 0));
    EXPECT_EQ(GridPixel(31, 41), qRgb(255, 0, 0));
}

TEST_F(GridFixture, PaintCellSetsThePixelAndKeepsTheLines)
{
    Toggle();
    PaintCell(5 * 150, 7 * 150, RGB(0, 0, 255));
    EXPECT_EQ(ikon.Point(5, 7), RGB(0, 0, 255));
    for (int y = 70; y < 80; ++y)
        for (int x = 50; x < 60; ++x)
            ASSERT_EQ(GridPixel(x, y), IsLinePixel(x, y) ? BlackRgb : qRgb(0, 0, 255)) << x << "," << y;
    // A system colour reference reaches both as the colour it resolves to.
    PaintCell(0, 0, SystemColour(8));
    EXPECT_EQ(ikon.Point(0, 0), ResolveColour(SystemColour(8)));
    EXPECT_EQ(CellColour(0, 0), ToQRgb(SystemColour(8)));
}

TEST_F(GridFixture, CellsOffTheGridChangeNeitherTheGridNorTheImage)
{
    Toggle();
    const QImage gridBefore = grid.Image(), ikonBefore = ikon.Image();
    for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {32, 5}, {5, 32}, {-218, -218}, {217, 217}, {218, 0}, {0, -219}})
        PaintCell(x * 150, y * 150, Black);
    EXPECT_EQ(grid.Image(), gridBefore);
    EXPECT_EQ(ikon.Image(), ikonBefore);
}

TEST_F(GridFixture, RefreshGridShowsEveryPixelAndChangesNone)
{
    for (int i = 0; i < 32; ++i)
        ikon.PSet(i, 31 - i, RGB(i * 8, 255 - i * 8, 7));
    const QImage before = ikon.Image();
    Toggle();
    view.RefreshGrid(linesOn);
    EXPECT_EQ(ikon.Image(), before);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            ASSERT_EQ(CellColour(x, y), ToQRgb(ikon.Point(x, y))) << x << "," << y;
}

TEST_F(GridFixture, RefreshGridDrawsWhatPaintingEveryCellInTurnDraws)
{
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            ikon.PSet(x, y, RGB(x * 8, y * 8, (x * y) & 0xFF));
    for (int lines : {1, 0}) {
        if (lines)
            Toggle();
        else
            Toggle(), Toggle(), Toggle(); // off, on, off: over stale boxes
        Surface reference(320, 320, Surface::Scale::Twips, White);
        reference.PaintPicture(grid.Image(), 0, 0, 0, 0, 4800, 4800);
        Surface referenceIkon(32, 32, Surface::Scale::Pixels, White);
        GridView byCells(reference, referenceIkon);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                byCells.PaintCell(ToInt16(x * 150), ToInt16(y * 150), ikon.Point(x, y), linesOn);
        view.RefreshGrid(linesOn);
        EXPECT_EQ(grid.Image(), reference.Image()) << "lines " << lines;
    }
}
