/*
 * Walks the covered pixels within their bounds, works out the one or three mirror images of each
 * and collects those that are neither covered nor collected already. The covered set is only read;
 * laying paint at the returned points is up to the caller.
 */
#include "MirrorImages.h"

#include <cstdint>

std::vector<QPoint> MirrorImagesToLay(const Surface::Coverage& covered, MirrorAxes axes)
{
    std::vector<QPoint> laid;
    const QRect bounds = covered.Bounds();
    if (!axes.Any() || bounds.isEmpty())
        return laid;
    const int width = covered.Size().width(), height = covered.Size().height();
    laid.reserve(std::size_t(bounds.width()) * std::size_t(bounds.height()) * (axes.upright && axes.level ? 3 : 1));
    // Each image is laid but once, and none that was covered: on the middle
    // column or row a pixel is its own image.
    std::vector<std::uint8_t> taken(std::size_t(width) * std::size_t(height));
    // Two covered pixels can share an image: on a 4 × 4 drawing with both axes, (0, 0) and (3, 3)
    // both reach (0, 3), which is laid once.
    const auto image = [&](int x, int y) {
        std::uint8_t& once = taken[std::size_t(y) * std::size_t(width) + std::size_t(x)];
        if (!once) {
            once = 1;
            if (!covered.Covers(x, y))
                laid.emplace_back(x, y);
        }
    };
    for (int y = bounds.top(); y <= bounds.bottom(); ++y)
        for (int x = bounds.left(); x <= bounds.right(); ++x) {
            if (!covered.Covers(x, y))
                continue;
            // At width 32 column 3 maps to 28; the result stays within 0..31, which the index into
            // taken relies on.
            const int across = width - 1 - x, down = height - 1 - y;
            if (axes.upright)
                image(across, y);
            if (axes.level)
                image(x, down);
            if (axes.upright && axes.level)
                image(across, down);
        }
    return laid;
}
