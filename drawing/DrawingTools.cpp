#include "DrawingTools.h"

#include "Twips.h"

#include <QLineEdit>
#include <cmath>

void PencilTool::Paint(int cellX, int cellY, const GridEvent& e)
{
    // Cells more than about 217 away from the grid have no 16-bit corner.
    if (!FitsInt16(cellX * CellSize) || !FitsInt16(cellY * CellSize))
        return;
    canvas_.View.PaintCell(static_cast<std::int16_t>(cellX * CellSize), static_cast<std::int16_t>(cellY * CellSize), e.colour,
                           e.LinesOn);
}

void PencilTool::MouseDown(const GridEvent& e)
{
    // The cell under the press itself, not the one a move last left behind:
    // a press may come with no move before it.
    const PointerState& p = canvas_.Pointer;
    Paint(CellOfWhole(p.StartX), CellOfWhole(p.StartY), e);
}

void PencilTool::MouseMove(const GridEvent& e)
{
    PointerState& p = canvas_.Pointer;
    if (e.Shift != 0) {
        const float dx = static_cast<float>(std::abs(e.X - p.StartX));
        const float dy = static_cast<float>(std::abs(e.Y - p.StartY));
        if (dy < dx)
            p.CellY = ToInt16(CellOfWhole(p.StartY));
        else
            p.CellX = ToInt16(CellOfWhole(p.StartX));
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

void RubberBandTool::MouseUp(const GridEvent& e)
{
    Draw(e);
    canvas_.View.RefreshGrid(e.LinesOn);
    Reset();
    preview_.hide();
}

void LineTool::Stretch(const GridEvent& e)
{
    shLine_.SetEnds(canvas_.Pointer.StartX, canvas_.Pointer.StartY, e.X, e.Y);
}

void LineTool::Draw(const GridEvent& e)
{
    if (!Dragged()) {
        // A click: the pixel under it, rather than the ends the last line left.
        canvas_.Ikon.PSet(CellOfWhole(canvas_.Pointer.StartX), CellOfWhole(canvas_.Pointer.StartY), e.colour);
        return;
    }
    const int x1 = CellOf(shLine_.X1()), y1 = CellOf(shLine_.Y1());
    const int x2 = CellOf(shLine_.X2()), y2 = CellOf(shLine_.Y2());
    canvas_.Ikon.Line(x1, y1, x2, y2, e.colour);
    // A line leaves its end pixel unpainted; the tool wants both ends.
    canvas_.Ikon.PSet(x2, y2, e.colour);
}

void LineTool::Reset() { shLine_.SetEnds(0, 0, 0, 0); }

void BoxTool::Stretch(const GridEvent& e)
{
    const PointerState& p = canvas_.Pointer;
    shRect_.SetLeft(e.X > p.StartX ? p.StartX : e.X);
    shRect_.SetTop(e.Y > p.StartY ? p.StartY : e.Y);
    shRect_.SetWidth(std::abs(p.StartX - e.X));
    shRect_.SetHeight(std::abs(p.StartY - e.Y));
}

void BoxTool::Draw(const GridEvent& e)
{
    Surface& ikon = canvas_.Ikon;
    const PointerState& p = canvas_.Pointer;
    ikon.FillStyle = filled_ ? Surface::FillSolid : Surface::FillTransparent;
    const int x1 = CellOfWhole(p.StartX), y1 = CellOfWhole(p.StartY);
    const int x2 = CellOf(e.X), y2 = CellOf(e.Y);
    if (filled_)
        ikon.FilledBox(x1, y1, x2, y2, e.colour);
    else
        ikon.Box(x1, y1, x2, y2, e.colour);
}

void BoxTool::Reset()
{
    shRect_.SetWidth(0);
    shRect_.SetHeight(0);
}

void CircleTool::Stretch(const GridEvent& e)
{
    const PointerState& p = canvas_.Pointer;
    // The preview's 2r is a 16-bit value; a drag farther than that keeps the largest circle.
    const int r = std::min(RoundHalfEven(std::hypot(p.StartX - e.X, p.StartY - e.Y)), INT16_MAX / 2);
    shCircle_.SetWidth(2 * r);
    shCircle_.SetHeight(2 * r);
    shCircle_.SetLeft(p.StartX - r);
    shCircle_.SetTop(p.StartY - r);
}

void CircleTool::Draw(const GridEvent& e)
{
    Surface& ikon = canvas_.Ikon;
    const PointerState& p = canvas_.Pointer;
    ikon.FillStyle = filled_ ? Surface::FillSolid : Surface::FillTransparent;
    ikon.FillColor = e.colour;
    // Width is 2r twips, so this is the drag distance in cells, fraction kept.
    const double radius = shCircle_.Width() / 300.0;
    ikon.Circle(CellOfWhole(p.StartX), CellOfWhole(p.StartY), radius, e.colour);
}

void CircleTool::Reset()
{
    shCircle_.SetWidth(0);
    shCircle_.SetHeight(0);
}

void TextTool::MouseUp(const GridEvent& e)
{
    Surface& ikon = canvas_.Ikon;
    const QString s = txtAlpha_.text();
    ikon.CurrentX = CellOf(e.X) - ikon.TextWidth(s) / 2;
    ikon.CurrentY = CellOf(e.Y) - ikon.TextHeight(s) / 2;
    ikon.ForeColor = e.colour;
    ikon.Print(s);
    canvas_.View.RefreshGrid(e.LinesOn);
}

void FillTool::MouseUp(const GridEvent& e)
{
    Surface& ikon = canvas_.Ikon;
    const PointerState& p = canvas_.Pointer;
    ikon.FillStyle = Surface::FillSolid;
    ikon.FillColor = e.colour;
    ikon.SetPicture(ikon.Image());
    // The bounding colour comes from the release pixel, the start from the press pixel.
    const Colour target = ikon.Point(CellOf(e.X), CellOf(e.Y));
    ikon.FloodFill(CellOfWhole(p.StartX), CellOfWhole(p.StartY), target);
    canvas_.View.RefreshGrid(e.LinesOn);
}
