#pragma once

#include "Surface.h"

#include <QImage>
#include <QSize>
#include <cstdint>

// The clip rectangle in image pixels, both edges included.
struct ClipState {
    std::int16_t ClipLeft = 0;
    std::int16_t ClipTop = 0;
    std::int16_t ClipRight = 0;
    std::int16_t ClipBottom = 0;

    int Width() const { return ClipRight - ClipLeft + 1; }
    int Height() const { return ClipBottom - ClipTop + 1; }
};

// The clip itself, one state: the rectangle of the last copy or cut (the
// design's ClipLeft .. ClipBottom) and the pixels it took, held at their own
// size whatever the drawing's side does later. Every paste stamps them all;
// the clip box only shows their top-left, and the desktop's clipboard gets
// them as they are.
class ClipRegion : public ClipState {
public:
    // The pixels' ground, where a copy reached beyond the image: the clip
    // box's back colour, with alpha kept or not as the box keeps it.
    ClipRegion(Paint back, Surface::Channels channels);

    // Its pixels, exactly Width() × Height().
    const Surface& Pixels() const { return pixels_; }
    // The rectangle's pixels of the image, and the rectangle.
    void Copy(const Surface& ikon, const ClipState& rectangle);
    // A picture's top-left part, at most side × side, as the clip taken
    // from (0, 0) (ImageToClip's reading of it); its size, or an empty one
    // and nothing changed for a null or empty picture.
    QSize Take(const QImage& picture, int side);
    // Stamped with its top-left at image pixel (x, y); whatever falls
    // outside the image is cut off.
    void Stamp(Surface& ikon, int x, int y) const;
    // The box shows its top-left, as after a copy: the rest of the box its back colour.
    void ShowIn(Surface& box) const;

private:
    Surface pixels_;
};

// The cells under a capture frame given in grid twips, for cells of cell
// twips: from the cell under its top-left corner to the cell under its
// bottom-right corner, both included.
ClipState ClipOfFrame(double left, double top, double width, double height, int cell);

// The clip's pixels of the image into the clip box, from its top-left; the
// box keeps its back colour wherever the clip lies beyond the image.
void CopyClip(const Surface& ikon, Surface& picCap, const ClipState& clip);
// The clip's area of the image turns transparent, showing white: the hole a cut leaves.
void WhitenClip(Surface& ikon, const ClipState& clip);
// The clip box's clip-sized corner stamped with its top-left at image pixel
// (x, y); whatever falls outside either picture is cut off.
void StampClip(Surface& ikon, const Surface& picCap, const ClipState& clip, int x, int y);
