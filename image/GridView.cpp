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
    const Surface::Batch gridBatch(grid_), ikonBatch(ikon_);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            PaintCell(static_cast<std::int16_t>(x * CellSize), static_cast<std::int16_t>(y * CellSize), ikon_.Point(x, y));
}

void GridView::ToggleLines()
{
    const Surface::Batch batch(grid_);
    if (!LinesOn()) {
        cmdGrid_.setText(QString::fromUtf8(LinesOnCaption));
        for (int i = 0; i < 32; ++i) {
            grid_.Line(0, i * CellSize, 4799, i * CellSize, Black);
            grid_.Line(i * CellSize, 0, i * CellSize, 4799, Black);
        }
    } else {
        cmdGrid_.setText(QString::fromUtf8(LinesOffCaption));
        grid_.Cls();
        RefreshGrid();
    }
}
