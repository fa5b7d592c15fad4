#pragma once

#include "Colour.h"
#include "Surface.h"

#include <QAbstractButton>
#include <cstdint>

// The magnified view of the icon: one 150-twip cell of the grid for each
// pixel of the image. The image is the truth; the grid is never read back.
// Whether grid lines show is held only in the caption of the toggle button.
class GridView {
public:
    static constexpr const char* LinesOffCaption = "&Reja";
    static constexpr const char* LinesOnCaption = "&Reja No";

    GridView(Surface& grid, Surface& ikon, QAbstractButton& cmdGrid);

    bool LinesOn() const;
    // Paints the cell whose top-left corner is (X, Y) in twips, and sets the
    // matching pixel of the image, both in Colour.
    void PaintCell(std::int16_t X, std::int16_t Y, Colour colour);
    // Repaints every cell from the image, row by row.
    void RefreshGrid();
    // The toggle button's click: draws the lines, or clears them.
    void ToggleLines();

private:
    Surface& grid_;
    Surface& ikon_;
    QAbstractButton& cmdGrid_;
};
