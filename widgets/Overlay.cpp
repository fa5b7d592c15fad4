#include "Overlay.h"

#include "Twips.h"

#include <QPainter>
#include <algorithm>

namespace {

// Overlays can be stretched far past the grid; widget geometry stays within
// a range the window system accepts.
int ToScreen(double twips) { return std::clamp(RoundHalfEven(twips / TwipsPerPixel), -30000, 30000); }

void Prepare(QWidget* w)
{
    w->setAttribute(Qt::WA_TransparentForMouseEvents);
    w->setAttribute(Qt::WA_NoSystemBackground);
    w->setFocusPolicy(Qt::NoFocus);
    w->hide();
}

} // namespace

Shape::Shape(QWidget* container, int originPixels, Kind kind, double left, double top, double width, double height)
    : QWidget(container)
    , origin_(originPixels)
    , kind_(kind)
    , left_(left)
    , top_(top)
    , width_(width)
    , height_(height)
{
    Prepare(this);
    Relayout();
}

void Shape::Relayout()
{
    const int x = ToScreen(left_), y = ToScreen(top_);
    // The outline is drawn inside the box, so a box of no size is still a dot.
    const int w = std::max(1, ToScreen(left_ + width_) - x), h = std::max(1, ToScreen(top_ + height_) - y);
    setGeometry(origin_ + x, origin_ + y, w, h);
}

void Shape::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QPen pen(QColor(ToQRgb(BorderColor)));
    pen.setWidth(0);
    pen.setStyle(BorderStyle == Style::DashDot ? Qt::DashDotLine : Qt::SolidLine);
    painter.setPen(pen);
    const QRect box = rect().adjusted(0, 0, -1, -1);
    if (kind_ == Kind::Circle) {
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.drawEllipse(box);
    } else {
        painter.drawRect(box);
    }
}

LineShape::LineShape(QWidget* container, int originPixels)
    : QWidget(container)
    , origin_(originPixels)
{
    Prepare(this);
    SetEnds(0, 0, 0, 0);
}

void LineShape::SetEnds(double x1, double y1, double x2, double y2)
{
    x1_ = x1, y1_ = y1, x2_ = x2, y2_ = y2;
    const int left = std::min(ToScreen(x1), ToScreen(x2)), top = std::min(ToScreen(y1), ToScreen(y2));
    const QRect box(left, top, std::abs(ToScreen(x2) - ToScreen(x1)) + 1, std::abs(ToScreen(y2) - ToScreen(y1)) + 1);
    setGeometry(box.translated(origin_, origin_));
    update();
}

void LineShape::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QPen pen(QColor(ToQRgb(BorderColor)));
    pen.setWidth(0);
    painter.setPen(pen);
    const QPoint offset = geometry().topLeft() - QPoint(origin_, origin_);
    painter.drawLine(QPoint(ToScreen(x1_), ToScreen(y1_)) - offset, QPoint(ToScreen(x2_), ToScreen(y2_)) - offset);
}
