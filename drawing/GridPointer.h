#pragma once

#include "Mirror.h"
#include "Tools.h"

#include <array>
#include <memory>

// The three mouse events of the grid: the steps every tool shares, then one
// dispatch on the tool code the window holds, to the behaviours it builds
// from the tool table. The window hands each event over with what its
// controls hold (GridEvent). Between a tool that draws and the pixels stands
// the mirror: what the tool laid in an event is laid again across its axes.
class GridPointer {
public:
    GridPointer(ToolKit& kit, Mirror& mirror);

    void MouseDown(int tool, const GridEvent& e);
    // A move first records the cell under the pointer, which the window
    // shows, then lets the tool act when a button is held.
    void Track(double X, double Y);
    void MouseMove(int tool, const GridEvent& e);
    ToolOutcome MouseUp(int tool, const GridEvent& e);

private:
    GridTool* Behaviour(int tool) const;
    // The tool's act, in mirror when one is on and the tool draws.
    template <typename Act>
    ToolOutcome InMirror(int tool, const GridEvent& e, Act act);

    PointerState& pointer_;
    GridView& view_;
    Surface& ikon_;
    Mirror& mirror_;
    std::array<std::unique_ptr<GridTool>, ToolTable.size()> tools_;
};
