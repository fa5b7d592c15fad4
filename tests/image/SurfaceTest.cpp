#include "Surface.h"
#include "PixelText.h"

#include <functional>
#include <gtest/gtest.h>

using Rows = std::vector<std::string>;

TEST(Surface, LineLeavesItsEndPixelUnpaintedInEveryDirection)
{
    struct Case {
        int x1, y1, x2, y2;
    };
    const Case cases[]
        = {{2, 5, 9, 5}, {9, 5, 2, 5}, {5, 2, 5, 9}, {5, 9, 5, 2}, {2, 2, 9, 9}, {9, 9, 2, 2}, {2, 9, 9, 2}, {1, 3, 10, 6}};
    for (const Case& c : cases) {
        Surface s = WhiteSurface(12, 12);
        s.Line(c.x1, c.y1, c.x2, c.y2, Black);
        EXPECT_EQ(s.Point(c.x1, c.y1), Black) << c.x1 << "," << c.y1;
        EXPECT_EQ(s.Point(c.x2, c.y2), White) << c.x2 << "," << c.y2;
        int painted = 0;
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 12; ++x)
                painted += s.Point(x, y) == Black;
        EXPECT_EQ(painted, std::max(std::abs(c.x2 - c.x1), std::abs(c.y2 - c.y1)));
    }
    Surface dot = WhiteSurface(4, 4);
    dot.Line(1, 1, 1, 1, Black);
    EXPECT_EQ(ReadText(dot, 0, 0, 4, 4), Rows(4, "...."));
}

TEST(Surface, BoxesIncludeBothCornersWhicheverWayTheyAreGiven)
{
    const Rows outline = {".....", ".###.", ".#.#.", ".#.#.", ".###.", "....."};
    const Rows filled = {".....", ".###.", ".###.", ".###.", ".###.", "....."};
    const Rows inside = {".....", ".###.", ".#r#.", ".#r#.", ".###.", "....."};
    struct Corners {
        int x1, y1, x2, y2;
    };
    for (const auto [x1, y1, x2, y2] : {Corners{1, 1, 3, 4}, Corners{3, 4, 1, 1}, Corners{3, 1, 1, 4}, Corners{1, 4, 3, 1}}) {
        Surface s = WhiteSurface(5, 6);
        s.Box(x1, y1, x2, y2, Black);
        EXPECT_EQ(ReadText(s, 0, 0, 5, 6), outline);
        s.FillStyle = Surface::FillSolid;
        s.FillColor = RGB(255, 0, 0);
        s.Box(x1, y1, x2, y2, Black);
        EXPECT_EQ(ReadText(s, 0, 0, 5, 6), inside);
        s.FilledBox(x1, y1, x2, y2, Black);
        EXPECT_EQ(ReadText(s, 0, 0, 5, 6), filled);
    }
}

TEST(Surface, CircleIsSymmetricAboutItsCentrePixelAndFilledOnlyWhenSolid)
{
    Surface s = WhiteSurface(9, 9);
    s.Circle(4, 4, 3, Black);
    EXPECT_EQ(ReadText(s, 1, 1, 7, 7), (Rows{"..###..", ".#...#.", "#.....#", "#.....#", "#.....#", ".#...#.", "..###.."}));
    s.Cls();
    s.Circle(4, 4, 4.0 / 3.0, Black);
    EXPECT_EQ(ReadText(s, 2, 2, 5, 5), (Rows{".....", ".###.", ".#.#.", ".###.", "....."}));
    s.Cls();
    s.FillStyle = Surface::FillSolid;
    s.FillColor = RGB(255, 0, 0);
    s.Circle(4, 4, 3, Black);
    EXPECT_EQ(ReadText(s, 1, 1, 7, 7), (Rows{"..###..", ".#rrr#.", "#rrrrr#", "#rrrrr#", "#rrrrr#", ".#rrr#.", "..###.."}));
}

TEST(Surface, OutsideTheSurfaceNothingIsReadOrWritten)
{
    Surface s = WhiteSurface(4, 4);
    for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {4, 0}, {0, 4}, {-1000000, 5}}) {
        EXPECT_EQ(s.Point(x, y), NoColour);
        s.PSet(x, y, Black);
    }
    EXPECT_EQ(ReadText(s, 0, 0, 4, 4), Rows(4, "...."));
    s.FilledBox(-1e9, -1e9, 1e9, 1e9, Black);
    EXPECT_EQ(ReadText(s, 0, 0, 4, 4), Rows(4, "####"));
}

