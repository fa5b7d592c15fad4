#include "HistoryRecorder.h"

#include <QMetaObject>
#include <utility>

HistoryRecorder::HistoryRecorder(History& history, Later later)
    : history_(history)
    , later_(std::move(later))
{
    if (!later_)
        later_
            = [this](std::function<void()> call) { QMetaObject::invokeMethod(&context_, std::move(call), Qt::QueuedConnection); };
}

void HistoryRecorder::ImageChanged()
{
    if (!recording_)
        return;
    if (strokeUnderWay_)
        strokeChanged_ = true;
    if (recordQueued_ || strokeUnderWay_)
        return;
    recordQueued_ = true;
    later_([this] { RecordQueued(); });
}

void HistoryRecorder::RecordQueued()
{
    if (!std::exchange(recordQueued_, false) || strokeUnderWay_)
        return;
    history_.Record();
}

void HistoryRecorder::StrokeBegan()
{
    // A change still waiting for its step is not folded into the stroke.
    RecordQueued();
    strokeUnderWay_ = true;
}

void HistoryRecorder::StrokeEnded()
{
    strokeUnderWay_ = false;
    // The stroke's event is over: its step is made now, not queued.
    if (std::exchange(strokeChanged_, false))
        history_.Record();
}

bool HistoryRecorder::Undo() { return !strokeUnderWay_ && history_.Undo(); }

bool HistoryRecorder::Redo() { return !strokeUnderWay_ && history_.Redo(); }
