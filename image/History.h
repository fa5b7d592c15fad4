#pragma once

#include "Surface.h"

#include <QImage>
#include <QUndoStack>

// The icon's history: each change of the image is one step that can be
// taken back and made again. A step holds the other side of the change, the
// image with its size, and undoing or redoing it swaps that with the image.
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

    int Steps() const { return stack_.count(); }
    bool CanUndo() const { return stack_.canUndo(); }
    bool CanRedo() const { return stack_.canRedo(); }

    // The tag of the image as it is now; a new one goes with the change
    // that gave it (a tag alone makes no step: the state it names is the same).
    int Tag() const { return tag_; }
    void SetTag(int tag) { tag_ = tag; }

private:
    class Step;
    struct State {
        QImage image;
        int tag = 0;
    };
    void Swap(State& other);

    Surface& ikon_;
    State recorded_; // the image as the last step left it
    int tag_ = 0;
    QUndoStack stack_;
};
