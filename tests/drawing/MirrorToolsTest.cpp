// Every drawing tool in mirror, at even and odd sides: with the mirror off
// a stroke lays what it lays; with it on, that and the mirror images of it,
// each pixel once in the paint itself, and the grid shows them. The rubber
// bands' images follow the bands; the capture and the paste are not mirrored.
#include "LoneToolKit.h"
#include "Transparency.h"

#include <gtest/gtest.h>
#include <set>

namespace {

constexpr QRgb Ground = qRgb(255, 255, 255);
constexpr QRgb Wall = qRgb(0, 0, 0);
const Paint HalfRed = Paint::Of(RGB(255, 0, 0), 128);
constexpr QRgb HalfRedKept = qRgba(255, 0, 0, 128);

constexpr MirrorAxes Off{}, Upright{true, false}, Level{false, true}, Both{true, true};

using Pixels = std::set<std::pair<int, int>>;

// The tools at one side over an image that keeps alpha: a white ground with
// a black wall closing a box at its top-left, which the fill fills.
struct SideTools : LoneToolKit {
    SideTools(int side, MirrorAxes axes)
        : LoneToolKit(Surface::Channels::ColourAndAlpha, side)
        , side(side)
    {
        QImage image(side, side, QImage::Format_ARGB32);
        image.fill(Ground);
        const int column = side / 3, row = side / 2;
        for (int y = 0; y <= row; ++y)
            image.setPixel(column, y, Wall);
        for (int x = 0; x <= column; ++x)
            image.setPixel(x, row, Wall);
        ikon.SetPixels(image);
        view.RefreshGrid(true);
        mirror.SetAxes(axes);
    }
    double Centre(int cell) const { return (cell + 0.5) * view.CellTwips(); }
    GridEvent At(int cx, int cy) const { return GridEvent{1, 0, Centre(cx), Centre(cy), HalfRed, true, QStringLiteral("Ab")}; }
    // Pressed in the box, moved along a row up to the middle column, released there.
    void Stroke(int tool)
    {
        const int x1 = side / 8, y1 = side / 4, x2 = (side - 1) / 2, y2 = 3 * side / 4;
        tools.Track(Centre(x1), Centre(y1));
        tools.MouseDown(tool, At(x1, y1));
        for (int cx = x1; cx <= x2; ++cx) {
            tools.Track(Centre(cx), Centre(y2));
            tools.MouseMove(tool, At(cx, y2));
        }
        tools.MouseUp(tool, At(x2, y2));
    }
    Pixels Painted() const
    {
        Pixels painted;
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                if (*ikon.Pixel(x, y) == HalfRedKept)
                    painted.emplace(x, y);
        return painted;
    }
    int side;
};

// The pixels and their images, worked out here on their own.
Pixels WithImages(const Pixels& pixels, int side, MirrorAxes axes)
{
    Pixels all;
    for (const auto& [x, y] : pixels) {
        const int across = side - 1 - x, down = side - 1 - y;
        all.emplace(x, y);
        if (axes.upright)
            all.emplace(across, y);
        if (axes.level)
            all.emplace(x, down);
        if (axes.upright && axes.level)
            all.emplace(across, down);
    }
    return all;
}

} // namespace

TEST(MirrorTools, EveryToolLaysItsPixelsAndTheirImagesOnceAtEverySide)
{
    int mirrored = 0; // cases where the images added pixels
    for (const int tool :
         {ToolDraw, ToolLine, ToolRectangle, ToolFilledRectangle, ToolCircle, ToolFilledCircle, ToolText, ToolFill})
        for (const int side : {1, 15, 16, 32, 64}) {
            SideTools plain(side, Off);
            plain.Stroke(tool);
            const Pixels own = plain.Painted();
            for (const MirrorAxes axes : {Upright, Level, Both}) {
                SCOPED_TRACE(testing::Message()
                             << "tool " << tool << ", side " << side << ", axes " << axes.upright << axes.level);
                SideTools t(side, axes);
                t.Stroke(tool);
                const Pixels expected = WithImages(own, side, axes);
                mirrored += expected.size() > own.size();
                EXPECT_EQ(t.Painted(), expected);
                // Everything else is as the stroke without a mirror left it,
                // and the grid shows each pixel as it is kept.
                for (int y = 0; y < side; ++y)
                    for (int x = 0; x < side; ++x) {
                        if (!expected.count({x, y})) {
                            ASSERT_EQ(*t.ikon.Pixel(x, y), *plain.ikon.Pixel(x, y)) << x << "," << y;
                        }
                        ASSERT_EQ(t.grid.Point(t.Centre(x), t.Centre(y)), FromQRgb(Over(*t.ikon.Pixel(x, y), Ground)))
                            << "the grid at " << x << "," << y;
                    }
            }
        }
    EXPECT_GT(mirrored, 8 * 4 * 3 / 2);
}

