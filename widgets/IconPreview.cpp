#include "IconPreview.h"

#include "FrameUpdates.h"
#include "PictureBox.h"
#include "Transparency.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <algorithm>
#include <utility>

namespace {

void FillGround(QImage& image, const QRect& r, IconPreview::Ground kind)
{
    QPainter painter(&image);
    if (kind == IconPreview::Checkered) {
        constexpr int side = IconPreview::Checker;
        painter.fillRect(r, QColor(255, 255, 255));
        for (int y = 0; y < r.height(); y += side)
            for (int x = (y / side % 2) * side; x < r.width(); x += 2 * side)
                painter.fillRect(QRect(r.left() + x, r.top() + y, side, side).intersected(r), QColor(204, 204, 204));
    } else {
        painter.fillRect(r, QColor(kind == IconPreview::Light ? IconPreview::LightGround : IconPreview::DarkGround));
    }
}

} // namespace

IconPreview::IconPreview(const PictureBox& icon, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , icon_(icon)
    , frames_(new FrameUpdates(this, [this](const QRect& pixels) { update(Compose(pixels)); }))
{
    setWindowTitle(QStringLiteral("Vista previa"));
    setAccessibleName(QStringLiteral("Vista previa del icono"));
    // It goes with the editor's window and never keeps the program running alone.
    setAttribute(Qt::WA_QuitOnClose, false);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Opened from the editor's keys, it leaves the keyboard to the editor.
    setAttribute(Qt::WA_ShowWithoutActivating);
    Layout();
    connect(&icon, &PictureBox::DrawingChanged, this, &IconPreview::Changed);
    connect(&icon, &PictureBox::DrawingResized, this, [this] {
        Layout();
        stale_ = true;
        if (isVisible()) {
            stale_ = false;
            Compose(icon_.Drawing().Pixels().rect());
            frames_->Discard();
            update();
        }
    });
}

void IconPreview::Layout()
{
    const int w = icon_.Drawing().WidthPixels(), h = icon_.Drawing().HeightPixels();
    // Three columns as wide as a doubled view; each row's views centred in them.
    const int column = 2 * w + 2 * Pad;
    const auto centred = [column](int i, int width) { return Pad + i * (column + Pad) + (column - width) / 2; };
    int top = Pad;
    std::size_t n = 0;
    for (const int scale : {1, 2}) {
        for (const Ground kind : {Light, Dark, Checkered}) {
            const QRect ground(centred(int(kind), scale * w + 2 * Pad), top, scale * w + 2 * Pad, scale * h + 2 * Pad);
            views_[n++] = View{ground, ground.topLeft() + QPoint(Pad, Pad), scale, 1, kind};
        }
        top += scale * h + 3 * Pad;
    }
    const int width = 3 * column + 4 * Pad;
    const QRect tiled((width - 3 * w - 2 * Pad) / 2, top, 3 * w + 2 * Pad, 3 * h + 2 * Pad);
    views_[n] = View{tiled, tiled.topLeft() + QPoint(Pad, Pad), 1, 3, Light};
    setFixedSize(width, tiled.bottom() + 1 + Pad);

    // The grounds never change: they are drawn once, and the icon over them.
    grounds_ = QImage(size(), QImage::Format_RGB32);
    grounds_.fill(palette().color(QPalette::Mid)); // a mid grey, so that the light ground shows as one too
    for (const View& view : views_)
        FillGround(grounds_, view.ground, view.kind);
    shown_ = grounds_;
}

QRegion IconPreview::Compose(const QRect& pixels)
{
    const QImage& image = icon_.Drawing().Pixels();
    const QRect r = pixels.intersected(image.rect());
    QRegion where;
    for (const View& view : views_) {
        const int s = view.scale;
        for (int ty = 0; ty < view.tiles; ++ty)
            for (int tx = 0; tx < view.tiles; ++tx) {
                const QPoint origin = view.at + QPoint(tx * image.width(), ty * image.height()) * s;
                for (int y = r.top(); y <= r.bottom(); ++y) {
                    const QRgb* from = reinterpret_cast<const QRgb*>(image.constScanLine(y));
                    for (int row = 0; row < s; ++row) {
                        const int line = origin.y() + y * s + row;
                        QRgb* to = reinterpret_cast<QRgb*>(shown_.scanLine(line)) + origin.x();
                        const QRgb* ground = reinterpret_cast<const QRgb*>(grounds_.constScanLine(line)) + origin.x();
                        for (int x = r.left(); x <= r.right(); ++x) {
                            if (qAlpha(from[x]) == 255) {
                                std::fill_n(to + x * s, s, from[x]);
                                continue;
                            }
                            for (int i = x * s; i < (x + 1) * s; ++i)
                                to[i] = Over(from[x], ground[i]);
                        }
                    }
                }
                where += QRect(origin + r.topLeft() * s, r.size() * s);
            }
    }
    return where;
}

void IconPreview::Changed(const QRect& pixels)
{
    if (!isVisible()) {
        stale_ = true;
        return;
    }
    // A frame's changes are painted together, as few rectangles as there are views.
    frames_->Add(pixels);
}

void IconPreview::showEvent(QShowEvent* event)
{
    if (std::exchange(stale_, false))
        Compose(icon_.Drawing().Pixels().rect());
    frames_->Discard(); // the whole window is painted now
    QWidget::showEvent(event);
}

// Closed, the window is only hidden: a closed top-level window loses its
// native window and backing store, which the next open would make again.
void IconPreview::closeEvent(QCloseEvent* event)
{
    event->ignore();
    hide();
}

void IconPreview::paintEvent(QPaintEvent* event)
{
    // One copy of the whole: the painter is clipped to the pixels that changed.
    QPainter painter(this);
    painter.drawImage(event->rect().topLeft(), shown_, event->rect());
}

void IconPreview::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape)
        close();
    else
        QWidget::keyPressEvent(event);
}
