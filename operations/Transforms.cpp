#include "Transforms.h"

#include <QImage>
#include <algorithm>

// Each shift copies the image onto itself one pixel over (the copy reads the
// picture as it was) and leaves the vacated edge transparent, showing white.
void ShiftRight(Surface& ikon)
{
    const int w = ikon.WidthPixels(), h = ikon.HeightPixels();
    const Surface::Batch batch(ikon);
    ikon.PaintPicture(ikon.Image(), 1, 0, 0, 0, w - 1, h);
    ikon.Vacate(0, 0, 0, h - 1, White);
}

void ShiftLeft(Surface& ikon)
{
    const int w = ikon.WidthPixels(), h = ikon.HeightPixels();
    const Surface::Batch batch(ikon);
    ikon.PaintPicture(ikon.Image(), 0, 0, 1, 0, w - 1, h);
    ikon.Vacate(w - 1, 0, w - 1, h - 1, White);
}

void ShiftUp(Surface& ikon)
{
    const int w = ikon.WidthPixels(), h = ikon.HeightPixels();
    const Surface::Batch batch(ikon);
    ikon.PaintPicture(ikon.Image(), 0, 0, 0, 1, w, h - 1);
    ikon.Vacate(0, h - 1, w - 1, h - 1, White);
}

void ShiftDown(Surface& ikon)
{
    const int w = ikon.WidthPixels(), h = ikon.HeightPixels();
    const Surface::Batch batch(ikon);
    ikon.PaintPicture(ikon.Image(), 0, 1, 0, 0, w, h - 1);
    ikon.Vacate(0, 0, w - 1, 0, White);
}

void ShiftByButton(Surface& ikon, int index)
{
    switch (index) {
    case 0: ShiftRight(ikon); break;
    case 1: ShiftLeft(ikon); break;
    case 2: ShiftUp(ikon); break;
    case 3: ShiftDown(ikon); break;
    case 4: ShiftUp(ikon), ShiftLeft(ikon); break;
    case 5: ShiftUp(ikon), ShiftRight(ikon); break;
    case 6: ShiftDown(ikon), ShiftLeft(ikon); break;
    case 7: ShiftDown(ikon), ShiftRight(ikon); break;
    default: break;
    }
}

void FlipHorizontal(Surface& ikon)
{
    ikon.PaintPicture(ikon.Image().mirrored(true, false), 0, 0, 0, 0, ikon.WidthPixels(), ikon.HeightPixels());
}

void FlipVertical(Surface& ikon)
{
    ikon.PaintPicture(ikon.Image().mirrored(false, true), 0, 0, 0, 0, ikon.WidthPixels(), ikon.HeightPixels());
}

void Transpose(Surface& ikon)
{
    const QImage from = ikon.Image();
    const int side = std::min(from.width(), from.height());
    QImage to(side, side, from.format());
    for (int y = 0; y < side; ++y) {
        const QRgb* in = reinterpret_cast<const QRgb*>(from.constScanLine(y));
        for (int x = 0; x < side; ++x)
            reinterpret_cast<QRgb*>(to.scanLine(x))[y] = in[x];
    }
    ikon.PaintPicture(to, 0, 0, 0, 0, side, side);
}

void ClearImage(Surface& ikon, Paint paint) { ikon.FilledBox(0, 0, ikon.WidthPixels() - 1, ikon.HeightPixels() - 1, paint); }
