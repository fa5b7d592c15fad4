#include "SizeRule.h"

#include "IconExport.h"

#include <algorithm>

SizeSource SourceOf(const std::vector<int>& sides, int size)
{
    if (sides.empty() || size <= 0)
        return {};
    if (std::find(sides.begin(), sides.end(), size) != sides.end())
        return {size, SizeSource::Way::Same, 0};
    int larger = 0, dividing = 0, largest = 0;
    for (const int side : sides) {
        if (side > size && (larger == 0 || side < larger))
            larger = side;
        if (side > 0 && size % side == 0)
            dividing = std::max(dividing, side);
        largest = std::max(largest, side);
    }
    if (larger > 0)
        return {larger, SizeSource::Way::Reduced, 0};
    if (dividing > 0)
        return {dividing, SizeSource::Way::Enlarged, 0};
    return {largest, SizeSource::Way::EnlargedAndReduced, (size / largest + 1) * largest};
}

QImage MadeFrom(const QImage& entry, const SizeSource& source, int size)
{
    // Enlarged and then reduced, each target pixel covers the same part of
    // the entry as it would reduced at once: the same pixels, without the
    // enlarged picture.
    return ScaledIcon(entry, source.way == SizeSource::Way::Same ? entry.width() : size);
}
