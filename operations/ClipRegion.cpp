#include "ClipRegion.h"

#include "Twips.h"

ClipState ClipOfFrame(double left, double top, double width, double height, int cell)
{
    // The sums are rounded, not the parts.
    ClipState clip;
    clip.ClipLeft = ToInt16(CellOf(left, cell));
    clip.ClipTop = ToInt16(CellOf(top, cell));
    clip.ClipRight = ToInt16(CellOf(left + width, cell));
    clip.ClipBottom = ToInt16(CellOf(top + height, cell));
    return clip;
}

void CopyClip(const Surface& ikon, Surface& picCap, const ClipState& clip)
{
    picCap.Cls();
    picCap.PaintPicture(ikon.Image(), 0, 0, clip.ClipLeft, clip.ClipTop, clip.Width(), clip.Height());
}

void WhitenClip(Surface& ikon, const ClipState& clip)
{
    ikon.Vacate(clip.ClipLeft, clip.ClipTop, clip.ClipRight, clip.ClipBottom, White);
}

void StampClip(Surface& ikon, const Surface& picCap, const ClipState& clip, int x, int y)
{
    ikon.PaintPicture(picCap.Image(), x, y, 0, 0, clip.Width(), clip.Height());
}
