#pragma once

#include "Colour.h"
#include "Surface.h"

#include <cstdint>
#include <optional>

// The magnified view of the icon: one square cell of the grid for each
// pixel of the image, from the grid's top-left. The image is the truth; the
// grid is never read back. Whether the lines show is the caller's to say. A
// cell shows what its pixel shows in the icon, or, with transparency shown,
// whatever is not opaque over a checker of two squares a side.
//
// The cells are as large as the grid holds for the drawing's side: 10 pixels
// (150 twips) for the design's 32, 20 for 16, 5 for 64. What lies beyond the
// last cell keeps the grid's back colour.
class GridView {
public:
    // The checker's squares on the grid, in pixels: half a cell of the design's.
    static constexpr int CheckerSide = 5;

    GridView(Surface& grid, Surface& ikon);

    // The drawing's side, as the image has it.
    int Side() const { return ikon_.WidthPixels(); }
    // One cell's side, in pixels of the grid and in its twips.
    int CellPixels() const;
    int CellTwips() const;
    // The cell under a grid coordinate in twips (Twips.h's rule with these cells).
    std::int32_t CellOf(double twips) const;
    std::int32_t CellOfWhole(std::int32_t twips) const;
    // Where the last cell ends, in pixels of the grid: its whole width when
    // the cells fill it, else less, the grid's ground beyond.
    int Extent() const { return Side() * CellPixels(); }
    // A coordinate of the pointer in twips, as a drag takes it: in that
    // ground past the last cell, the last cell's last twip (the drag ends on
    // the last cell); anywhere else, on the cells or off the grid, as it is.
    double OnCells(double twips) const;

    bool ShowsTransparency() const { return showTransparency_; }
    // Takes effect at the next repaint of the cells.
    void SetShowsTransparency(bool on) { showTransparency_ = on; }

    // Paints the cell whose top-left corner is (X, Y) in twips, and sets the
    // matching pixel of the image, both in the paint: the cell shows what
    // its pixel shows. A cell of no pixel is not painted.
    void PaintCell(std::int16_t X, std::int16_t Y, Paint paint, bool linesOn);
    // Repaints every cell from the image, row by row.
    void RefreshGrid(bool linesOn);
    // The toggle's click: draws the lines over whatever the cells hold, or
    // clears the grid and repaints the cells without them. Answers whether
    // the lines are on now.
    bool ToggleLines(bool linesOn);
    // After the drawing's side changed: the grid cleared and every cell
    // painted anew at its new size, lines and all.
    void Resized(bool linesOn);

    // While one lives, RefreshGrid only notes that it is wanted; when the
    // last ends, the grid is repainted once, with the lines as last asked:
    // what is laid after a tool's own repaint costs no second one.
    class Hold {
    public:
        explicit Hold(GridView& view)
            : view_(view)
        {
            ++view_.holds_;
        }
        ~Hold();
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

    private:
        GridView& view_;
    };
    // A repaint is waiting for the last hold to end.
    bool RefreshWanted() const { return heldLines_.has_value(); }

private:
    // The grid's own border closes the design's cells, and a line of ours
    // the cells of a side it does not fill.
    void DrawClosingLines();

    Surface& grid_;
    Surface& ikon_;
    bool showTransparency_ = false;
    int holds_ = 0;
    std::optional<bool> heldLines_; // a repaint wanted while held, with or without the lines
};
