#include "Palette.h"

namespace Palette {

namespace {

// Eight swatches a row, as they stand on the screen.
// clang-format off
constexpr std::array<Colour, Swatches> Stored = {
    // Base: what the design holds before start-up sets the standard palette.
    0x00FFFFFF, 0x00C0C0FF, 0x00C0E0FF, 0x00C0FFFF, 0x00C0FFC0, 0x00FFFFC0, 0x00FFC0FF, 0x00FFC0C0,
    0x00E0E0E0, 0x008080FF, 0x0080C0FF, 0x0080FFFF, 0x0080FF80, 0x00FFFF80, 0x00FF8080, 0x00FF80FF,
    // Fixed.
    0x0000C000, 0x0080FFFF, 0x0080C0FF, 0x008080FF, 0x00C0FFC0, 0x00C0FFFF, 0x00C0C0FF, 0x00800000,
    0x00000080, 0x00C00000, 0x00FFC0C0, 0x00C0E0FF, 0x00004080, 0x000040C0, 0x000000C0, 0x0000C0C0,
    // Custom: white until the user picks.
    0x00FFFFFF, 0x00FFFFFF, 0x00FFFFFF, 0x00FFFFFF, 0x00FFFFFF, 0x00FFFFFF, 0x00FFFFFF, 0x00FFFFFF,
    0x00FFFFFF, 0x00FFFFFF, 0x00FFFFFF, 0x00FFFFFF, 0x00FFFFFF, 0x00FFFFFF, 0x00FFFFFF, 0x00FFFFFF,
};
// clang-format on

constexpr std::array<int, 4> Columns = {4920, 5160, 5400, 5640};
constexpr std::array<int, 12> Rows = {1680, 1920, 2160, 2400, 2760, 3000, 3240, 3480, 3840, 4080, 4320, 4560};

// Which swatch stands in each row (top to bottom) and column (left to right).
constexpr std::array<std::array<int, 4>, 12> Layout = {{
    {0, 1, 2, 3},
    {4, 5, 6, 7},
    {8, 9, 10, 11},
    {12, 13, 14, 15},
    {22, 27, 21, 20},
    {26, 19, 18, 17},
    {24, 28, 31, 16},
    {25, 30, 29, 23},
    {37, 36, 44, 46},
    {41, 38, 43, 47},
    {39, 42, 40, 45},
    {35, 34, 33, 32},
}};

} // namespace

Colour StoredColour(int index) { return Stored.at(static_cast<std::size_t>(index)); }

QPoint Place(int index)
{
    for (std::size_t row = 0; row < Layout.size(); ++row)
        for (std::size_t column = 0; column < 4; ++column)
            if (Layout[row][column] == index)
                return {Columns[column], Rows[row]};
    return {};
}

int WidthTwips(int index) { return index == 28 ? 375 : 255; }

} // namespace Palette
