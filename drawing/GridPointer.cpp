#include "GridPointer.h"

#include "Twips.h"

GridPointer::GridPointer(PointerState& pointer, const std::int16_t& tool)
    : pointer_(pointer)
    , tool_(tool)
{
}

void GridPointer::SetTool(int code, GridTool* behaviour) { tools_.at(static_cast<std::size_t>(code)) = behaviour; }

GridTool* GridPointer::Current() const
{
    return tool_ >= 0 && static_cast<std::size_t>(tool_) < tools_.size() ? tools_[static_cast<std::size_t>(tool_)] : nullptr;
}

void GridPointer::MouseDown(const GridEvent& e)
{
    pointer_.StartX = ToInt16(RoundHalfEven(e.X));
    pointer_.StartY = ToInt16(RoundHalfEven(e.Y));
    if (GridTool* tool = Current())
        tool->MouseDown(e);
}

void GridPointer::Track(double X, double Y)
{
    pointer_.CellX = ToInt16(CellOf(X));
    pointer_.CellY = ToInt16(CellOf(Y));
}

void GridPointer::MouseMove(const GridEvent& e)
{
    if (e.Button == 0)
        return;
    if (GridTool* tool = Current())
        tool->MouseMove(e);
}

void GridPointer::MouseUp(const GridEvent& e)
{
    if (GridTool* tool = Current())
        tool->MouseUp(e);
}
