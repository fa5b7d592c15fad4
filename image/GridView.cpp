#include "GridView.h"

#include "Twips.h"

GridView::GridView(Surface& grid, Surface& ikon, QAbstractButton& cmdGrid)
    : grid_(grid)
    , ikon_(ikon)
    , cmdGrid_(cmdGrid)
{
}

bool GridView::LinesOn() const { return cmdGrid_.text() != QLatin1String(LinesOffCaption); }

void GridView::PaintCell(std::int16_t X, std::int16_t Y, Colour colour)
{
    // The far edge X + 140 must stay a 16-bit value; no such cell is visible.
    if (!FitsInt16(X + 140) || !FitsInt16(Y + 140))
        return;
    if (LinesOn())
        // Inset so that the lines along each cell's first pixel row and column survive.
        grid_.FilledBox(X + 10, Y + 10, X + 130, Y + 130, colour);
    else
        grid_.FilledBox(X, Y, X + 140, Y + 140, colour);
    ikon_.PSet(X / CellSize, Y / CellSize, colour);
}

void GridView::RefreshGrid()
{
    // The lines in the colour ToggleLines draws them in.
    grid_.Magnify(ikon_.Pixels(), CellSize / TwipsPerPixel, LinesOn() ? std::optional<Colour>(Black) : std::nullopt);
}

void GridView::ToggleLines()
{
    const Surface::Batch batch(grid_);
    if (!LinesOn()) {
        cmdGrid_.setText(QString::fromUtf8(LinesOnCaption));
        // The same pixels as a line to 4799 twips, whose end pixel stays unpainted, filled at once.
        constexpr int Far = 319 * TwipsPerPixel;
        for (int i = 0; i < 32; ++i) {
            grid_.FilledBox(0, i * CellSize, Far, i * CellSize, Black);
            grid_.FilledBox(i * CellSize, 0, i * CellSize, Far, Black);
        }
    } else {
        cmdGrid_.setText(QString::fromUtf8(LinesOffCaption));
        grid_.Cls();
        RefreshGrid();
    }
}
