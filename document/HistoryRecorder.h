#pragma once

#include "History.h"

#include <QObject>
#include <functional>

// When a change of the image becomes a step of its history. One command is
// one step, made once the event that changed the image is over; a stroke,
// from the press of a button on the grid to its release, is one step made at
// the release, and nothing is recorded while it lasts. A change still
// waiting for its step when a stroke begins is a step of its own.
class HistoryRecorder {
public:
    // Runs its argument once the current event is over.
    using Later = std::function<void(std::function<void()>)>;

    // By default "later" is a queued call in the event loop.
    explicit HistoryRecorder(History& history, Later later = {});

    void StrokeBegan();
    void StrokeEnded();
    void ImageChanged();
    // A button is held on the grid: undo, redo and the clip's keys wait.
    bool Busy() const { return strokeUnderWay_; }

    // Each answers whether the image changed; neither acts while busy.
    bool Undo();
    bool Redo();

    // Off, changes reach no history at all (the benchmarks' floor).
    void SetRecording(bool on) { recording_ = on; }

private:
    void RecordQueued();

    History& history_;
    Later later_;
    QObject context_; // drops a queued record that outlives the recorder
    bool recording_ = true;
    bool recordQueued_ = false;
    bool strokeUnderWay_ = false;
    bool strokeChanged_ = false; // the image changed under the stroke
};
