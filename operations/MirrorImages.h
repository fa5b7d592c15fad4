#pragma once

#include "Surface.h"

#include <QPoint>
#include <vector>

// Drawing in mirror: across the drawing's upright centre line, left and
// right change places (pixel x goes to width - 1 - x); across its level
// one, top and bottom (y to height - 1 - y); across both, each pixel has
// three images. A centre line lies between two pixels for an even side and
// through the middle ones for an odd side, where a pixel is its own image.
struct MirrorAxes {
    bool upright = false;
    bool level = false;
    bool Any() const { return upright || level; }
    bool operator==(const MirrorAxes&) const = default;
};

// What the mirror adds to the pixels covered: every image of one of them
// that was not covered itself, each once, row by row of the pixels covered.
std::vector<QPoint> MirrorImagesToLay(const Surface::Coverage& covered, MirrorAxes axes);