TEST(Surface, PaintPictureCopiesOneToOneAndCutsOffAtBothPictures)
{
    Surface source = WhiteSurface(3, 3);
    DrawText(source, {"rgb", "#y#", "bgr"});
    struct Case {
        int dx, dy, sx, sy, w, h;
        Rows expected;
    };
    const Case cases[] = {
        {0, 0, 0, 0, 3, 3, {"rgb.", "#y#.", "bgr.", "...."}},
        {-2, -1, 0, 0, 3, 3, {"#...", "r...", "....", "...."}},
        {2, 2, 0, 0, 3, 3, {"....", "....", "..rg", "..#y"}},
        {1, 1, 1, 1, 1, 1, {"....", ".y..", "....", "...."}},
        // Parts of the source rectangle outside the picture leave the target alone.
        {0, 0, -1, -1, 3, 3, {"....", ".rg.", ".#y.", "...."}},
        {0, 0, 2, 2, 30, 30, {"r...", "....", "....", "...."}},
    };
    for (const Case& c : cases) {
        Surface target = WhiteSurface(4, 4);
        target.PaintPicture(source.Image(), c.dx, c.dy, c.sx, c.sy, c.w, c.h);
        EXPECT_EQ(ReadText(target, 0, 0, 4, 4), c.expected) << c.dx << "," << c.dy;
    }
}

TEST(Surface, FloodFillPaintsOnlyTheConnectedAreaOfTheTargetColour)
{
    const Rows picture = {"..#..", "..#..", "###..", "...#.", "...#."};
    struct Case {
        int x, y;
        Colour target;
        Rows expected;
    };
    const Case cases[] = {
        {0, 0, White, {"rr#..", "rr#..", "###..", "...#.", "...#."}},
        // Diagonal neighbours are not connected.
        {4, 0, White, {"..#rr", "..#rr", "###rr", "...#r", "...#r"}},
        {2, 1, Black, {"..r..", "..r..", "rrr..", "...#.", "...#."}},
        {0, 0, Black, picture},    // the start pixel is not of the target colour
        {0, 0, NoColour, picture}, // nothing under the release point
        {-1, 0, White, picture},   // the start lies outside
    };
    for (const Case& c : cases) {
        Surface s = WhiteSurface(5, 5);
        DrawText(s, picture);
        s.FillStyle = Surface::FillSolid;
        s.FillColor = RGB(255, 0, 0);
        s.FloodFill(c.x, c.y, c.target);
        EXPECT_EQ(ReadText(s, 0, 0, 5, 5), c.expected) << c.x << "," << c.y;
    }
    Surface own = WhiteSurface(5, 5);
    DrawText(own, picture);
    own.FillStyle = Surface::FillSolid;
    own.FillColor = White;
    own.FloodFill(0, 0, White);
    EXPECT_EQ(ReadText(own, 0, 0, 5, 5), picture);
}

TEST(Surface, FloodFillFollowsASpiralToItsEnd)
{
    // A one-pixel corridor winding inward over the whole 32 × 32 image.
    Surface s = WhiteSurface(32, 32);
    s.FilledBox(0, 0, 31, 31, Black);
    int left = 0, top = 0, right = 31, bottom = 31;
    int x = 0, y = 0, corridor = 0;
    auto carve = [&](int nx, int ny) {
        s.PSet(nx, ny, White);
        ++corridor;
    };
    carve(0, 0);
    while (left <= right && top <= bottom) {
        while (x < right)
            carve(++x, y);
        top += 2;
        if (top > bottom)
            break;
        while (y < bottom)
            carve(x, ++y);
        right -= 2;
        if (left > right)
            break;
        while (x > left)
            carve(--x, y);
        bottom -= 2;
        if (top > bottom)
            break;
        while (y > top)
            carve(x, --y);
        left += 2;
    }
    s.FillStyle = Surface::FillSolid;
    s.FillColor = RGB(255, 0, 0);
    s.FloodFill(0, 0, White);
    int red = 0, white = 0;
    for (int py = 0; py < 32; ++py)
        for (int px = 0; px < 32; ++px) {
            red += s.Point(px, py) == RGB(255, 0, 0);
            white += s.Point(px, py) == White;
        }
    EXPECT_GT(corridor, 400);
    EXPECT_EQ(white, 0);
    EXPECT_GE(red, corridor - 1); // carving may revisit a corner
}

