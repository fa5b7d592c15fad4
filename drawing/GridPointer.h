#pragma once

#include "Tools.h"

#include <array>
#include <memory>

// The three mouse events of the grid: the steps every tool shares, then one
// dispatch on the tool code the window holds, to the behaviours it builds
// from the tool table. The window hands each event over with what its
// controls hold (GridEvent).
class GridPointer {
public:
    explicit GridPointer(ToolKit& kit);

    void MouseDown(int tool, const GridEvent& e);
    // A move first records the cell under the pointer, which the window
    // shows, then lets the tool act when a button is held.
    void Track(double X, double Y);
    void MouseMove(int tool, const GridEvent& e);
    ToolOutcome MouseUp(int tool, const GridEvent& e);

private:
    GridTool* Behaviour(int tool) const;

    PointerState& pointer_;
    const GridView& view_;
    std::array<std::unique_ptr<GridTool>, ToolTable.size()> tools_;
};
