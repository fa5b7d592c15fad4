#pragma once

#include <QImage>
#include <QRect>
#include <QRgb>
#include <utility>

// How pixels that are not opaque are shown. The image keeps straight (not
// premultiplied) colour and its alpha; only what is shown is composited.

// A straight colour laid over an opaque ground, rounded exactly as Qt's
// raster engine rounds source-over: an opened picture shows on the back
// colour the very levels a painter would give it.
// Each of the four bytes of x times a / 255, rounded as Qt's raster engine rounds it.
inline unsigned ByteMul(unsigned x, unsigned a)
{
    unsigned t = (x & 0xff00ffu) * a;
    t = ((t + ((t >> 8) & 0xff00ffu) + 0x800080u) >> 8) & 0xff00ffu;
    x = ((x >> 8) & 0xff00ffu) * a;
    x = (x + ((x >> 8) & 0xff00ffu) + 0x800080u) & 0xff00ff00u;
    return x | t;
}

inline QRgb Over(QRgb straight, QRgb ground)
{
    const unsigned a = qAlpha(straight);
    return (ByteMul(straight | 0xff000000u, a) + ByteMul(ground | 0xff000000u, 255 - a)) | 0xff000000u;
}

// The same over two grounds at once, the colour's own share worked out once.
inline std::pair<QRgb, QRgb> OverBoth(QRgb straight, QRgb first, QRgb second)
{
    const unsigned a = qAlpha(straight), own = ByteMul(straight | 0xff000000u, a);
    return {(own + ByteMul(first | 0xff000000u, 255 - a)) | 0xff000000u,
            (own + ByteMul(second | 0xff000000u, 255 - a)) | 0xff000000u};
}

// What a stored pixel shows on a ground. A fully transparent pixel holds the
// colour it shows (the back colour, or the white a cut or a shift leaves),
// so only a pixel that is partly transparent is laid over the ground.
inline QRgb ShownPixel(QRgb stored, QRgb ground)
{
    const int a = qAlpha(stored);
    return a == 255 || a == 0 ? stored | 0xff000000u : Over(stored, ground);
}

// The checker that transparency is shown over: two light greys, never a
// colour of the drawing's own, in squares of side pixels counted from the
// top-left of the picture they are drawn in.
inline constexpr QRgb CheckerLight = qRgb(0xEE, 0xEE, 0xEE);
inline constexpr QRgb CheckerDark = qRgb(0xC8, 0xC8, 0xC8);
inline QRgb CheckerAt(int x, int y, int side) { return (x / side + y / side) % 2 ? CheckerDark : CheckerLight; }

// Every pixel of area as ShownPixel shows it on ground, into shown (of
// 32 bits a pixel); straight is ARGB32.
void ComposeShown(const QImage& straight, QImage& shown, const QRect& area, QRgb ground);
// Every pixel of area as it shows over the checker: opaque ones as they are,
// the rest laid over the checker's grey there.
void ComposeOverChecker(const QImage& straight, QImage& shown, const QRect& area, int side);
