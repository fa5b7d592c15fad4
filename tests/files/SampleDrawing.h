#pragma once

// The drawing the export is measured and guarded on, by its tests and its
// benchmarks alike: a disc of the standard colours in a pattern of products,
// on a magenta ground that the export takes out.
#include "Surface.h"

#include <QImage>
#include <algorithm>

inline constexpr QRgb SampleGround = qRgb(255, 0, 255);

inline void DrawSample(Surface& ikon)
{
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            ikon.PSet(x, y, (x - 16) * (x - 16) + (y - 16) * (y - 16) < 144 ? QBColor((x * y) % 15) : FromQRgb(SampleGround));
}

inline QImage SampleDrawing()
{
    Surface ikon(32, 32, Surface::Scale::Pixels, White);
    DrawSample(ikon);
    return ikon.Image();
}

// An icon of the kind desktop themes ship, for the export's heaviest case: a
// shaded ball in hundreds of colours, its rim anti-aliased and a faint
// shadow beside it, so that alpha takes every degree. Straight ARGB32, made
// in integers alone so that every machine draws the same pixels.
inline QImage ManyColourIcon()
{
    QImage icon(32, 32, QImage::Format_ARGB32);
    // In eighths of a pixel: the ball's centre and radius, the shadow's, and a highlight.
    constexpr int ballX = 120, ballY = 116, ball = 104, shadowX = 140, shadowY = 146, shadow = 100, lightX = 92, lightY = 84;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            // Coverage by 4 × 4 samples in the pixel: 0 to 16.
            int inBall = 0, inShadow = 0;
            for (int sy = 1; sy < 8; sy += 2)
                for (int sx = 1; sx < 8; sx += 2) {
                    const int px = 8 * x + sx, py = 8 * y + sy;
                    inBall += (px - ballX) * (px - ballX) + (py - ballY) * (py - ballY) < ball * ball;
                    inShadow += (px - shadowX) * (px - shadowX) + (py - shadowY) * (py - shadowY) < shadow * shadow;
                }
            const int px = 8 * x + 4, py = 8 * y + 4;
            const int light = std::max(0, 110 - ((px - lightX) * (px - lightX) + (py - lightY) * (py - lightY)) / 64);
            const int r = std::min(255, 40 + 5 * x + light), g = std::min(255, 60 + 3 * y + x + light),
                      b = std::min(255, 200 - 4 * y + light / 2);
            const int shadowAlpha = inShadow * 6; // at most 96
            // The ball over its shadow: alpha adds up, colour darkens toward the shadow's black.
            const int alpha = (inBall * 255 + (16 - inBall) * shadowAlpha) / 16;
            const int share = alpha ? inBall * 255 * 256 / (16 * alpha) : 0; // the ball's part of the colour, of 256
            icon.setPixel(x, y, alpha ? qRgba(r * share / 256, g * share / 256, b * share / 256, alpha) : 0u);
        }
    return icon;
}

// A picture as the editor holds it once opened: its top-left 32 × 32 in an
// icon that keeps alpha, transparent where the picture does not reach.
inline QImage AsOpened(const QImage& picture)
{
    Surface ikon(32, 32, Surface::Scale::Pixels, White, Surface::Channels::ColourAndAlpha);
    ikon.SetPicture(picture);
    return ikon.Image();
}
