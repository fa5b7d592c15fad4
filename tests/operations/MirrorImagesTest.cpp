// The mirror's geometry: each pixel's images across the centre lines of a
// drawing of any side, and the pixels a mirror adds to what a tool covered.
#include "MirrorImages.h"
#include "PixelText.h"

#include <gtest/gtest.h>
#include <set>

namespace {

using Points = std::set<std::pair<int, int>>;

constexpr MirrorAxes Upright{true, false}, Level{false, true}, Both{true, true};

// What the mirror lays for one pixel covered in a side × side drawing.
Points ImagesOf(int x, int y, int side, MirrorAxes axes)
{
    Surface s = WhiteSurface(side, side);
    const Surface::Coverage covered(s);
    s.PSet(x, y, Black);
    Points images;
    for (const QPoint& p : MirrorImagesToLay(covered, axes))
        EXPECT_TRUE(images.emplace(p.x(), p.y()).second) << "laid twice: " << p.x() << "," << p.y();
    return images;
}

} // namespace

TEST(MirrorImages, EachPixelHasItsImagesAcrossTheCentreLinesOnce)
{
    struct Case {
        int x, y, side;
        MirrorAxes axes;
        Points images;
    };
    const Case cases[] = {
        {3, 5, 16, Upright, {{12, 5}}},
        {3, 5, 16, Level, {{3, 10}}},
        {3, 5, 16, Both, {{12, 5}, {3, 10}, {12, 10}}},
        {7, 8, 16, Both, {{8, 8}, {7, 7}, {8, 7}}}, // either side of both axes
        // An odd side: the middle column and row are their own images.
        {7, 2, 15, Upright, {}},
        {7, 2, 15, Both, {{7, 12}}},
        {7, 7, 15, Both, {}},
        {0, 14, 15, Both, {{14, 14}, {0, 0}, {14, 0}}},
        {0, 0, 1, Both, {}},
        {31, 0, 32, Upright, {{0, 0}}},
        {63, 63, 64, Both, {{0, 63}, {63, 0}, {0, 0}}},
        {3, 5, 16, MirrorAxes{}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ImagesOf(c.x, c.y, c.side, c.axes), c.images) << c.x << "," << c.y << " at " << c.side;
        // The images of an image are the pixel and the others: a mirror is its own inverse.
        for (const auto& [x, y] : c.images) {
            Points others = c.images;
            others.erase({x, y});
            others.emplace(c.x, c.y);
            EXPECT_EQ(ImagesOf(x, y, c.side, c.axes), others) << "from the image " << x << "," << y;
        }
    }
}

TEST(MirrorImages, WhatIsLaidIsEveryImageOfACoveredPixelNotCoveredItselfOnce)
{
    // A stroke over 7 × 5 pixels: on the middle column and row, which are
    // their own images, and at corners whose images it covers itself; the
    // bottom-left corner is the image of three pixels.
    const std::vector<std::string> stroke = {"#..#..#", "##.#...", "...#...", ".......", "......#"};
    Surface s = WhiteSurface(7, 5);
    const Surface::Coverage covered(s);
    for (std::size_t y = 0; y < stroke.size(); ++y)
        for (std::size_t x = 0; x < stroke[y].size(); ++x)
            if (stroke[y][x] == '#')
                s.PSet(double(x), double(y), Black);
    struct Case {
        MirrorAxes axes;
        std::vector<std::string> laid; // '#' where the mirror lays
    };
    const Case cases[] = {
        {Upright, {".......", ".....##", ".......", ".......", "#......"}},
        {Level, {".......", ".......", ".......", "##.#...", "#..#..."}},
        {Both, {".......", ".....##", ".......", "##.#.##", "#..#..."}},
        {MirrorAxes{}, {".......", ".......", ".......", ".......", "......."}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> laid(5, std::string(7, '.'));
        const std::vector<QPoint> images = MirrorImagesToLay(covered, c.axes);
        for (const QPoint& p : images) {
            EXPECT_FALSE(covered.Covers(p.x(), p.y())) << "covered itself: " << p.x() << "," << p.y();
            EXPECT_EQ(laid[std::size_t(p.y())][std::size_t(p.x())], '.') << "laid twice: " << p.x() << "," << p.y();
            laid[std::size_t(p.y())][std::size_t(p.x())] = '#';
        }
        EXPECT_EQ(laid, c.laid) << c.axes.upright << c.axes.level;
    }
}
