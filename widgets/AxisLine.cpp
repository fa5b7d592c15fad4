#include "AxisLine.h"

#include <QPainter>

AxisLine::AxisLine(QWidget* container, int originPixels, Direction direction)
    : QWidget(container)
    , origin_(originPixels)
    , direction_(direction)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    hide();
}

void AxisLine::Span(int extent)
{
    // The core from the middle's first pixel, an edge before it and after it.
    const int core = extent % 2 == 0 ? 2 : 1, first = (extent - core) / 2;
    const int across = first - 1, width = core + 2;
    if (direction_ == Direction::Upright)
        setGeometry(origin_ + across, origin_, width, extent);
    else
        setGeometry(origin_, origin_ + across, extent, width);
}

void AxisLine::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(Edge));
    const QRect core = direction_ == Direction::Upright ? rect().adjusted(1, 0, -1, 0) : rect().adjusted(0, 1, 0, -1);
    painter.fillRect(core, QColor(Core));
}
