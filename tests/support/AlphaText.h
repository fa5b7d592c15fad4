#pragma once

// Pictures with transparency written as text, as PixelText writes opaque
// ones: '.' white, '#' black, 'r' red (all opaque), '-' fully transparent
// showing the back colour, 'o' fully transparent showing white (a cut's hole,
// a shift's edge), 'h' red at half opacity; '?' anything else read back.
#include "PixelText.h"
#include "Transparency.h"

#include <QImage>
#include <string>
#include <vector>

// A back colour no fixture character has, so that '-' and 'o' differ on screen.
inline constexpr Colour AlphaBack = RGB(0, 128, 255);
inline constexpr QRgb HalfRed = qRgba(255, 0, 0, 128);

inline QRgb KeptOfChar(char ch, Colour back = AlphaBack)
{
    switch (ch) {
    case '-': return ToQRgb(back) & RGB_MASK;
    case 'o': return ToQRgb(White) & RGB_MASK;
    case 'h': return HalfRed;
    default: return ToQRgb(ColourOfChar(ch));
    }
}

inline char CharOfKept(QRgb p, Colour back = AlphaBack)
{
    for (char ch : std::string(".#r-oh"))
        if (KeptOfChar(ch, back) == p)
            return ch;
    return '?';
}

// A 32 × 32 surface that keeps alpha, transparent all over, the rows drawn
// at its top-left.
inline Surface AlphaSurface(const std::vector<std::string>& rows = {}, Colour back = AlphaBack)
{
    Surface s(32, 32, Surface::Scale::Pixels, back, Surface::Channels::ColourAndAlpha);
    QImage image = s.Image();
    for (std::size_t y = 0; y < rows.size(); ++y)
        for (std::size_t x = 0; x < rows[y].size(); ++x)
            image.setPixel(int(x), int(y), KeptOfChar(rows[y][x], back));
    s.SetPixels(image);
    return s;
}

// The kept pixels, colour and opacity, of w × h from (x0, y0).
inline std::vector<std::string> KeptText(const Surface& s, int x0, int y0, int w, int h)
{
    std::vector<std::string> rows;
    for (int y = y0; y < y0 + h; ++y) {
        std::string row;
        for (int x = x0; x < x0 + w; ++x)
            row += CharOfKept(s.Pixels().pixel(x, y), s.BackColor().Value());
        rows.push_back(row);
    }
    return rows;
}
