#pragma once

#include "GridTool.h"

#include <array>

// The three mouse events of the grid: the steps every tool shares, then one
// dispatch on the current tool. The window hands each event over with what
// its controls hold (GridEvent).
class GridPointer {
public:
    GridPointer(PointerState& pointer, const std::int16_t& tool);

    // The behaviour of each tool code; a code without one does only the common steps.
    void SetTool(int code, GridTool* behaviour);

    void MouseDown(const GridEvent& e);
    // A move first records the cell under the pointer, which the window
    // shows, then lets the tool act when a button is held.
    void Track(double X, double Y);
    void MouseMove(const GridEvent& e);
    void MouseUp(const GridEvent& e);

private:
    GridTool* Current() const;

    PointerState& pointer_;
    const std::int16_t& tool_;
    std::array<GridTool*, 10> tools_{};
};
