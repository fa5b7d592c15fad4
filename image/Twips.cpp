#include "Twips.h"

#include <cmath>
#include <limits>

std::int32_t RoundHalfEven(double v)
{
    if (std::isnan(v))
        return 0;
    // The default floating-point environment rounds to nearest, ties to even.
    const double r = std::nearbyint(v);
    if (r <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    if (r >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(r);
}