TEST(MirrorTools, TheRubberBandsImagesStandAcrossTheAxesWhileTheBandsShow)
{
    SideTools t(16, Both);
    const double twiceAxis = 16 * t.view.CellTwips();
    // The overlays of the band's kind shown beside it (they have no meta-object of their own).
    const auto images = [&t](auto* band) {
        std::vector<decltype(band)> shown;
        for (QWidget* child : t.container.findChildren<QWidget*>())
            if (auto* shape = dynamic_cast<decltype(band)>(child); shape && shape != band && !shape->isHidden())
                shown.push_back(shape);
        return shown;
    };

    t.tools.MouseDown(ToolLine, t.At(2, 3));
    t.tools.MouseMove(ToolLine, GridEvent{1, 0, 1000.5, 2000.25, HalfRed, true, {}});
    std::multiset<std::vector<double>> ends;
    for (const LineShape* line : images(&t.shLine))
        ends.insert({line->X1(), line->Y1(), line->X2(), line->Y2()});
    const double x1 = t.shLine.X1(), y1 = t.shLine.Y1();
    EXPECT_EQ(ends,
              (std::multiset<std::vector<double>>{{twiceAxis - x1, y1, twiceAxis - 1000.5, 2000.25},
                                                  {x1, twiceAxis - y1, 1000.5, twiceAxis - 2000.25},
                                                  {twiceAxis - x1, twiceAxis - y1, twiceAxis - 1000.5, twiceAxis - 2000.25}}));
    t.tools.MouseUp(ToolLine, t.At(3, 6));
    EXPECT_TRUE(images(&t.shLine).empty());

    // Across the upright axis alone, one image: the box's far edge its near one.
    t.mirror.SetAxes(Upright);
    t.tools.MouseDown(ToolRectangle, t.At(2, 3));
    t.tools.MouseMove(ToolRectangle, GridEvent{1, 0, 1000.5, 2000.25, HalfRed, true, {}});
    const std::vector<Shape*> boxes = images(&t.shRect);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0]->Left(), twiceAxis - t.shRect.Left() - t.shRect.Width());
    EXPECT_EQ(boxes[0]->Top(), t.shRect.Top());
    EXPECT_EQ(boxes[0]->Width(), t.shRect.Width());
    EXPECT_EQ(boxes[0]->Height(), t.shRect.Height());
    // Turned off mid-band, the image goes with it.
    t.mirror.SetAxes(Off);
    EXPECT_TRUE(images(&t.shRect).empty());
    t.tools.MouseUp(ToolRectangle, t.At(3, 6));

    // The capture frame has none.
    t.mirror.SetAxes(Both);
    t.tools.MouseDown(ToolCapture, t.At(2, 3));
    t.tools.MouseMove(ToolCapture, t.At(6, 7));
    EXPECT_EQ(images(&t.shCapture).size(), 0u);
}

TEST(MirrorTools, TheCaptureAndThePasteAreNotMirrored)
{
    for (const int tool : {ToolCapture, ToolPaste}) {
        QImage after[2];
        for (const MirrorAxes axes : {Off, Both}) {
            SideTools t(16, axes);
            Surface blue(3, 2, Surface::Scale::Pixels, White);
            blue.FilledBox(0, 0, 2, 1, RGB(0, 0, 255));
            t.clip.Copy(blue, ClipState{0, 0, 2, 1});
            t.Stroke(tool);
            after[axes.Any()] = t.ikon.Image();
        }
        EXPECT_EQ(after[1], after[0]) << tool;
    }
}
