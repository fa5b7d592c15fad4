#include "ClipRegion.h"

#include "Twips.h"

#include <cmath>

void CaptureTool::MouseDown(const GridEvent&) { c_.shCapture.show(); }

void CaptureTool::MouseMove(const GridEvent& e)
{
    const PointerState& p = c_.Pointer;
    c_.shCapture.SetLeft(e.X > p.StartX ? p.StartX : e.X);
    c_.shCapture.SetTop(e.Y > p.StartY ? p.StartY : e.Y);
    c_.shCapture.SetWidth(std::abs(p.StartX - e.X));
    c_.shCapture.SetHeight(std::abs(p.StartY - e.Y));
}

void CaptureTool::MouseUp(const GridEvent&)
{
    c_.cmdCopy.setEnabled(true);
    c_.cmdCut.setEnabled(true);
}

void PasteTool::MouseUp(const GridEvent& e)
{
    const int px = CellOf(e.X), py = CellOf(e.Y);
    const ClipState& clip = c_.Clip;
    // Whatever falls outside the image is cut off.
    c_.Ikon.PaintPicture(c_.picCap.Image(), px, py, 0, 0, clip.Width(), clip.Height());
    c_.View.RefreshGrid();
    c_.shCapture.SetWidth(0);
    c_.shCapture.SetHeight(0);
    c_.shCapture.hide();
}

void CopyRegion(ClipControls& c)
{
    c.cmdPaste.setEnabled(true);
    c.cmdCopy.setEnabled(false);
    c.cmdCut.setEnabled(false);
    c.shCapture.hide();
    const Shape& frame = c.shCapture;
    // From the cell under the frame's top-left corner to the cell under its
    // bottom-right corner, both included; the sums are rounded, not the parts.
    ClipState& clip = c.Clip;
    clip.ClipLeft = ToInt16(CellOf(frame.Left()));
    clip.ClipTop = ToInt16(CellOf(frame.Top()));
    clip.ClipRight = ToInt16(CellOf(frame.Left() + frame.Width()));
    clip.ClipBottom = ToInt16(CellOf(frame.Top() + frame.Height()));
    c.picCap.Cls();
    // Pixels of the clip beyond the image are not copied: the clip box keeps its back colour there.
    c.picCap.PaintPicture(c.Ikon.Image(), 0, 0, clip.ClipLeft, clip.ClipTop, clip.Width(), clip.Height());
}

void CutRegion(ClipControls& c)
{
    CopyRegion(c);
    const ClipState& clip = c.Clip;
    c.Ikon.FilledBox(clip.ClipLeft, clip.ClipTop, clip.ClipRight, clip.ClipBottom, White);
    c.View.RefreshGrid();
}
