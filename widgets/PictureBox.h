#pragma once

#include "Colour.h"
#include "Surface.h"

#include <QWidget>
#include <memory>
#include <optional>

class FrameUpdates;
class QPainter;

// A picture box: a control that shows a persistent drawing (a Surface) inside
// a 3-D or flat border and reports the mouse in its own scale. The drawing
// stands at the top-left of the drawing area; where it is smaller than the
// area, the rest shows the back colour.
class PictureBox : public QWidget {
    Q_OBJECT
public:
    enum class Border { ThreeD, Flat };

    // The outer box is given in twips of the container; the drawing is as
    // large as the area inside the border.
    PictureBox(QWidget* parent, const QRect& twips, Border border, Surface::Scale scale, Paint backColor,
               Surface::Channels channels = Surface::Channels::Colour);
    int BorderWidth() const { return border_ == Border::ThreeD ? 2 : 1; }
    // The box moved or made another size, in twips of the container; the
    // drawing keeps its own size.
    void SetBoxTwips(const QRect& twips);
    // The area inside the border, in pixels.
    QSize DrawingArea() const { return area_; }

    Surface& Drawing() { return *surface_; }
    const Surface& Drawing() const { return *surface_; }
    // The box shows another's drawing from now on, in place of its own,
    // and reports its changes as its own.
    void ShowDrawing(Surface& drawing);

    Paint BackColor() const { return surface_->BackColor(); }
    // Like any picture box with a persistent drawing, a new back colour clears
    // it; a paint that is not opaque shows over a checker.
    void SetBackColor(Paint c);

    // Whether a drawing that keeps alpha shows what is not opaque over a
    // checker of Checker-pixel squares, or as an opaque box would.
    static constexpr int Checker = 4;
    bool ShowsTransparency() const { return showTransparency_; }
    void SetShowsTransparency(bool on);
    // A drawing that changes under a stroke, as the real-size icon does,
    // repaints at most once a frame of the screen (the first change at once).
    void SetRepaintsByFrames();

    void SetPicture(const QImage& picture) { surface_->SetPicture(picture); }

    // Whether the border is part of the box for the mouse, as on a button
    // (by default), or only a frame around the drawing, as on the grid. Then
    // a press or a move with no button held over the border raises nothing,
    // and a press there starts nothing: its moves are moves with no button
    // and its release raises nothing. A press inside is followed by every
    // move and the closing release, wherever the pointer goes.
    void SetBorderIsPartOfBox(bool part) { borderIsPart_ = part; }
    // Only this part of the drawing area, from its top-left, is drawing for
    // the mouse; the rest of it is as the border is (the grid's ground past
    // its last cell). By default the whole area.
    void SetMouseArea(QSize pixels) { mouseArea_ = pixels; }
    // A point of the box (in its own pixels) in the box's scale, measured as
    // the mouse events are; none over the border or outside the box.
    std::optional<QPointF> DrawingPoint(const QPointF& at) const;
    const QImage& Picture() const { return surface_->Picture(); }

signals:
    // Button: 1 left, 2 right, 4 middle (in moves, the held buttons summed);
    // Shift: 1 Shift, 2 Ctrl, 4 Alt; X, Y in the box's scale from the drawing area's top-left.
    void MouseDown(int Button, int Shift, double X, double Y);
    void MouseMove(int Button, int Shift, double X, double Y);
    void MouseUp(int Button, int Shift, double X, double Y);
    void Click();
    void DblClick();
    // The drawing changed, by whatever means, within these pixels of it.
    void DrawingChanged(const QRect& pixels);
    // The drawing is now of another size (raised before its DrawingChanged).
    void DrawingResized(QSize pixels);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPointF InScale(const QPointF& at) const;
    void Emit(void (PictureBox::*signal)(int, int, double, double), int button, QMouseEvent* event);
    void PaintBorder(QPainter& painter) const;
    bool OnBox(const QPointF& at) const;
    void Watch();

    Border border_;
    Surface::Scale scale_;
    QSize area_;
    QSize mouseArea_;
    std::unique_ptr<Surface> own_;
    Surface* surface_ = nullptr;
    QSize drawingSize_;
    bool pressedInside_ = false;
    bool borderIsPart_ = true;
    bool ignoredPress_ = false;       // the buttons held came down on the border
    Qt::MouseButtons ignoredButtons_; // pressed off the drawing while another was held
    bool showTransparency_ = false;
    FrameUpdates* frames_ = nullptr;
    QImage checkered_; // the drawing over the checker, while that shows
};

// A one-pixel frame around box: its top and left edges in one colour, its
// bottom and right edges in another (raised or sunken, as the colours say).
void DrawEdge(QPainter& painter, const QRect& box, const QColor& topLeft, const QColor& bottomRight);

// A control's box in twips turned into logical pixels.
QRect PixelsOfTwips(const QRect& twips);

// The mouse buttons and modifier keys of an event as the editor numbers them.
int ButtonValue(Qt::MouseButton button);
int ButtonsValue(Qt::MouseButtons buttons);
int ShiftValue(Qt::KeyboardModifiers modifiers);
