#include "GridPointer.h"

#include "Twips.h"

GridPointer::GridPointer(ToolKit& kit, Mirror& mirror)
    : pointer_(kit.Pointer)
    , view_(kit.View)
    , ikon_(kit.Ikon)
    , mirror_(mirror)
{
    for (std::size_t code = 0; code < ToolTable.size(); ++code)
        tools_[code] = ToolTable[code].make(kit);
}

GridTool* GridPointer::Behaviour(int tool) const
{
    return tool >= 0 && static_cast<std::size_t>(tool) < tools_.size() ? tools_[static_cast<std::size_t>(tool)].get() : nullptr;
}

template <typename Act>
ToolOutcome GridPointer::InMirror(int tool, const GridEvent& e, Act act)
{
    if (!DrawsInMirror(tool) || !mirror_.On())
        return act();
    // The tool's repaint of the grid waits for the images, to show both at once.
    const GridView::Hold repaint(view_);
    ToolOutcome outcome = ToolOutcome::None;
    std::vector<QPoint> images;
    {
        const Surface::Coverage covered(ikon_);
        outcome = act();
        images = MirrorImagesToLay(covered, mirror_.Axes());
    }
    mirror_.LayImages(images, e);
    mirror_.FollowRubberBands();
    return outcome;
}

void GridPointer::MouseDown(int tool, const GridEvent& e)
{
    pointer_.StartX = ToInt16(RoundHalfEven(e.X));
    pointer_.StartY = ToInt16(RoundHalfEven(e.Y));
    if (GridTool* behaviour = Behaviour(tool))
        InMirror(tool, e, [&] {
            behaviour->MouseDown(e);
            return ToolOutcome::None;
        });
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
        InMirror(tool, e, [&] {
            behaviour->MouseMove(e);
            return ToolOutcome::None;
        });
}

ToolOutcome GridPointer::MouseUp(int tool, const GridEvent& e)
{
    GridTool* behaviour = Behaviour(tool);
    return behaviour ? InMirror(tool, e, [&] { return behaviour->MouseUp(e); }) : ToolOutcome::None;
}
