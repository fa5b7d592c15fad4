/*
 * Keeps undo and redo as swaps between the live image and stored pieces of it. Record compares the
 * surface with recorded_, a private copy of the last state, saves the old pixels of what differs
 * and brings the copy up to date. Undo and Redo both call Record first, because Swap needs the
 * copy and the image to be equal, and then move the swapped step to the other list.
 */
#include "History.h"

#include <algorithm>
#include <cstring>
#include <utility>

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
    // The copy just made already holds what was touched so far, so that mark is dropped.
    ikon_.TakeChanged();
}

QRect History::Changed(const QRect& touched) const
{
    const QImage& now = ikon_.Pixels();
    const QRect area = touched.intersected(now.rect());
    if (area.isEmpty())
        return {};
    const qsizetype stride = now.bytesPerLine();
    const uchar* a = now.constBits();
    const uchar* b = recorded_.constBits();
    const auto row = [&](const uchar* bits, int y) { return reinterpret_cast<const QRgb*>(bits + y * stride); };
    const std::size_t bytes = std::size_t(area.width()) * 4;
    int top = area.top(), bottom = area.bottom();
    while (top <= bottom && std::memcmp(row(a, top) + area.left(), row(b, top) + area.left(), bytes) == 0)
        ++top;
    if (top > bottom)
        return {};
    // This needs no bound: row top is known to differ, so the search stops there at the latest.
    while (std::memcmp(row(a, bottom) + area.left(), row(b, bottom) + area.left(), bytes) == 0)
        --bottom;
    // The edges start crossed and only widen. In columns 0 to 9, a first row that differs at 4 and
    // 6 gives left 4 and right 6; the next row is then searched only from 0 to 3 and from 9 down
    // to 7.
    int left = area.right() + 1, right = area.left() - 1;
    for (int y = top; y <= bottom; ++y) {
        const QRgb* p = row(a, y);
        const QRgb* q = row(b, y);
        for (int x = area.left(); x < left; ++x)
            if (p[x] != q[x]) {
                left = x;
                break;
            }
        for (int x = area.right(); x > right; --x)
            if (p[x] != q[x]) {
                right = x;
                break;
            }
    }
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

bool History::Record()
{
    const QImage& now = ikon_.Pixels();
    const QRect touched = ikon_.TakeChanged();
    Side before;
    if (now.size() != recorded_.size() || now.format() != recorded_.format()) {
        // where stays null, which tells Swap to exchange the whole image.
        before.pixels = std::move(recorded_);
        recorded_ = Detached(now);
    } else {
        const QRect changed = Changed(touched);
        if (changed.isNull()) {
            // No step is made and the redo list is kept; only the origin moves on.
            recordedOrigin_ = origin_;
            return false;
        }
        before.where = changed;
        before.pixels = recorded_.copy(changed);
        CopyRect(now, changed, recorded_, changed.topLeft());
    }
    before.origin = std::exchange(recordedOrigin_, origin_);
    undone_.clear();
    done_.push_back(std::move(before));
    if (done_.size() > std::size_t(Limit))
        done_.pop_front();
    return true;
}

// Leaves in other what it took out of the image, so the same step serves undo and redo in turn.
void History::Swap(Side& other)
{
    std::swap(origin_, other.origin);
    recordedOrigin_ = origin_;
    if (other.where.isNull()) {
        QImage now = ikon_.Image();
        ikon_.SetPixels(other.pixels);
        other.pixels = std::move(now);
        recorded_ = Detached(ikon_.Pixels());
        ikon_.TakeChanged();
        return;
    }
    const QRect r = other.where;
    QImage now = ikon_.Pixels().copy(r);
    ikon_.PaintPicture(other.pixels, r.x(), r.y(), 0, 0, r.width(), r.height());
    CopyRect(other.pixels, other.pixels.rect(), recorded_, r.topLeft());
    other.pixels = std::move(now);
    // What the swap changed is recorded already.
    ikon_.TakeChanged();
}

bool History::Undo()
{
    // A change not yet recorded is a step of its own, taken back first.
    Record();
    if (done_.empty())
        return false;
    Swap(done_.back());
    undone_.push_back(std::move(done_.back()));
    done_.pop_back();
    return true;
}

bool History::Redo()
{
    // A change recorded here is a new step and clears undone_, so nothing is left to redo.
    if (Record() || undone_.empty())
        return false;
    Swap(undone_.back());
    done_.push_back(std::move(undone_.back()));
    undone_.pop_back();
    return true;
}
