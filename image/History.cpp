#include "History.h"

#include <QUndoCommand>

class History::Step : public QUndoCommand {
public:
    Step(History& history, State before)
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
    State other_;
    bool pushed_ = false;
};

History::History(Surface& ikon)
    : ikon_(ikon)
    , recorded_{ikon.Image(), 0}
{
    stack_.setUndoLimit(Limit);
}

bool History::Record()
{
    const QImage& now = ikon_.Pixels();
    if (now == recorded_.image) {
        recorded_.tag = tag_;
        return false;
    }
    State before = std::move(recorded_);
    recorded_ = State{now, tag_};
    stack_.push(new Step(*this, std::move(before)));
    return true;
}

void History::Swap(State& other)
{
    State now{ikon_.Image(), tag_};
    tag_ = other.tag;
    ikon_.SetPixels(other.image);
    other = std::move(now);
    recorded_ = State{ikon_.Image(), tag_};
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
