#include "GridView.h"

#include "Twips.h"

GridView::GridView(Surface& grid, Surface& ikon)
    : grid_(grid)
    , ikon_(ikon)
{ }

void GridView::PaintCell(std::int16_t X, std::int16_t Y, Colour colour, bool linesOn)
{
    // The far edge X + 140 must stay a 16-bit value; no such cell is visible.
    if (!FitsInt16(X + 140) || !FitsInt16(Y + 140))
        return;
    if (linesOn)
        // Inset so that the lines along each cell's first pixel row and column survive.
        grid_.FilledBox(X + 10, Y + 10, X + 130, Y + 130, colour);
    else
        grid_.FilledBox(X, Y, X + 140, Y + 140, colour);
    const int column = X / CellSize, row = Y / CellSize;
    ikon_.PSet(column, row, colour);
}

void GridView::RefreshGrid(bool linesOn)
{
    // The lines in the colour DrawLines draws them in.
    grid_.Magnify(ikon_.Pixels(), CellSize / TwipsPerPixel, linesOn ? std::optional<Colour>(Black) : std::nullopt);
}

bool GridView::ToggleLines(bool linesOn)
{
    const Surface::Batch batch(grid_);
    if (linesOn) {
        grid_.Cls();
        RefreshGrid(false);
        return false;
    }
    // The same pixels as a line to 4799 twips, whose end pixel stays unpainted, filled at once.
    constexpr int Far = 319 * TwipsPerPixel;
    for (int i = 0; i < 32; ++i) {
        grid_.FilledBox(0, i * CellSize, Far, i * CellSize, Black);
        grid_.FilledBox(i * CellSize, 0, i * CellSize, Far, Black);
    }
    return true;
}