TEST(Surface, PrintDrawsOnlyTheForeColourAndMovesToTheNextLine)
{
    Surface s = WhiteSurface(32, 32);
    s.Font = QFont(QStringLiteral("DejaVu Sans"), 12);
    s.ForeColor = RGB(255, 0, 0);
    EXPECT_GT(s.TextWidth(QStringLiteral("Ab")), 8);
    EXPECT_GT(s.TextHeight(QStringLiteral("Ab")), 10);
    s.CurrentX = 2.5;
    s.CurrentY = 3;
    s.Print(QStringLiteral("Ab"));
    int red = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const Colour c = s.Point(x, y);
            EXPECT_TRUE(c == White || c == RGB(255, 0, 0)) << x << "," << y;
            red += c == RGB(255, 0, 0);
            if (c != White) {
                EXPECT_GE(x, 2);
            }
        }
    EXPECT_GT(red, 10);
    EXPECT_EQ(s.CurrentX, 0);
    EXPECT_DOUBLE_EQ(s.CurrentY, 3 + s.TextHeight(QString()));
}

TEST(Surface, TwipsMapToPixelsSoCellBoxesAndGridLinesLandAsDrawn)
{
    Surface grid(320, 320, Surface::Scale::Twips, White);
    grid.FilledBox(150 + 10, 10, 150 + 130, 130, Black);
    EXPECT_EQ(grid.Point(150, 15), White); // the cell's first column
    EXPECT_EQ(grid.Point(165, 0), White);  // and first row
    EXPECT_EQ(grid.Point(165, 15), Black);
    EXPECT_EQ(grid.Point(135 + 150, 135), Black); // the tenth pixel
    grid.Cls();
    grid.FilledBox(0, 0, 140, 140, Black);
    for (int p = 0; p < 10; ++p) {
        EXPECT_EQ(grid.Point(p * 15, p * 15), Black);
        EXPECT_EQ(grid.Point(p * 15, 0), Black);
    }
    EXPECT_EQ(grid.Point(150, 0), White);
    grid.Cls();
    grid.Line(0, 0, 4799, 0, Black);
    EXPECT_EQ(grid.Pixels().pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(grid.Pixels().pixel(319, 0), qRgb(0, 0, 0));
}

// A coverage marks what each operation set, exactly the pixels it changes
// over a ground of another colour, and the same pixels over a ground of the
// paint itself, where nothing changes.
TEST(Surface, CoverageMarksEveryPixelAnOperationSetsChangedOrNot)
{
    const std::vector<std::pair<const char*, std::function<void(Surface&)>>> operations = {
        {"PSet", [](Surface& s) { s.PSet(3, 4, Black); }},
        {"Line", [](Surface& s) { s.Line(1, 2, 9, 6, Black); }},
        {"Box", [](Surface& s) { s.Box(2, 1, 8, 7, Black); }},
        {"FilledBox", [](Surface& s) { s.FilledBox(8, 9, 2, 3, Black); }},
        {"Circle",
         [](Surface& s) {
             s.FillStyle = Surface::FillSolid;
             s.FillColor = Black;
             s.Circle(5, 5, 3.5, Black);
         }},
        {"Print",
         [](Surface& s) {
             s.ForeColor = Black;
             s.CurrentX = 1;
             s.Print(QStringLiteral("Ab"));
         }},
        {"FloodFill",
         [](Surface& s) {
             s.FillStyle = Surface::FillSolid;
             s.FillColor = Black;
             s.FloodFill(1, 1, s.Point(1, 1));
         }},
    };
    for (const auto& [name, operation] : operations) {
        // Where it lays anything: over white.
        Surface over = WhiteSurface(12, 12);
        Surface::Coverage covered(over);
        operation(over);
        int count = 0;
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 12; ++x) {
                EXPECT_EQ(covered.Covers(x, y), over.Point(x, y) == Black) << name << " at " << x << "," << y;
                if (covered.Covers(x, y)) {
                    ++count;
                    EXPECT_TRUE(covered.Bounds().contains(x, y)) << name;
                }
            }
        EXPECT_GT(count, 0) << name;
        EXPECT_FALSE(covered.Covers(-1, 0) || covered.Covers(12, 0)) << name;

        // Over a ground of the paint the same pixels are marked; the fill,
        // which sets nothing there, marks nothing.
        Surface same(12, 12, Surface::Scale::Pixels, Black);
        const Surface::Coverage again(same);
        operation(same);
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 12; ++x)
                EXPECT_EQ(again.Covers(x, y), std::string(name) != "FloodFill" && covered.Covers(x, y))
                    << name << " over its own paint at " << x << "," << y;
    }
    // A coverage marks only while it lives.
    Surface s = WhiteSurface(4, 4);
    {
        const Surface::Coverage covered(s);
        s.PSet(1, 1, Black);
        EXPECT_EQ(covered.Bounds(), QRect(1, 1, 1, 1));
    }
    const Surface::Coverage later(s);
    s.PSet(2, 2, Black);
    EXPECT_FALSE(later.Covers(1, 1));
    EXPECT_TRUE(later.Covers(2, 2));
}
