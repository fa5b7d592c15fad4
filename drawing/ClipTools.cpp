#include "ClipTools.h"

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
    StampClip(c_.Ikon, c_.picCap, c_.Clip, CellOf(e.X), CellOf(e.Y));
    c_.View.RefreshGrid(e.LinesOn);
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
    c.Clip = ClipOfFrame(frame.Left(), frame.Top(), frame.Width(), frame.Height());
    CopyClip(c.Ikon, c.picCap, c.Clip);
}

void CutRegion(ClipControls& c, bool linesOn)
{
    CopyRegion(c);
    WhitenClip(c.Ikon, c.Clip);
    c.View.RefreshGrid(linesOn);
}
