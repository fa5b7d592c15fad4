#pragma once

#include "GridTool.h"

// Paints one cell per event, straight into the grid and the image; with a
// modifier key held the stroke keeps to the press row or column.
class PencilTool : public GridTool {
public:
    explicit PencilTool(ToolKit& kit)
        : kit_(kit)
    { }
    void MouseDown(const GridEvent& e) override;
    void MouseMove(const GridEvent& e) override;

private:
    void Paint(int cellX, int cellY, const GridEvent& e);
    ToolKit& kit_;
};

// Press, drag with a preview over the grid, release to draw into the image:
// the shape tools differ only in their preview and their drawing.
class RubberBandTool : public GridTool {
public:
    void MouseDown(const GridEvent& e) override;
    void MouseMove(const GridEvent& e) override;
    ToolOutcome MouseUp(const GridEvent& e) override;

protected:
    RubberBandTool(ToolKit& kit, QWidget& preview)
        : kit_(kit)
        , preview_(preview)
    { }
    virtual void Stretch(const GridEvent& e) = 0;
    virtual void Draw(const GridEvent& e) = 0;
    virtual void Reset() = 0;
    // Whether the pointer moved with the button held since the press.
    bool Dragged() const { return dragged_; }

    ToolKit& kit_;

private:
    QWidget& preview_;
    bool dragged_ = false;
};

class LineTool : public RubberBandTool {
public:
    explicit LineTool(ToolKit& kit)
        : RubberBandTool(kit, kit.shLine)
    { }

private:
    void Stretch(const GridEvent& e) override;
    void Draw(const GridEvent& e) override;
    void Reset() override;
};

class BoxTool : public RubberBandTool {
public:
    BoxTool(ToolKit& kit, bool filled)
        : RubberBandTool(kit, kit.shRect)
        , filled_(filled)
    { }

private:
    void Stretch(const GridEvent& e) override;
    void Draw(const GridEvent& e) override;
    void Reset() override;
    bool filled_;
};

class CircleTool : public RubberBandTool {
public:
    CircleTool(ToolKit& kit, bool filled)
        : RubberBandTool(kit, kit.shCircle)
        , filled_(filled)
    { }

private:
    void Stretch(const GridEvent& e) override;
    void Draw(const GridEvent& e) override;
    void Reset() override;
    bool filled_;
};

// Stamps the event's text, centred on the release pixel's top-left corner.
class TextTool : public GridTool {
public:
    explicit TextTool(ToolKit& kit)
        : kit_(kit)
    { }
    ToolOutcome MouseUp(const GridEvent& e) override;

private:
    ToolKit& kit_;
};

// Fills from the press pixel the area of the colour and opacity found under the release pixel.
class FillTool : public GridTool {
public:
    explicit FillTool(ToolKit& kit)
        : kit_(kit)
    { }
    ToolOutcome MouseUp(const GridEvent& e) override;

private:
    ToolKit& kit_;
};

// The box from the press point to the pointer, whichever way the drag goes:
// the rectangle's preview and the capture frame alike.
void StretchBox(Shape& box, const PointerState& p, double X, double Y);
