#pragma once

#include <cstdint>

constexpr int TwipsPerPixel = 15;
// The side of one magnified cell on the grid of the design's 32 × 32
// drawing, in twips (10 pixels); another side has cells of its own
// (GridView::CellTwips).
constexpr int CellSize = 150;

// Floating point to integer as the editor always converts: halves go to the
// even neighbour. Values beyond the 32-bit range saturate, NaN gives 0.
std::int32_t RoundHalfEven(double v);

// The cell (or image pixel) under a grid coordinate in twips, for cells of
// cell twips: rounded first, then divided with the remainder dropped toward
// zero, so that at 150 -149..149 is cell 0.
constexpr std::int32_t CellOfWhole(std::int32_t twips, int cell) { return twips / cell; }
inline std::int32_t CellOf(double twips, int cell) { return CellOfWhole(RoundHalfEven(twips), cell); }

// Storing into one of the window's 16-bit variables; callers check the range
// first where it matters, so this only keeps an out-of-range value defined.
constexpr std::int16_t ToInt16(std::int32_t v)
{
    return static_cast<std::int16_t>(v < INT16_MIN ? INT16_MIN : v > INT16_MAX ? INT16_MAX : v);
}
constexpr bool FitsInt16(std::int32_t v) { return v >= INT16_MIN && v <= INT16_MAX; }
