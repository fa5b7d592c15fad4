#include "PictureBox.h"

#include "FrameUpdates.h"
#include "Transparency.h"
#include "Twips.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

int ButtonValue(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
    }
}

int ButtonsValue(Qt::MouseButtons buttons)
{
    return (buttons & Qt::LeftButton ? 1 : 0) | (buttons & Qt::RightButton ? 2 : 0) | (buttons & Qt::MiddleButton ? 4 : 0);
}

int ShiftValue(Qt::KeyboardModifiers modifiers)
{
    return (modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0)
        | (modifiers & Qt::AltModifier ? 4 : 0);
}

QRect PixelsOfTwips(const QRect& twips)
{
    auto px = [](int v) { return RoundHalfEven(double(v) / TwipsPerPixel); };
    return QRect(px(twips.x()), px(twips.y()), px(twips.width()), px(twips.height()));
}

PictureBox::PictureBox(QWidget* parent, const QRect& twips, Border border, Surface::Scale scale, Paint backColor,
                       Surface::Channels channels)
    : QWidget(parent)
    , border_(border)
    , scale_(scale)
{
    SetBoxTwips(twips);
    own_ = std::make_unique<Surface>(area_.width(), area_.height(), scale, backColor, channels);
    surface_ = own_.get();
    Watch();
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_StaticContents);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
}

void PictureBox::Watch()
{
    const int b = BorderWidth();
    drawingSize_ = surface_->Pixels().size();
    surface_->SetChangeHandler([this, b](const QRect& r) {
        if (const QSize size = surface_->Pixels().size(); size != drawingSize_) {
            drawingSize_ = size;
            checkered_ = showTransparency_ ? QImage(size, QImage::Format_RGB32) : QImage();
            update();
            emit DrawingResized(size);
        } else if (frames_) {
            frames_->Add(r.translated(b, b));
        } else {
            update(r.translated(b, b));
        }
        emit DrawingChanged(r);
    });
}

void PictureBox::ShowDrawing(Surface& drawing)
{
    if (&drawing == surface_)
        return;
    surface_->SetChangeHandler({});
    surface_ = &drawing;
    own_.reset();
    Watch();
    checkered_ = showTransparency_ ? QImage(drawingSize_, QImage::Format_RGB32) : QImage();
    update();
}

void PictureBox::SetBoxTwips(const QRect& twips)
{
    setGeometry(PixelsOfTwips(twips));
    const int b = BorderWidth();
    area_ = QSize(std::max(1, width() - 2 * b), std::max(1, height() - 2 * b));
}

void PictureBox::SetBackColor(Paint c)
{
    surface_->SetBackColor(c);
    surface_->Cls();
}

void PictureBox::SetRepaintsByFrames()
{
    if (!frames_)
        frames_ = new FrameUpdates(this);
}

void PictureBox::SetShowsTransparency(bool on)
{
    if (on == showTransparency_ || !surface_->KeepsAlpha())
        return;
    showTransparency_ = on;
    checkered_ = on ? QImage(surface_->Pixels().size(), QImage::Format_RGB32) : QImage();
    update();
}

void DrawEdge(QPainter& painter, const QRect& box, const QColor& topLeft, const QColor& bottomRight)
{
    // One-pixel fills, which cost far less than lines.
    painter.fillRect(QRect(box.left(), box.top(), box.width(), 1), topLeft);
    painter.fillRect(QRect(box.left(), box.top(), 1, box.height()), topLeft);
    painter.fillRect(QRect(box.left(), box.bottom(), box.width(), 1), bottomRight);
    painter.fillRect(QRect(box.right(), box.top(), 1, box.height()), bottomRight);
}

void PictureBox::PaintBorder(QPainter& painter) const
{
    const QRect r = rect();
    if (border_ == Border::Flat) {
        DrawEdge(painter, r, Qt::black, Qt::black);
        return;
    }
    // A sunken edge: the outer pair of lines in shadow and light, the inner in dark and face.
    const QPalette& pal = palette();
    DrawEdge(painter, r, pal.color(QPalette::Dark), pal.color(QPalette::Light));
    DrawEdge(painter, r.adjusted(1, 1, -1, -1), pal.color(QPalette::Shadow), pal.color(QPalette::Midlight));
}

