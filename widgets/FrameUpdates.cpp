/*
 * Rectangles added while the single-shot timer runs are united into one, which its timeout
 * flushes; with the timer idle, Add flushes at once.
 */
#include "FrameUpdates.h"

#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <utility>

FrameUpdates::FrameUpdates(QWidget* widget, std::function<void(const QRect&)> flush)
    : QObject(widget)
    , widget_(widget)
    , flush_(std::move(flush))
{
    if (!flush_)
        flush_ = [widget](const QRect& r) { widget->update(r); };
    frame_.setSingleShot(true);
    connect(&frame_, &QTimer::timeout, this, &FrameUpdates::Send);
}

void FrameUpdates::Add(const QRect& r)
{
    pending_ |= r;
    if (!frame_.isActive())
        Send();
}

void FrameUpdates::Send()
{
    if (pending_.isEmpty())
        return;
    flush_(std::exchange(pending_, QRect()));
    const QScreen* screen = widget_->screen();
    const qreal hertz = screen ? screen->refreshRate() : 60;
    // A 60 Hz screen gives 16 ms; the clamp keeps the wait from 4 to 33 ms.
    frame_.start(int(1000 / std::clamp<qreal>(hertz, 30, 240)));
}
