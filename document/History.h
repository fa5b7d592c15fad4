#pragma once

#include "Provenance.h"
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
// Beside its pixels a state carries where the drawing came from, which
// comes and goes with it.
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

    // Where the image as it is now came from; a new one goes with the
    // change that gave it (a new origin alone makes no step: the pixels it
    // names are the same).
    const Provenance& Origin() const { return origin_; }
    void SetOrigin(Provenance origin) { origin_ = std::move(origin); }
    // Each origin the history holds, the present one among them, to bring
    // up to date what they say of a file.
    template <typename Visit>
    void ForEachOrigin(Visit visit)
    {
        visit(origin_);
        visit(recordedOrigin_);
        for (Side& side : done_)
            visit(side.origin);
        for (Side& side : undone_)
            visit(side.origin);
    }

private:
    // The other side of a change: the pixels at where, or a whole image
    // when where is null, and where it came from.
    struct Side {
        QRect where;
        QImage pixels;
        Provenance origin;
    };
    void Swap(Side& other);
    // The rectangle where the image and the recorded one differ within
    // touched (what the surface says it changed), both of one size.
    QRect Changed(const QRect& touched) const;

    Surface& ikon_;
    QImage recorded_; // the image as the last step left it, a copy of its own
    Provenance recordedOrigin_;
    Provenance origin_;
    std::deque<Side> done_;    // the steps to take back, the latest last
    std::vector<Side> undone_; // those taken back, the latest last
};
