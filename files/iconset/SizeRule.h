#pragma once

#include <QImage>
#include <vector>

// How a size of an icon set is made from the sizes drawn by hand, the
// square entries of the file it is made from:
// - a size that is the side of an entry is that entry, unchanged;
// - else the smallest entry larger than it, reduced by coverage (a
//   rendered 256 serves a 128 better than a hand-drawn 32 enlarged);
// - else the largest entry whose side divides it, enlarged by whole
//   pixels, each pixel a block;
// - else the largest entry enlarged by whole pixels to the first multiple
//   of its side above the size, then reduced by coverage.
struct SizeSource {
    enum class Way { Same, Reduced, Enlarged, EnlargedAndReduced };
    int from = 0; // the side of the entry it is made from; 0 for none
    Way way = Way::Same;
    int via = 0; // EnlargedAndReduced: the side it is enlarged to first

    bool operator==(const SizeSource&) const = default;
};

// The source of size among entries of these sides; none (from 0) when there is none.
SizeSource SourceOf(const std::vector<int>& sides, int size);

// The picture at size, made from the entry the source names as it says.
QImage MadeFrom(const QImage& entry, const SizeSource& source, int size);
