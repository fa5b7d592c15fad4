#include "History.h"

#include <QUndoCommand>

class History::Step : public QUndoCommand {
public:
    Step(History& history, QImage before)
        : history_(history)
        , other_(std::move(before))
    { }

    void undo() override { history_.Swap(other_); }
    void redo() override
    {
        // Pushed once the change is already in the image.
        if (pushed_)
            history_.Swap(other_);
        pushed_ = true;
    }

private:
    History& history_;
    QImage other_;
    bool pushed_ = false;
};

History::History(Surface& ikon)
    : ikon_(ikon)
    , recorded_(ikon.Image())
{
    stack_.setUndoLimit(Limit);
}

bool History::Record()
{
    const QImage& now = ikon_.Pixels();
    if (now == recorded_)
        return false;
    QImage before = std::move(recorded_);
    recorded_ = now;
    stack_.push(new Step(*this, std::move(before)));
    return true;
}

void History::Swap(QImage& other)
{
    QImage now = ikon_.Image();
    ikon_.SetPixels(other);
    other = std::move(now);
    recorded_ = ikon_.Image();
}

bool History::Undo()
{
    // A change not yet recorded is a step of its own, taken back first.
    Record();
    if (!stack_.canUndo())
        return false;
    stack_.undo();
    return true;
}

bool History::Redo()
{
    if (Record() || !stack_.canRedo())
        return false;
    stack_.redo();
    return true;
}
