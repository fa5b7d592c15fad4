#pragma once

#include "Surface.h"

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
