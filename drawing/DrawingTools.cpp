#include "DrawingTools.h"

#include "Twips.h"

#include <cmath>

void PencilTool::Paint(int cellX, int cellY, const GridEvent& e)
{
    // Cells far from the grid (at 32, more than about 217 away) have no 16-bit corner.
    const int cell = kit_.View.CellTwips();
    if (!FitsInt16(cellX * cell) || !FitsInt16(cellY * cell))
        return;
    kit_.View.PaintCell(static_cast<std::int16_t>(cellX * cell), static_cast<std::int16_t>(cellY * cell), e.colour, e.LinesOn);
}

void PencilTool::MouseDown(const GridEvent& e)
{
    // The cell under the press itself, not the one a move last left behind:
    // a press may come with no move before it.
    const PointerState& p = kit_.Pointer;
    Paint(kit_.View.CellOfWhole(p.StartX), kit_.View.CellOfWhole(p.StartY), e);
}

void PencilTool::MouseMove(const GridEvent& e)
{
    PointerState& p = kit_.Pointer;
    if (e.Shift != 0) {
        const float dx = static_cast<float>(std::abs(e.X - p.StartX));
        const float dy = static_cast<float>(std::abs(e.Y - p.StartY));
        if (dy < dx)
            p.CellY = ToInt16(kit_.View.CellOfWhole(p.StartY));
        else
            p.CellX = ToInt16(kit_.View.CellOfWhole(p.StartX));
    }
    Paint(p.CellX, p.CellY, e);
}

void RubberBandTool::MouseDown(const GridEvent&)
{
    dragged_ = false;
    preview_.show();
}

void RubberBandTool::MouseMove(const GridEvent& e)
{
    dragged_ = true;
    Stretch(e);
}

ToolOutcome RubberBandTool::MouseUp(const GridEvent& e)
{
    Draw(e);
    kit_.View.RefreshGrid(e.LinesOn);
    Reset();
    preview_.hide();
    return ToolOutcome::None;
}

void LineTool::Stretch(const GridEvent& e) { kit_.shLine.SetEnds(kit_.Pointer.StartX, kit_.Pointer.StartY, e.X, e.Y); }

void LineTool::Draw(const GridEvent& e)
{
    if (!Dragged()) {
        // A click: the pixel under it, rather than the ends the last line left.
        kit_.Ikon.PSet(kit_.View.CellOfWhole(kit_.Pointer.StartX), kit_.View.CellOfWhole(kit_.Pointer.StartY), e.colour);
        return;
    }
    const GridView& view = kit_.View;
    const int x1 = view.CellOf(kit_.shLine.X1()), y1 = view.CellOf(kit_.shLine.Y1());
    const int x2 = view.CellOf(kit_.shLine.X2()), y2 = view.CellOf(kit_.shLine.Y2());
    kit_.Ikon.Line(x1, y1, x2, y2, e.colour);
    // A line leaves its end pixel unpainted; the tool wants both ends.
    kit_.Ikon.PSet(x2, y2, e.colour);
}

void LineTool::Reset() { kit_.shLine.SetEnds(0, 0, 0, 0); }

void StretchBox(Shape& box, const PointerState& p, double X, double Y)
{
    box.SetLeft(X > p.StartX ? p.StartX : X);
    box.SetTop(Y > p.StartY ? p.StartY : Y);
    box.SetWidth(std::abs(p.StartX - X));
    box.SetHeight(std::abs(p.StartY - Y));
}

void BoxTool::Stretch(const GridEvent& e) { StretchBox(kit_.shRect, kit_.Pointer, e.X, e.Y); }

void BoxTool::Draw(const GridEvent& e)
{
    Surface& ikon = kit_.Ikon;
    const PointerState& p = kit_.Pointer;
    ikon.FillStyle = filled_ ? Surface::FillSolid : Surface::FillTransparent;
    const GridView& view = kit_.View;
    const int x1 = view.CellOfWhole(p.StartX), y1 = view.CellOfWhole(p.StartY);
    const int x2 = view.CellOf(e.X), y2 = view.CellOf(e.Y);
    if (filled_)
        ikon.FilledBox(x1, y1, x2, y2, e.colour);
    else
        ikon.Box(x1, y1, x2, y2, e.colour);
}

void BoxTool::Reset()
{
    kit_.shRect.SetWidth(0);
    kit_.shRect.SetHeight(0);
}

void CircleTool::Stretch(const GridEvent& e)
{
    const PointerState& p = kit_.Pointer;
    // The preview's 2r is a 16-bit value; a drag farther than that keeps the largest circle.
    const int r = std::min(RoundHalfEven(std::hypot(p.StartX - e.X, p.StartY - e.Y)), INT16_MAX / 2);
    kit_.shCircle.SetWidth(2 * r);
    kit_.shCircle.SetHeight(2 * r);
    kit_.shCircle.SetLeft(p.StartX - r);
    kit_.shCircle.SetTop(p.StartY - r);
}

void CircleTool::Draw(const GridEvent& e)
{
    Surface& ikon = kit_.Ikon;
    const PointerState& p = kit_.Pointer;
    ikon.FillStyle = filled_ ? Surface::FillSolid : Surface::FillTransparent;
    ikon.FillColor = e.colour;
    // Width is 2r twips, so this is the drag distance in cells, fraction
    // kept: at 32, Width / 300.
    const GridView& view = kit_.View;
    const double radius = kit_.shCircle.Width() / (2.0 * view.CellTwips());
    ikon.Circle(view.CellOfWhole(p.StartX), view.CellOfWhole(p.StartY), radius, e.colour);
}

void CircleTool::Reset()
{
    kit_.shCircle.SetWidth(0);
    kit_.shCircle.SetHeight(0);
}

ToolOutcome TextTool::MouseUp(const GridEvent& e)
{
    Surface& ikon = kit_.Ikon;
    ikon.CurrentX = kit_.View.CellOf(e.X) - ikon.TextWidth(e.Text) / 2;
    ikon.CurrentY = kit_.View.CellOf(e.Y) - ikon.TextHeight(e.Text) / 2;
    ikon.ForeColor = e.colour;
    ikon.Print(e.Text);
    kit_.View.RefreshGrid(e.LinesOn);
    return ToolOutcome::None;
}

ToolOutcome FillTool::MouseUp(const GridEvent& e)
{
    Surface& ikon = kit_.Ikon;
    const PointerState& p = kit_.Pointer;
    ikon.FillStyle = Surface::FillSolid;
    ikon.FillColor = e.colour;
    ikon.PictureFromImage();
    // The bounding pixel comes from the release, the start from the press; a
    // pixel's opacity is part of its colour, so the fill never runs from a
    // white body into a transparent ground that shows white.
    const GridView& view = kit_.View;
    ikon.FloodFillLike(view.CellOfWhole(p.StartX), view.CellOfWhole(p.StartY), view.CellOf(e.X), view.CellOf(e.Y));
    kit_.View.RefreshGrid(e.LinesOn);
    return ToolOutcome::None;
}