void PictureBox::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const int b = BorderWidth();
    const QRect area(QPoint(b, b), area_);
    if (!area.contains(event->rect()))
        PaintBorder(painter);
    const QRect drawing = QRect(QPoint(b, b), surface_->Pixels().size()).intersected(area);
    // What the drawing leaves of the area is no part of it.
    const QRegion beyond = QRegion(event->rect().intersected(area)) - drawing;
    for (const QRect& r : beyond)
        painter.fillRect(r, QColor(ToQRgb(surface_->BackColor())));
    const QRect dirty = event->rect().intersected(drawing);
    if (dirty.isEmpty())
        return;
    const QRect pixels = dirty.translated(-b, -b);
    if (showTransparency_) {
        ComposeOverChecker(surface_->Pixels(), checkered_, pixels, Checker);
        painter.drawImage(dirty, checkered_, pixels);
    } else {
        painter.drawImage(dirty, surface_->Shown(), pixels);
    }
}

QPointF PictureBox::InScale(const QPointF& at) const
{
    const double unit = scale_ == Surface::Scale::Twips ? TwipsPerPixel : 1;
    return (at - QPointF(BorderWidth(), BorderWidth())) * unit;
}

void PictureBox::Emit(void (PictureBox::*signal)(int, int, double, double), int button, QMouseEvent* event)
{
    const QPointF at = InScale(event->position());
    emit(this->*signal)(button, ShiftValue(event->modifiers()), at.x(), at.y());
}

std::optional<QPointF> PictureBox::DrawingPoint(const QPointF& at) const
{
    const int b = BorderWidth();
    const QSize area = mouseArea_.isValid() ? mouseArea_.boundedTo(area_) : area_;
    if (at.x() < b || at.y() < b || at.x() >= b + area.width() || at.y() >= b + area.height())
        return std::nullopt;
    return InScale(at);
}

bool PictureBox::OnBox(const QPointF& at) const { return borderIsPart_ || DrawingPoint(at).has_value(); }

void PictureBox::mousePressEvent(QMouseEvent* event)
{
    if (focusPolicy() & Qt::ClickFocus)
        setFocus(Qt::MouseFocusReason);
    pressedInside_ = event->button() == Qt::LeftButton;
    // A second button, while the first is held, belongs to the first press;
    // off the drawing it is no press of its own either.
    const bool first = !(event->buttons() & ~event->button());
    if (first)
        ignoredPress_ = !OnBox(event->position());
    if (ignoredPress_)
        return;
    if (!first && !OnBox(event->position())) {
        ignoredButtons_ |= event->button();
        return;
    }
    Emit(&PictureBox::MouseDown, ButtonValue(event->button()), event);
}

void PictureBox::mouseMoveEvent(QMouseEvent* event)
{
    if (!ignoredPress_ && event->buttons() != Qt::NoButton)
        Emit(&PictureBox::MouseMove, ButtonsValue(event->buttons()), event);
    else if (OnBox(event->position()))
        Emit(&PictureBox::MouseMove, 0, event);
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event)
{
    if (ignoredButtons_ & event->button())
        ignoredButtons_ &= ~event->button();
    else if (!ignoredPress_)
        Emit(&PictureBox::MouseUp, ButtonValue(event->button()), event);
    if (event->buttons() == Qt::NoButton)
        ignoredPress_ = false;
    if (event->button() == Qt::LeftButton && pressedInside_ && rect().contains(event->position().toPoint())) {
        pressedInside_ = false;
        emit Click();
    }
}

void PictureBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second press of a double-click is a press like the first.
    mousePressEvent(event);
    emit DblClick();
}

void PictureBox::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat())
        emit Click();
    else
        QWidget::keyPressEvent(event);
}
