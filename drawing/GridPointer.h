#pragma once

#include "GridTool.h"

#include <array>
#include <functional>

// The three mouse events of the grid: the steps every tool shares, then one
// dispatch on the current tool.
class GridPointer {
public:
    struct Window {
        std::function<void()> ShowClock;
        std::function<void()> ShowCrosshair;
        std::function<void(std::int16_t CellX, std::int16_t CellY)> ShowCell;
        std::function<Colour(int Button)> ButtonColour;
    };

    GridPointer(PointerState& pointer, const std::int16_t& tool, Window window);

    // The behaviour of each tool code; a code without one does only the common steps.
    void SetTool(int code, GridTool* behaviour);

    void MouseDown(int Button, int Shift, double X, double Y);
    void MouseMove(int Button, int Shift, double X, double Y);
    void MouseUp(int Button, int Shift, double X, double Y);

private:
    GridTool* Current() const;

    PointerState& pointer_;
    const std::int16_t& tool_;
    Window window_;
    std::array<GridTool*, 10> tools_{};
};
