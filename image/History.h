#pragma once

#include "Surface.h"

#include <QImage>
#include <QUndoStack>

// The icon's history: each change of the image is one step that can be
// taken back and made again. A step holds one 32 × 32 image, the other side
// of the change, and undoing or redoing it swaps that with the image.
class History {
public:
    static constexpr int Limit = 1000;

    explicit History(Surface& ikon);

    // Makes a step of whatever changed since the last one; nothing when the
    // image is pixel for pixel what it was. Answers whether a step was made.
    bool Record();
    // Each answers whether the image changed; with nothing left, nothing does.
    bool Undo();
    bool Redo();

    int Steps() const { return stack_.count(); }
    bool CanUndo() const { return stack_.canUndo(); }
    bool CanRedo() const { return stack_.canRedo(); }

private:
    class Step;
    void Swap(QImage& other);

    Surface& ikon_;
    QImage recorded_; // the image as the last step left it
    QUndoStack stack_;
};
