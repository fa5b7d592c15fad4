#include "GridView.h"

#include "Transparency.h"
#include "Twips.h"

#include <algorithm>
#include <utility>

GridView::GridView(Surface& grid, Surface& ikon)
    : grid_(grid)
    , ikon_(ikon)
{ }

int GridView::CellPixels() const { return std::max(1, grid_.WidthPixels() / std::max(1, Side())); }

int GridView::CellTwips() const { return CellPixels() * TwipsPerPixel; }

std::int32_t GridView::CellOf(double twips) const { return ::CellOf(twips, CellTwips()); }

std::int32_t GridView::CellOfWhole(std::int32_t twips) const { return ::CellOfWhole(twips, CellTwips()); }

double GridView::OnCells(double twips) const
{
    const double end = Extent() * TwipsPerPixel, ground = grid_.WidthPixels() * TwipsPerPixel;
    return twips >= end && twips < ground ? end - 1 : twips;
}

void GridView::PaintCell(std::int16_t X, std::int16_t Y, Paint paint, bool linesOn)
{
    const int cell = CellTwips();
    // The far edge must stay a 16-bit value; no such cell is visible.
    if (!FitsInt16(X + cell - 10) || !FitsInt16(Y + cell - 10))
        return;
    // The pixel of the corner, divided with the remainder dropped. A cell of
    // no pixel shows nothing: off the grid, or on the ground past the last
    // cell of a side whose cells do not fill the grid.
    const int column = X / cell, row = Y / cell;
    if (column < 0 || row < 0 || column >= Side() || row >= Side())
        return;
    // Inset so that the lines along each cell's first pixel row and column
    // survive: at 150 twips, from 10 to 130 with the lines, 0 to 140 without.
    const int from = linesOn ? 10 : 0, to = cell - (linesOn ? 20 : 10);
    if (paint.IsOpaque())
        grid_.FilledBox(X + from, Y + from, X + to, Y + to, paint);
    else if (showTransparency_)
        grid_.FillChecker(X + from, Y + from, X + to, Y + to, CheckerSide, ikon_.PixelOf(paint));
    else
        grid_.FilledBox(X + from, Y + from, X + to, Y + to,
                        FromQRgb(ShownPixel(ikon_.PixelOf(paint), ToQRgb(ikon_.BackColor()))));
    ikon_.PSet(column, row, paint);
}

void GridView::RefreshGrid(bool linesOn)
{
    if (holds_ > 0) {
        heldLines_ = linesOn;
        return;
    }
    // The lines in the colour DrawLines draws them in.
    const std::optional<Colour> lines = linesOn ? std::optional<Colour>(Black) : std::nullopt;
    const Surface::Batch batch(grid_);
    grid_.Magnify(ikon_.Pixels(), CellPixels(), lines, showTransparency_ ? CheckerSide : 0, ToQRgb(ikon_.BackColor()));
    if (linesOn)
        DrawClosingLines();
}

void GridView::DrawClosingLines()
{
    const int extent = Extent();
    if (extent >= grid_.WidthPixels())
        return;
    const int at = extent * TwipsPerPixel;
    grid_.FilledBox(0, at, at, at, Black);
    grid_.FilledBox(at, 0, at, at, Black);
}

bool GridView::ToggleLines(bool linesOn)
{
    const Surface::Batch batch(grid_);
    if (linesOn) {
        grid_.Cls();
        RefreshGrid(false);
        return false;
    }
    // The same pixels as a line to the last cell's far edge, whose end pixel
    // stays unpainted, filled at once: at 32, from 0 to 4799 twips.
    const int cell = CellTwips(), far = (Extent() - 1) * TwipsPerPixel;
    for (int i = 0; i < Side(); ++i) {
        grid_.FilledBox(0, i * cell, far, i * cell, Black);
        grid_.FilledBox(i * cell, 0, i * cell, far, Black);
    }
    DrawClosingLines();
    return true;
}

GridView::Hold::~Hold()
{
    if (--view_.holds_ == 0)
        if (const std::optional<bool> lines = std::exchange(view_.heldLines_, std::nullopt))
            view_.RefreshGrid(*lines);
}

void GridView::Resized(bool linesOn)
{
    const Surface::Batch batch(grid_);
    grid_.Cls();
    RefreshGrid(linesOn);
}
