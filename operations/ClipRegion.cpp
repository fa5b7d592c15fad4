#include "ClipRegion.h"

#include "ClipboardImage.h"
#include "Twips.h"

#include <algorithm>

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

ClipRegion::ClipRegion(Paint back, Surface::Channels channels)
    : pixels_(1, 1, Surface::Scale::Pixels, back, channels)
{
    pixels_.Cls();
}

void ClipRegion::Copy(const Surface& ikon, const ClipState& rectangle)
{
    static_cast<ClipState&>(*this) = rectangle;
    pixels_.Resize(std::max(1, Width()), std::max(1, Height()));
    CopyClip(ikon, pixels_, *this);
}

QSize ClipRegion::Take(const QImage& picture, int side)
{
    const QSize size = QSize(std::min(picture.width(), side), std::min(picture.height(), side));
    if (picture.isNull() || size.isEmpty())
        return {};
    pixels_.Resize(size.width(), size.height());
    ImageToClip(picture, pixels_, side);
    static_cast<ClipState&>(*this)
        = ClipState{0, 0, static_cast<std::int16_t>(size.width() - 1), static_cast<std::int16_t>(size.height() - 1)};
    return size;
}

void ClipRegion::Stamp(Surface& ikon, int x, int y) const { StampClip(ikon, pixels_, *this, x, y); }

void ClipRegion::ShowIn(Surface& box) const
{
    const Surface::Batch batch(box);
    box.Cls();
    box.PaintPicture(pixels_.Image(), 0, 0, 0, 0, Width(), Height());
}
