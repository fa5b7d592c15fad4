#pragma once

#include "Colour.h"

#include <cstdint>

// The window's pointer variables, shared by the tools.
struct PointerState {
    std::int16_t StartX = 0; // the last press on the grid, in twips
    std::int16_t StartY = 0;
    std::int16_t CellX = 0; // the cell under the pointer at the last move
    std::int16_t CellY = 0;
};

// One grid event as a tool sees it: the arguments of the event, and what
// the window holds in its controls: the colour of the event's button and
// whether the grid shows its lines.
struct GridEvent {
    int Button;
    int Shift;
    double X; // twips on the grid
    double Y;
    Colour colour;
    bool LinesOn;
};

// What a tool does with a press, a move with a button held, and a release on
// the grid; the common steps of each event have run before.
class GridTool {
public:
    virtual ~GridTool() = default;
    virtual void MouseDown(const GridEvent&) {}
    virtual void MouseMove(const GridEvent&) {}
    virtual void MouseUp(const GridEvent&) {}
};
