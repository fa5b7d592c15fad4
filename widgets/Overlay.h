#pragma once

#include "Colour.h"

#include <QWidget>

// Outlines that lie over a picture box's drawing without being part of it:
// the rubber bands and the capture frame. Positions are in the container's
// twips, measured from the top-left of its drawing area; the mouse passes
// through them to the box below.
class Shape : public QWidget {
public:
    enum class Kind { Rectangle, Circle };
    enum class Style { Solid, DashDot };

    Shape(QWidget* container, int originPixels, Kind kind, double left, double top, double width, double height);

    double Left() const { return left_; }
    double Top() const { return top_; }
    double Width() const { return width_; }
    double Height() const { return height_; }
    void SetLeft(double v)
    {
        left_ = v;
        Relayout();
    }
    void SetTop(double v)
    {
        top_ = v;
        Relayout();
    }
    void SetWidth(double v)
    {
        width_ = v;
        Relayout();
    }
    void SetHeight(double v)
    {
        height_ = v;
        Relayout();
    }

    Colour BorderColor = SystemColour(8);
    Style BorderStyle = Style::Solid;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void Relayout();

    int origin_;
    Kind kind_;
    double left_, top_, width_, height_;
};

class LineShape : public QWidget {
public:
    LineShape(QWidget* container, int originPixels);

    double X1() const { return x1_; }
    double Y1() const { return y1_; }
    double X2() const { return x2_; }
    double Y2() const { return y2_; }
    void SetEnds(double x1, double y1, double x2, double y2);

    Colour BorderColor = SystemColour(8);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    int origin_;
    double x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
};
