#include "ClipTools.h"

#include "DrawingTools.h"
#include "Twips.h"

void CaptureTool::MouseDown(const GridEvent&) { kit_.shCapture.show(); }

void CaptureTool::MouseMove(const GridEvent& e) { StretchBox(kit_.shCapture, kit_.Pointer, e.X, e.Y); }

ToolOutcome CaptureTool::MouseUp(const GridEvent&) { return ToolOutcome::RegionFramed; }

ToolOutcome PasteTool::MouseUp(const GridEvent& e)
{
    kit_.Clip.Stamp(kit_.Ikon, kit_.View.CellOf(e.X), kit_.View.CellOf(e.Y));
    kit_.View.RefreshGrid(e.LinesOn);
    kit_.shCapture.SetWidth(0);
    kit_.shCapture.SetHeight(0);
    kit_.shCapture.hide();
    return ToolOutcome::ClipStamped;
}

void CopyRegion(ToolKit& kit)
{
    kit.shCapture.hide();
    const Shape& frame = kit.shCapture;
    kit.Clip.Copy(kit.Ikon, ClipOfFrame(frame.Left(), frame.Top(), frame.Width(), frame.Height(), kit.View.CellTwips()));
    kit.Clip.ShowIn(kit.picCap);
}

void CutRegion(ToolKit& kit, bool linesOn)
{
    CopyRegion(kit);
    WhitenClip(kit.Ikon, kit.Clip);
    kit.View.RefreshGrid(linesOn);
}
