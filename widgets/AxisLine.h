#pragma once

#include <QRgb>
#include <QWidget>

// A mirror's axis over a picture box's drawing: a core of Core between two
// edges of Edge, one pixel each, so that it shows over any colour, over the
// grid's lines and over the transparency checker. It lies along the centre
// of the drawn area, from the top-left of the drawing area at origin pixels
// of its container; the mouse passes through it to the box below.
class AxisLine : public QWidget {
public:
    enum class Direction { Upright, Level };
    static constexpr QRgb Core = qRgb(192, 0, 192);
    static constexpr QRgb Edge = qRgb(255, 255, 255);

    AxisLine(QWidget* container, int originPixels, Direction direction);

    // Across the drawn area, extent pixels a side: for an even extent a core
    // of two pixels either side of the middle, for an odd one the middle
    // pixel alone.
    void Span(int extent);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    int origin_;
    Direction direction_;
};
