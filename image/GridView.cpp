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
    // Inset so that the lines along each cell's first pixel row and column survive.
    const int from = linesOn ? 10 : 0, to = linesOn ? 130 : 140;
    if (colour != TransparentPaint)
        grid_.FilledBox(X + from, Y + from, X + to, Y + to, colour);
    else if (showTransparency_)
        grid_.FillChecker(X + from, Y + from, X + to, Y + to, CheckerSide);
    else
        grid_.FilledBox(X + from, Y + from, X + to, Y + to, ikon_.BackColor());
    const int column = X / CellSize, row = Y / CellSize;
    ikon_.PSet(column, row, colour);
}

void GridView::RefreshGrid(bool linesOn)
{
    // The lines in the colour DrawLines draws them in.
    const std::optional<Colour> lines = linesOn ? std::optional<Colour>(Black) : std::nullopt;
    grid_.Magnify(ikon_.Pixels(), CellSize / TwipsPerPixel, lines, showTransparency_ ? CheckerSide : 0,
                  ToQRgb(ikon_.BackColor()));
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
