#include "GridPointer.h"

#include "Twips.h"

GridPointer::GridPointer(PointerState& pointer, const std::int16_t& tool, Window window)
    : pointer_(pointer)
    , tool_(tool)
    , window_(std::move(window))
{
}

void GridPointer::SetTool(int code, GridTool* behaviour) { tools_.at(static_cast<std::size_t>(code)) = behaviour; }

GridTool* GridPointer::Current() const
{
    return tool_ >= 0 && static_cast<std::size_t>(tool_) < tools_.size() ? tools_[static_cast<std::size_t>(tool_)] : nullptr;
}

void GridPointer::MouseDown(int Button, int Shift, double X, double Y)
{
    pointer_.StartX = ToInt16(RoundHalfEven(X));
    pointer_.StartY = ToInt16(RoundHalfEven(Y));
    const GridEvent event{Button, Shift, X, Y, window_.ButtonColour(Button)};
    if (GridTool* tool = Current())
        tool->MouseDown(event);
}

void GridPointer::MouseMove(int Button, int Shift, double X, double Y)
{
    window_.ShowClock();
    window_.ShowCrosshair();
    pointer_.CellX = ToInt16(CellOf(X));
    pointer_.CellY = ToInt16(CellOf(Y));
    window_.ShowCell(pointer_.CellX, pointer_.CellY);
    if (Button == 0)
        return;
    const GridEvent event{Button, Shift, X, Y, window_.ButtonColour(Button)};
    if (GridTool* tool = Current())
        tool->MouseMove(event);
}

void GridPointer::MouseUp(int Button, int Shift, double X, double Y)
{
    const GridEvent event{Button, Shift, X, Y, window_.ButtonColour(Button)};
    if (GridTool* tool = Current())
        tool->MouseUp(event);
}
