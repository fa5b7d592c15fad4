#include "Gif.h"

#include <algorithm>

namespace {

// Skips the data sub-blocks from at, up to and past the empty one.
qint64 SkipSubBlocks(const QByteArray& b, qint64 at)
{
    while (at < b.size()) {
        const int length = U8(b, at);
        at += 1 + length;
        if (length == 0)
            break;
    }
    return at;
}

} // namespace

bool IsGif(const QByteArray& b) { return b.startsWith("GIF87a") || b.startsWith("GIF89a"); }

// Qt's GIF reader draws every frame on one canvas: the logical screen, where
// a side of 0 is taken from how far the first frame reaches. A screen of no
// pixels with a narrow frame thus still makes a canvas as wide as the one and
// as high as the other. What it can allocate is bounded here by the screen
// and every frame together, each side the larger of them all.
Plan LookAtGif(const QByteArray& b)
{
    const qint64 n = b.size();
    if (n < 13)
        return Refuse(FileFault::Damaged);
    qint64 width = Le16(b, 6), height = Le16(b, 8);
    const int flags = U8(b, 10);
    qint64 at = 13;
    if (flags & 0x80)
        at += 3 << ((flags & 7) + 1);
    bool framed = false;
    while (at < n) {
        const int introducer = U8(b, at);
        if (introducer == 0x2C) {
            if (at + 10 > n)
                break;
            width = std::max(width, qint64(Le16(b, at + 1)) + Le16(b, at + 5));
            height = std::max(height, qint64(Le16(b, at + 3)) + Le16(b, at + 7));
            framed = true;
            const int local = U8(b, at + 9);
            at += 10;
            if (local & 0x80)
                at += 3 << ((local & 7) + 1);
            // The LZW code size, then the data.
            at = SkipSubBlocks(b, at + 1);
        } else if (introducer == 0x21) {
            if (at + 2 > n)
                break;
            const int label = U8(b, at + 1);
            at += 2;
            // Qt takes the first block of a graphic control or application
            // extension whatever its length, even 0, and only then looks
            // for the empty block that ends it.
            if ((label == 0xF9 || label == 0xFF) && at < n)
                at += 1 + U8(b, at);
            at = SkipSubBlocks(b, at);
        } else {
            break;
        }
    }
    if (!framed)
        return Refuse(FileFault::Damaged);
    if (!Fits(width, height))
        return Refuse(FileFault::TooBig);
    return {};
}
