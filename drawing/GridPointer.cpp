#include "GridPointer.h"

#include "Twips.h"

GridPointer::GridPointer(ToolKit& kit)
    : pointer_(kit.Pointer)
    , view_(kit.View)
{
    for (std::size_t code = 0; code < ToolTable.size(); ++code)
        tools_[code] = ToolTable[code].make(kit);
}

GridTool* GridPointer::Behaviour(int tool) const
{
    return tool >= 0 && static_cast<std::size_t>(tool) < tools_.size() ? tools_[static_cast<std::size_t>(tool)].get() : nullptr;
}

void GridPointer::MouseDown(int tool, const GridEvent& e)
{
    pointer_.StartX = ToInt16(RoundHalfEven(e.X));
    pointer_.StartY = ToInt16(RoundHalfEven(e.Y));
    if (GridTool* behaviour = Behaviour(tool))
        behaviour->MouseDown(e);
}

void GridPointer::Track(double X, double Y)
{
    pointer_.CellX = ToInt16(view_.CellOf(X));
    pointer_.CellY = ToInt16(view_.CellOf(Y));
}

void GridPointer::MouseMove(int tool, const GridEvent& e)
{
    if (e.Button == 0)
        return;
    if (GridTool* behaviour = Behaviour(tool))
        behaviour->MouseMove(e);
}

ToolOutcome GridPointer::MouseUp(int tool, const GridEvent& e)
{
    GridTool* behaviour = Behaviour(tool);
    return behaviour ? behaviour->MouseUp(e) : ToolOutcome::None;
}
