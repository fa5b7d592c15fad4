// Paints of any opacity through every tool that lays one: a pixel becomes
// the paint, colour and opacity both, whatever it was; the grid shows what
// the pixel shows.
#include "LoneToolKit.h"
#include "Transforms.h"
#include "Transparency.h"
#include "Twips.h"

#include <gtest/gtest.h>

namespace {

constexpr Colour Red = RGB(255, 0, 0);
constexpr Colour Blue = RGB(0, 0, 255);

// The tools over an image that keeps alpha, on a white back colour.
struct AlphaTools : LoneToolKit {
    explicit AlphaTools(QRgb ground)
        : LoneToolKit(Surface::Channels::ColourAndAlpha)
    {
        QImage image(32, 32, QImage::Format_ARGB32);
        image.fill(ground);
        ikon.SetPixels(image);
        view.RefreshGrid(true);
    }
    static double Centre(int cell) { return cell * CellSize + 75.0; }
    void Drag(int tool, Paint paint, int cx1, int cy1, int cx2, int cy2)
    {
        const auto at
            = [&](int cx, int cy) { return GridEvent{1, 0, Centre(cx), Centre(cy), paint, true, QStringLiteral("Ab")}; };
        tools.Track(Centre(cx1), Centre(cy1));
        tools.MouseDown(tool, at(cx1, cy1));
        for (int cx = cx1 + 1; cx <= cx2; ++cx) {
            tools.Track(Centre(cx), Centre(cy2));
            tools.MouseMove(tool, at(cx, cy2));
        }
        tools.MouseUp(tool, at(cx2, cy2));
    }
};

constexpr QRgb TransparentGround = 0x00FFFFFF; // what the transparent paint leaves on a white back
constexpr QRgb HalfGreen = qRgba(0, 255, 0, 128);
constexpr QRgb OpaqueBlack = qRgb(0, 0, 0);

} // namespace

TEST(Paints, EveryToolLaysThePaintItselfOverAnyPixel)
{
    struct Laid {
        Paint paint;
        QRgb kept;
    };
    const Laid paints[] = {
        {Paint::Transparent(), TransparentGround},
        {Paint::Of(Red, 128), qRgba(255, 0, 0, 128)},
        {Red, qRgb(255, 0, 0)},
    };
    for (const int tool :
         {ToolDraw, ToolLine, ToolRectangle, ToolFilledRectangle, ToolCircle, ToolFilledCircle, ToolText, ToolFill}) {
        // Where the tool lays anything: the same stroke in opaque blue.
        AlphaTools shape(qRgb(255, 255, 255));
        shape.Drag(tool, Blue, 3, 4, 9, 8);
        for (const QRgb ground : {TransparentGround, HalfGreen, OpaqueBlack}) {
            for (const Laid& laid : paints) {
                SCOPED_TRACE(testing::Message()
                             << "tool " << tool << ", ground " << std::hex << ground << ", paint " << laid.kept);
                AlphaTools t(ground);
                t.Drag(tool, laid.paint, 3, 4, 9, 8);
                int covered = 0;
                for (int y = 0; y < 32; ++y)
                    for (int x = 0; x < 32; ++x) {
                        const bool laidHere = shape.ikon.Pixel(x, y) == qRgb(0, 0, 255);
                        covered += laidHere;
                        const QRgb kept = *t.ikon.Pixel(x, y);
                        ASSERT_EQ(kept, laidHere ? laid.kept : ground) << x << "," << y;
                        ASSERT_EQ(t.grid.Point(AlphaTools::Centre(x), AlphaTools::Centre(y)),
                                  FromQRgb(Over(kept, qRgb(255, 255, 255))))
                            << "the grid at " << x << "," << y;
                    }
                EXPECT_GT(covered, 0);
            }
        }
    }
}

TEST(Paints, TheFillTakesTheAreaOfTheSameColourAndOpacity)
{
    // Red at 128 in the middle band, at 127 and opaque beside it, at 128
    // again past the opaque band.
    QImage image(32, 32, QImage::Format_ARGB32);
    for (int x = 0; x < 32; ++x) {
        const int alpha = x < 8 ? 127 : x < 16 ? 128 : x < 24 ? 255 : 128;
        for (int y = 0; y < 32; ++y)
            image.setPixel(x, y, qRgba(255, 0, 0, alpha));
    }
    AlphaTools t(0);
    t.ikon.SetPixels(image);
    t.Drag(ToolFill, Paint::Of(Blue, 64), 10, 10, 10, 10);
    for (int x = 0; x < 32; ++x)
        EXPECT_EQ(*t.ikon.Pixel(x, 5), x >= 8 && x < 16 ? qRgba(0, 0, 255, 64) : image.pixel(x, 5)) << x;
}

TEST(Paints, ClearingLaysThePaintEverywhere)
{
    for (const Paint paint : {Paint::Transparent(), Paint::Of(Red, 1), Paint::Of(Red, 254), Paint(Red)}) {
        AlphaTools t(HalfGreen);
        ClearImage(t.ikon, paint);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                ASSERT_EQ(*t.ikon.Pixel(x, y), paint.IsTransparent() ? TransparentGround : paint.Straight());
    }
}
