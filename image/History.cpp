#include "History.h"

#include <QUndoCommand>
#include <algorithm>
#include <cstring>

class History::Step : public QUndoCommand {
public:
    Step(History& history, Side before)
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
    Side other_;
    bool pushed_ = false;
};

namespace {

// A deep copy, so that the icon's image never shares its pixels with it.
QImage Detached(const QImage& image) { return image.copy(); }

// Copies from's pixels of r to the same place of to.
void CopyRect(const QImage& from, const QRect& r, QImage& to, QPoint at)
{
    for (int y = 0; y < r.height(); ++y)
        std::memcpy(reinterpret_cast<QRgb*>(to.scanLine(at.y() + y)) + at.x(),
                    reinterpret_cast<const QRgb*>(from.constScanLine(r.top() + y)) + r.left(), std::size_t(r.width()) * 4);
}

} // namespace

History::History(Surface& ikon)
    : ikon_(ikon)
    , recorded_(Detached(ikon.Image()))
{
    stack_.setUndoLimit(Limit);
}

QRect History::Changed() const
{
    const QImage& now = ikon_.Pixels();
    const int w = now.width(), h = now.height();
    const std::size_t row = std::size_t(w) * 4;
    int top = 0;
    while (top < h && std::memcmp(now.constScanLine(top), recorded_.constScanLine(top), row) == 0)
        ++top;
    if (top == h)
        return {};
    int bottom = h - 1;
    while (std::memcmp(now.constScanLine(bottom), recorded_.constScanLine(bottom), row) == 0)
        --bottom;
    int left = w, right = -1;
    for (int y = top; y <= bottom; ++y) {
        const QRgb* a = reinterpret_cast<const QRgb*>(now.constScanLine(y));
        const QRgb* b = reinterpret_cast<const QRgb*>(recorded_.constScanLine(y));
        for (int x = 0; x < left; ++x)
            if (a[x] != b[x]) {
                left = x;
                break;
            }
        for (int x = w - 1; x > right; --x)
            if (a[x] != b[x]) {
                right = x;
                break;
            }
    }
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

bool History::Record()
{
    const QImage& now = ikon_.Pixels();
    Side before{QRect(), QImage(), recordedTag_};
    if (now.size() != recorded_.size() || now.format() != recorded_.format()) {
        before.pixels = std::move(recorded_);
        recorded_ = Detached(now);
    } else {
        const QRect changed = Changed();
        if (changed.isNull()) {
            recordedTag_ = tag_;
            return false;
        }
        before.where = changed;
        before.pixels = recorded_.copy(changed);
        CopyRect(now, changed, recorded_, changed.topLeft());
    }
    recordedTag_ = tag_;
    stack_.push(new Step(*this, std::move(before)));
    return true;
}

void History::Swap(Side& other)
{
    std::swap(tag_, other.tag);
    recordedTag_ = tag_;
    if (other.where.isNull()) {
        QImage now = ikon_.Image();
        ikon_.SetPixels(other.pixels);
        other.pixels = std::move(now);
        recorded_ = Detached(ikon_.Pixels());
        return;
    }
    const QRect r = other.where;
    QImage now = ikon_.Pixels().copy(r);
    ikon_.PaintPicture(other.pixels, r.x(), r.y(), 0, 0, r.width(), r.height());
    CopyRect(other.pixels, other.pixels.rect(), recorded_, r.topLeft());
    other.pixels = std::move(now);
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
