// The design's operations on drawings of other sides: at 1, 16, 24, 48 and
// 64 pixels each moves, mirrors, clears, copies and stamps exactly the
// drawing it is given, and the grid shows it in cells of floor(320 / side).
#include "ClipRegion.h"
#include "GridView.h"
#include "Transforms.h"
#include "Transparency.h"
#include "Twips.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr int Sides[] = {1, 16, 24, 48, 64};

// A colour of its own for every pixel of a drawing up to 64 a side.
Colour Own(int x, int y) { return RGB(x * 4, y * 4, 100); }

Surface Drawing(int side)
{
    Surface s(side, side, Surface::Scale::Pixels, White, Surface::Channels::ColourAndAlpha);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            s.PSet(x, y, Own(x, y));
    return s;
}

// Pixel (x, y) of the drawing as expected: a colour of Own's, or the
// transparent white a shift or a cut leaves (none).
using Expected = std::function<std::optional<Colour>(int x, int y)>;

void ExpectPixels(const Surface& s, int side, const Expected& expected, const char* what)
{
    ASSERT_EQ(s.WidthPixels(), side) << what;
    ASSERT_EQ(s.HeightPixels(), side) << what;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const QRgb p = *s.Pixel(x, y);
            if (const std::optional<Colour> c = expected(x, y))
                ASSERT_EQ(p, ToQRgb(*c)) << what << " at " << x << "," << y << " of " << side;
            else
                ASSERT_EQ(p, ToQRgb(White) & RGB_MASK) << what << " at " << x << "," << y << " of " << side;
        }
}

} // namespace

TEST(Sides, TheTransformsWorkOnTheWholeDrawing)
{
    for (const int n : Sides) {
        const int last = n - 1;
        const auto inside = [n](int x, int y) { return x >= 0 && y >= 0 && x < n && y < n; };
        const auto moved = [&](int dx, int dy) -> Expected {
            return [=](int x, int y) { return inside(x - dx, y - dy) ? std::optional(Own(x - dx, y - dy)) : std::nullopt; };
        };
        const struct {
            const char* name;
            std::function<void(Surface&)> run;
            Expected expected;
        } cases[] = {
            {"Der", ShiftRight, moved(1, 0)},
            {"Izq", ShiftLeft, moved(-1, 0)},
            {"Sup", ShiftUp, moved(0, -1)},
            {"Inf", ShiftDown, moved(0, 1)},
            {"Abajo Derecha", [](Surface& s) { ShiftByButton(s, 7); }, moved(1, 1)},
            {"Horizontal", FlipHorizontal, [=](int x, int y) { return std::optional(Own(last - x, y)); }},
            {"Vertical", FlipVertical, [=](int x, int y) { return std::optional(Own(x, last - y)); }},
            {"Rotar", Transpose, [](int x, int y) { return std::optional(Own(y, x)); }},
            {"Limpiar", [](Surface& s) { ClearImage(s, RGB(9, 8, 7)); }, [](int, int) { return std::optional(RGB(9, 8, 7)); }},
        };
        for (const auto& c : cases) {
            Surface s = Drawing(n);
            c.run(s);
            ExpectPixels(s, n, c.expected, c.name);
        }
        // The mirrors undo themselves.
        for (void (*mirror)(Surface&) : {FlipHorizontal, FlipVertical, Transpose}) {
            Surface s = Drawing(n);
            mirror(s);
            mirror(s);
            EXPECT_EQ(s.Image(), Drawing(n).Image()) << n;
        }
    }
}

