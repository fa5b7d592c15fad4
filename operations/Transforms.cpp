#include "Transforms.h"

#include <QImage>

namespace {

constexpr int Side = 32;

} // namespace

// Each shift copies the image onto itself one pixel over (the copy reads the
// picture as it was) and leaves the vacated edge transparent, showing white.
void ShiftRight(Surface& ikon)
{
    const Surface::Batch batch(ikon);
    ikon.PaintPicture(ikon.Image(), 1, 0, 0, 0, Side - 1, Side);
    ikon.Vacate(0, 0, 0, Side - 1, White);
}

void ShiftLeft(Surface& ikon)
{
    const Surface::Batch batch(ikon);
    ikon.PaintPicture(ikon.Image(), 0, 0, 1, 0, Side - 1, Side);
    ikon.Vacate(Side - 1, 0, Side - 1, Side - 1, White);
}

void ShiftUp(Surface& ikon)
{
    const Surface::Batch batch(ikon);
    ikon.PaintPicture(ikon.Image(), 0, 0, 0, 1, Side, Side - 1);
    ikon.Vacate(0, Side - 1, Side - 1, Side - 1, White);
}

void ShiftDown(Surface& ikon)
{
    const Surface::Batch batch(ikon);
    ikon.PaintPicture(ikon.Image(), 0, 1, 0, 0, Side, Side - 1);
    ikon.Vacate(0, 0, Side - 1, 0, White);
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

void FlipHorizontal(Surface& ikon) { ikon.PaintPicture(ikon.Image().mirrored(true, false), 0, 0, 0, 0, Side, Side); }

void FlipVertical(Surface& ikon) { ikon.PaintPicture(ikon.Image().mirrored(false, true), 0, 0, 0, 0, Side, Side); }

void Transpose(Surface& ikon)
{
    const QImage from = ikon.Image();
    QImage to(Side, Side, from.format());
    for (int y = 0; y < Side; ++y) {
        const QRgb* in = reinterpret_cast<const QRgb*>(from.constScanLine(y));
        for (int x = 0; x < Side; ++x)
            reinterpret_cast<QRgb*>(to.scanLine(x))[y] = in[x];
    }
    ikon.PaintPicture(to, 0, 0, 0, 0, Side, Side);
}

void ClearImage(Surface& ikon, Colour colour) { ikon.FilledBox(0, 0, Side - 1, Side - 1, colour); }
