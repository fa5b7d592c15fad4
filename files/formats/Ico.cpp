#include "Ico.h"

#include "Png.h"

#include <algorithm>

namespace {

// Icons hold a handful of entries; the count field alone may claim 65535.
constexpr int MaxIcoEntries = 256;

struct IcoEntry {
    qint64 width = 0;
    qint64 height = 0;
    int bits = 0;
    bool usable = false;
    bool tooBig = false;
    // Where a PNG entry lies.
    bool png = false;
    qint64 at = 0;
    qint64 bytes = 0;
};

// The size and depth Qt's ICO reader will give for one entry, from the
// payload itself: the directory may say anything.
IcoEntry LookAtIcoEntry(const QByteArray& b, qint64 at, qint64 bytes, int dirWidth, int dirHeight, int dirBits)
{
    IcoEntry e;
    static const QByteArray PngMagic("\x89PNG\r\n\x1a\n", 8);
    if (bytes >= 8 && b.mid(at, 8) == PngMagic) {
        if (bytes < 33 || Be32(b, at + 8) != 13 || b.mid(at + 12, 4) != "IHDR")
            return e;
        e.width = Be32(b, at + 16);
        e.height = Be32(b, at + 20);
        const int depth = U8(b, at + 24), type = U8(b, at + 25);
        const int channels = type == 2 ? 3 : type == 4 ? 2 : type == 6 ? 4 : 1;
        e.bits = depth * channels;
        e.png = true;
        e.at = at;
        e.bytes = bytes;
    } else {
        // Qt reads a 40-byte header and takes the palette right after it.
        if (bytes < 40 || Le32(b, at) != 40)
            return e;
        const qint64 headerWidth = static_cast<qint32>(Le32(b, at + 4));
        const qint64 headerHeight = static_cast<qint32>(Le32(b, at + 8));
        const int headerBits = Le16(b, at + 14);
        const qint64 colorsUsed = Le32(b, at + 32);
        e.bits = headerBits ? headerBits : dirBits;
        // Other depths leave the pixels unwritten (or are refused by Qt).
        if (e.bits != 1 && e.bits != 4 && e.bits != 8 && e.bits != 24 && e.bits != 32)
            return e;
        const qint64 colours = e.bits <= 8 ? (colorsUsed ? colorsUsed : qint64(1) << e.bits) : 0;
        if (colours > 256 || (e.bits == 1 && colours != 2))
            return e;
        e.width = dirWidth ? dirWidth : headerWidth;
        e.height = dirHeight ? dirHeight : headerHeight / 2;
        if (headerWidth != e.width || headerHeight != 2 * e.height)
            return e;
        if (e.width > 0 && e.height > 0 && Fits(e.width, e.height)) {
            const qint64 need = 40 + colours * 4 + (RowBytes(e.width, e.bits) + RowBytes(e.width, 1)) * e.height;
            if (at + need > b.size())
                return e;
        }
    }
    if (e.width <= 0 || e.height <= 0)
        return e;
    e.tooBig = !Fits(e.width, e.height);
    e.usable = !e.tooBig;
    return e;
}

} // namespace

// Qt's own test of an icon directory and its first entry (there is no magic
// number), but an icon of no entries is no icon: an uncompressed TGA,
// among others, would pass for one.
bool IsIco(const QByteArray& b)
{
    if (b.size() < 6 + 16)
        return false;
    const int type = Le16(b, 2);
    return Le16(b, 0) == 0 && (type == 1 || type == 2) && Le16(b, 4) > 0 && U8(b, 9) == 0 && (Le16(b, 10) <= 1 || type == 2)
        && (Le16(b, 12) <= 32 || type == 2) && Le32(b, 14) >= 40;
}

Plan LookAtIco(const QByteArray& b)
{
    const qint64 n = b.size();
    if (n < 6)
        return Refuse(FileFault::Damaged);
    const int count = std::min<int>(Le16(b, 4), MaxIcoEntries);
    const qint64 directoryEnd = 6 + 16 * qint64(count);
    if (count == 0 || directoryEnd > n)
        return Refuse(FileFault::Damaged);
    std::vector<IcoEntry> entries;
    for (int i = 0; i < count; ++i) {
        const qint64 at = 6 + 16 * qint64(i);
        const qint64 bytes = Le32(b, at + 8), offset = Le32(b, at + 12);
        if (offset < directoryEnd || offset + bytes > n)
            return Refuse(FileFault::Damaged);
        entries.push_back(LookAtIcoEntry(b, offset, bytes, U8(b, at), U8(b, at + 1), Le16(b, at + 6)));
    }
    // The 32 × 32 entry with the most bits per pixel, else the largest (then deepest) one we can open.
    auto better = [](const IcoEntry& a, const IcoEntry& c) {
        const bool a32 = a.width == 32 && a.height == 32, c32 = c.width == 32 && c.height == 32;
        if (a32 != c32)
            return a32;
        if (!a32 && a.width * a.height != c.width * c.height)
            return a.width * a.height > c.width * c.height;
        return a.bits > c.bits;
    };
    int best = -1;
    for (int i = 0; i < count; ++i)
        if (entries[i].usable && (best < 0 || better(entries[i], entries[best])))
            best = i;
    if (best < 0) {
        const bool anyTooBig = std::any_of(entries.begin(), entries.end(), [](const IcoEntry& e) { return e.tooBig; });
        return Refuse(anyTooBig ? FileFault::TooBig : FileFault::Damaged);
    }
    Plan plan;
    plan.entry = best;
    plan.size = QSize(int(entries[best].width), int(entries[best].height));
    // Qt reads a PNG entry as a PNG file of its own: read so here, without
    // its text.
    if (entries[best].png) {
        plan.entry = -1;
        plan.parts = PngWithoutMetadata(b, entries[best].at, entries[best].bytes);
        plan.format = "png";
    }
    return plan;
}