TEST(Sides, TheClipIsCopiedCutAndStampedInTheDrawingsOwnCells)
{
    for (const int n : Sides) {
        Surface grid(320, 320, Surface::Scale::Twips, SystemColour(5));
        Surface ikon = Drawing(n);
        const GridView view(grid, ikon);
        const int cell = view.CellTwips();
        // A frame from the middle of the last cell but one to the middle of
        // the last: a clip of 2 × 2 (1 × 1 at a side of 1, whose frame reaches past it).
        const int from = std::max(0, n - 2);
        const double middle = (from + 0.5) * cell;
        const ClipState clip = ClipOfFrame(middle, middle, cell, cell, cell);
        EXPECT_EQ(clip.ClipLeft, from) << n;
        EXPECT_EQ(clip.ClipRight, from + 1) << n;
        Surface picCap(std::max(n, 32), std::max(n, 32), Surface::Scale::Pixels, White, Surface::Channels::ColourAndAlpha);
        CopyClip(ikon, picCap, clip);
        EXPECT_EQ(picCap.Point(0, 0), Own(from, from)) << n;
        WhitenClip(ikon, clip);
        // Stamped at the top-left corner: what lies past the drawing is cut off.
        StampClip(ikon, picCap, clip, 0, 0);
        ExpectPixels(
            ikon, n,
            [&](int x, int y) -> std::optional<Colour> {
                if (x <= 1 && y <= 1)
                    return from + x < n && from + y < n ? std::optional(Own(from + x, from + y)) : std::nullopt;
                if (x >= from && y >= from)
                    return std::nullopt; // the cut's hole
                return Own(x, y);
            },
            "the clip cut and stamped at the corner");
    }
}

TEST(Sides, TheGridShowsEachPixelAsACellOfItsShareOfThe320Pixels)
{
    const QRgb back = ToQRgb(SystemColour(5));
    for (const int n : Sides) {
        Surface grid(320, 320, Surface::Scale::Twips, SystemColour(5));
        Surface ikon = Drawing(n);
        GridView view(grid, ikon);
        const int px = 320 / n;
        EXPECT_EQ(view.CellPixels(), px) << n;
        EXPECT_EQ(view.CellTwips(), px * TwipsPerPixel) << n;
        EXPECT_EQ(view.CellOf(n * px * TwipsPerPixel - 1), n - 1) << n;
        view.RefreshGrid(true);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                ASSERT_EQ(grid.Pixels().pixel(x * px, y * px), qRgb(0, 0, 0)) << "the line at " << x << "," << y;
                ASSERT_EQ(grid.Pixels().pixel(x * px + px / 2, y * px + px / 2), ToQRgb(Own(x, y))) << x << "," << y;
            }
        // Cells that do not fill the grid are closed by a line, and the rest is the grid's own.
        if (n * px < 320) {
            EXPECT_EQ(grid.Pixels().pixel(n * px, px / 2), qRgb(0, 0, 0)) << n;
            EXPECT_EQ(grid.Pixels().pixel(px / 2, n * px), qRgb(0, 0, 0)) << n;
            EXPECT_EQ(grid.Pixels().pixel(319, 319), back) << n;
        }
        // A cell painted by its corner in twips sets its own pixel.
        view.PaintCell(ToInt16((n - 1) * view.CellTwips()), 0, RGB(1, 2, 3), true);
        EXPECT_EQ(ikon.Point(n - 1, 0), RGB(1, 2, 3)) << n;
        EXPECT_EQ(grid.Pixels().pixel((n - 1) * px + px / 2, px / 2), ToQRgb(RGB(1, 2, 3))) << n;
    }
}

TEST(Sides, TheCheckerViewIsTheCheckerUnderWhateverIsNotOpaque)
{
    for (const int n : {16, 24, 32, 48}) {
        Surface grid(320, 320, Surface::Scale::Twips, SystemColour(5));
        Surface ikon(n, n, Surface::Scale::Pixels, White, Surface::Channels::ColourAndAlpha);
        QImage pixels(n, n, QImage::Format_ARGB32);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x)
                pixels.setPixel(x, y, qRgba(x * 4, y * 4, 100, (x + 2 * y) % 3 == 0 ? 255 : (x + y) % 2 ? 0 : 128));
        ikon.SetPixels(pixels);
        GridView view(grid, ikon);
        view.SetShowsTransparency(true);
        for (const bool lines : {false, true}) {
            view.RefreshGrid(lines);
            const int px = view.CellPixels();
            for (int gy = 0; gy < n * px; ++gy)
                for (int gx = 0; gx < n * px; ++gx) {
                    const QRgb p = pixels.pixel(gx / px, gy / px);
                    const QRgb want = lines && (gx % px == 0 || gy % px == 0) ? qRgb(0, 0, 0)
                        : qAlpha(p) == 255                                    ? p
                                                                              : Over(p, CheckerAt(gx, gy, GridView::CheckerSide));
                    ASSERT_EQ(grid.Pixels().pixel(gx, gy), want) << n << (lines ? " with lines at " : " at ") << gx << "," << gy;
                }
        }
    }
}
