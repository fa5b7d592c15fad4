#pragma once

#include "Colour.h"
#include "Surface.h"

#include <cstdint>

// The magnified view of the icon: one 150-twip cell of the grid for each
// pixel of the image. The image is the truth; the grid is never read back.
// Whether the lines show is the caller's to say. A cell shows what its pixel
// shows in the icon, or, with transparency shown, whatever is not opaque over
// a checker of two squares a side.
class GridView {
public:
    // The checker's squares on the grid, in pixels: half a cell.
    static constexpr int CheckerSide = 5;

    GridView(Surface& grid, Surface& ikon);

    bool ShowsTransparency() const { return showTransparency_; }
    // Takes effect at the next repaint of the cells.
    void SetShowsTransparency(bool on) { showTransparency_ = on; }

    // Paints the cell whose top-left corner is (X, Y) in twips, and sets the
    // matching pixel of the image, both in colour.
    void PaintCell(std::int16_t X, std::int16_t Y, Colour colour, bool linesOn);
    // Repaints every cell from the image, row by row.
    void RefreshGrid(bool linesOn);
    // The toggle's click: draws the lines over whatever the cells hold, or
    // clears the grid and repaints the cells without them. Answers whether
    // the lines are on now.
    bool ToggleLines(bool linesOn);

private:
    Surface& grid_;
    Surface& ikon_;
    bool showTransparency_ = false;
};
