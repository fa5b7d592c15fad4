#include "Transforms.h"

#include <array>

namespace {

constexpr int Side = 32;
using Table = std::array<std::array<Colour, Side>, Side>; // [column][row]

// Flips and the transpose read the whole image first, so the result never
// depends on the order of the writes.
Table Read(const Surface& ikon)
{
    Table t{};
    for (int y = 0; y < Side; ++y)
        for (int x = 0; x < Side; ++x)
            t[x][y] = ikon.Point(x, y);
    return t;
}

} // namespace

void ShiftRight(Surface& ikon)
{
    const Surface::Batch batch(ikon);
    for (int y = 0; y < Side; ++y) {
        for (int x = Side - 1; x >= 1; --x)
            ikon.PSet(x, y, ikon.Point(x - 1, y));
        ikon.PSet(0, y, White);
    }
}

void ShiftLeft(Surface& ikon)
{
    const Surface::Batch batch(ikon);
    for (int y = 0; y < Side; ++y) {
        for (int x = 0; x <= Side - 2; ++x)
            ikon.PSet(x, y, ikon.Point(x + 1, y));
        ikon.PSet(Side - 1, y, White);
    }
}

void ShiftUp(Surface& ikon)
{
    const Surface::Batch batch(ikon);
    for (int x = 0; x < Side; ++x) {
        for (int y = 0; y <= Side - 2; ++y)
            ikon.PSet(x, y, ikon.Point(x, y + 1));
        ikon.PSet(x, Side - 1, White);
    }
}

void ShiftDown(Surface& ikon)
{
    const Surface::Batch batch(ikon);
    for (int x = 0; x < Side; ++x) {
        for (int y = Side - 1; y >= 1; --y)
            ikon.PSet(x, y, ikon.Point(x, y - 1));
        ikon.PSet(x, 0, White);
    }
}

void ShiftByButton(Surface& ikon, int index)
{
    switch (index) {
    case 0: ShiftRight(ikon); break;
    case 1: ShiftLeft(ikon); break;
    case 2: ShiftUp(ikon); break;
    case 3: ShiftDown(ikon); break;
    case 4: ShiftUp(ikon), ShiftLeft(ikon); break;
    case 5: ShiftUp(ikon), ShiftRight(ikon); break;
    case 6: ShiftDown(ikon), ShiftLeft(ikon); break;
    case 7: ShiftDown(ikon), ShiftRight(ikon); break;
    default: break;
    }
}

void FlipHorizontal(Surface& ikon)
{
    const Table t = Read(ikon);
    const Surface::Batch batch(ikon);
    for (int y = 0; y < Side; ++y)
        for (int x = Side - 1; x >= 0; --x)
            ikon.PSet(x, y, t[Side - 1 - x][y]);
}

void FlipVertical(Surface& ikon)
{
    const Table t = Read(ikon);
    const Surface::Batch batch(ikon);
    for (int y = Side - 1; y >= 0; --y)
        for (int x = 0; x < Side; ++x)
            ikon.PSet(x, y, t[x][Side - 1 - y]);
}

void Transpose(Surface& ikon)
{
    const Table t = Read(ikon);
    const Surface::Batch batch(ikon);
    for (int x = 0; x < Side; ++x)
        for (int y = 0; y < Side; ++y)
            ikon.PSet(x, y, t[y][x]);
}

void ClearImage(Surface& ikon, Colour colour) { ikon.FilledBox(0, 0, Side - 1, Side - 1, colour); }
