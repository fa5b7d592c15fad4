#pragma once

#include <QObject>
#include <QRect>
#include <QTimer>
#include <functional>

class QWidget;

// Repaints asked for faster than a screen shows them, gathered: the first
// after a pause goes at once, the rest together once a frame of the screen
// has gone by. A stroke's moves come many times a frame; only the grid under
// the hand need follow each one.
class FrameUpdates : public QObject {
public:
    // Each gathered rectangle goes to flush; by default to widget's update.
    explicit FrameUpdates(QWidget* widget, std::function<void(const QRect&)> flush = {});

    void Add(const QRect& r);
    // What is gathered is dropped: the whole widget is painted anyway.
    void Discard() { pending_ = QRect(); }
    bool Pending() const { return !pending_.isEmpty(); }

private:
    void Send();

    QWidget* widget_;
    std::function<void(const QRect&)> flush_;
    QTimer frame_{this};
    QRect pending_;
};
