#pragma once

#include "GridTool.h"
#include "GridView.h"
#include "Overlay.h"
#include "Surface.h"

class QLineEdit;

// What the drawing tools work on: the image, the grid that shows it, and
// the pointer variables.
struct Canvas {
    Surface& Ikon;
    GridView& View;
    PointerState& Pointer;
};

// Paints one cell per event, straight into the grid and the image; with a
// modifier key held the stroke keeps to the press row or column.
class PencilTool : public GridTool {
public:
    explicit PencilTool(Canvas& canvas) : canvas_(canvas) {}
    void MouseDown(const GridEvent& e) override;
    void MouseMove(const GridEvent& e) override;

private:
    void Paint(int cellX, int cellY, const GridEvent& e);
    Canvas& canvas_;
};

// Press, drag with a preview over the grid, release to draw into the image:
// the shape tools differ only in their preview and their drawing.
class RubberBandTool : public GridTool {
public:
    void MouseDown(const GridEvent& e) override;
    void MouseMove(const GridEvent& e) override;
    void MouseUp(const GridEvent& e) override;

protected:
    RubberBandTool(Canvas& canvas, QWidget& preview) : canvas_(canvas), preview_(preview) {}
    virtual void Stretch(const GridEvent& e) = 0;
    virtual void Draw(const GridEvent& e) = 0;
    virtual void Reset() = 0;
    // Whether the pointer moved with the button held since the press.
    bool Dragged() const { return dragged_; }

    Canvas& canvas_;

private:
    QWidget& preview_;
    bool dragged_ = false;
};

class LineTool : public RubberBandTool {
public:
    LineTool(Canvas& canvas, LineShape& shLine) : RubberBandTool(canvas, shLine), shLine_(shLine) {}

private:
    void Stretch(const GridEvent& e) override;
    void Draw(const GridEvent& e) override;
    void Reset() override;
    LineShape& shLine_;
};

class BoxTool : public RubberBandTool {
public:
    BoxTool(Canvas& canvas, Shape& shRect, bool filled) : RubberBandTool(canvas, shRect), shRect_(shRect), filled_(filled) {}

private:
    void Stretch(const GridEvent& e) override;
    void Draw(const GridEvent& e) override;
    void Reset() override;
    Shape& shRect_;
    bool filled_;
};

class CircleTool : public RubberBandTool {
public:
    CircleTool(Canvas& canvas, Shape& shCircle, bool filled) : RubberBandTool(canvas, shCircle), shCircle_(shCircle), filled_(filled) {}

private:
    void Stretch(const GridEvent& e) override;
    void Draw(const GridEvent& e) override;
    void Reset() override;
    Shape& shCircle_;
    bool filled_;
};

// Stamps the text box's text, centred on the release pixel's top-left corner.
class TextTool : public GridTool {
public:
    TextTool(Canvas& canvas, const QLineEdit& txtAlpha) : canvas_(canvas), txtAlpha_(txtAlpha) {}
    void MouseUp(const GridEvent& e) override;

private:
    Canvas& canvas_;
    const QLineEdit& txtAlpha_;
};

// Fills from the press pixel the area of the colour found under the release pixel.
class FillTool : public GridTool {
public:
    explicit FillTool(Canvas& canvas) : canvas_(canvas) {}
    void MouseUp(const GridEvent& e) override;

private:
    Canvas& canvas_;
};
