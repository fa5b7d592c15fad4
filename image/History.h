#pragma once

#include "Surface.h"

#include <QImage>
#include <QRect>
#include <deque>
#include <vector>

// The icon's history: each change of the image is one step that can be
// taken back and made again. A step holds the other side of the change:
// the pixels of the rectangle that changed, or, where the side changed, the
// whole image with its size; undoing or redoing it swaps that with the
// image. The image as the last step left it is kept apart from the icon's,
// so that a stroke copies nothing but what it changed.
//
// Beside its pixels a state carries a tag, what the window knows of where
// the drawing came from (an icon's entry), which comes and goes with it.
class History {
public:
    static constexpr int Limit = 1000;

    explicit History(Surface& ikon);

    // Makes a step of whatever changed since the last one; nothing when the
    // image is pixel for pixel and size for size what it was. Answers
    // whether a step was made.
    bool Record();
    // Each answers whether the image changed; with nothing left, nothing does.
    bool Undo();
    bool Redo();

    int Steps() const { return int(done_.size() + undone_.size()); }
    bool CanUndo() const { return !done_.empty(); }
    bool CanRedo() const { return !undone_.empty(); }

    // The tag of the image as it is now; a new one goes with the change
    // that gave it (a tag alone makes no step: the state it names is the same).
    int Tag() const { return tag_; }
    void SetTag(int tag) { tag_ = tag; }

private:
    // The other side of a change: the pixels at where, or a whole image
    // when where is null, and its tag.
    struct Side {
        QRect where;
        QImage pixels;
        int tag = 0;
    };
    void Swap(Side& other);
    // The rectangle where the image and the recorded one differ within
    // touched (what the surface says it changed), both of one size.
    QRect Changed(const QRect& touched) const;

    Surface& ikon_;
    QImage recorded_; // the image as the last step left it, a copy of its own
    int recordedTag_ = 0;
    int tag_ = 0;
    std::deque<Side> done_;    // the steps to take back, the latest last
    std::vector<Side> undone_; // those taken back, the latest last
};
