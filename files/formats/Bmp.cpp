#include "Bmp.h"

#include <climits>
#include <cstdlib>

namespace {

// Walks an RLE stream as Qt's decoder does. Runs past a row or the picture,
// and a stream that stops without its end mark, are damage; a stream that
// skips pixels (end of line or of picture early, or a jump) is fine.
bool WalkRle(const QByteArray& b, qint64 at, qint64 width, qint64 height, bool fourBits, bool* everyPixel)
{
    const qint64 n = b.size();
    qint64 x = 0, y = 0, written = 0;
    while (y < height) {
        if (at + 2 > n)
            return false;
        const int count = U8(b, at), code = U8(b, at + 1);
        at += 2;
        if (count > 0) {
            if (x + count > width)
                return false;
            x += count;
            written += count;
        } else if (code == 0) {
            x = 0;
            ++y;
        } else if (code == 1) {
            break;
        } else if (code == 2) {
            if (at + 2 > n)
                return false;
            x += U8(b, at);
            y += U8(b, at + 1);
            at += 2;
            if (x >= width || y >= height)
                return false;
        } else {
            // Absolute run, padded to a 16-bit boundary.
            const qint64 bytes = fourBits ? ((code + 1) / 2 + 1) / 2 * 2 : (code + 1) / 2 * 2;
            if (x + code > width || at + bytes > n)
                return false;
            at += bytes;
            x += code;
            written += code;
        }
    }
    *everyPixel = written == width * height;
    return true;
}

} // namespace

bool IsBmp(const QByteArray& b) { return b.startsWith("BM"); }

// Mirrors the checks and the layout Qt's BMP reader uses, so that what it
// would read past the end of the data, or leave unwritten, is caught here.
Plan LookAtBmp(const QByteArray& b)
{
    const qint64 n = b.size();
    if (n < 14 + 12)
        return Refuse(FileFault::Damaged);
    const qint64 offBits = static_cast<qint32>(Le32(b, 10));
    const qint64 infoSize = Le32(b, 14);
    if (infoSize < 12 || 14 + infoSize > n)
        return Refuse(FileFault::Damaged);
    // Qt reads any header size it does not know as the old 12-byte one.
    const bool core = !(infoSize == 40 || infoSize == 64 || infoSize == 108 || infoSize == 124);
    qint64 width, height, colorsUsed = 0;
    int planes, bits;
    quint32 compression = 0;
    if (core) {
        width = static_cast<qint16>(Le16(b, 18));
        height = static_cast<qint16>(Le16(b, 20));
        planes = Le16(b, 22);
        bits = Le16(b, 24);
    } else {
        width = static_cast<qint32>(Le32(b, 18));
        height = static_cast<qint32>(Le32(b, 22));
        planes = Le16(b, 26);
        bits = Le16(b, 28);
        compression = Le32(b, 30);
        colorsUsed = Le32(b, 46);
    }
    constexpr quint32 Rgb = 0, Rle8 = 1, Rle4 = 2, BitFields = 3;
    const bool known = compression == Rgb || (bits == 8 && compression == Rle8) || (bits == 4 && compression == Rle4)
        || ((bits == 16 || bits == 32) && compression == BitFields);
    const bool depthKnown = bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
    if (planes != 1 || !depthKnown || !known || width <= 0 || height == 0 || height == INT_MIN)
        return Refuse(FileFault::Damaged);
    const qint64 rows = std::abs(height);
    if (!Fits(width, rows))
        return Refuse(FileFault::TooBig);

    qint64 pos = 14 + infoSize;
    if (infoSize < 108 && compression == BitFields)
        pos += 12;
    if (bits <= 8) {
        const qint64 colours = colorsUsed ? colorsUsed : qint64(1) << bits;
        if (colours > 256)
            return Refuse(FileFault::Damaged);
        pos += colours * (infoSize == 12 ? 3 : 4);
    }
    // The palette must not reach the end: pixel data follows it.
    if (pos >= n)
        return Refuse(FileFault::Damaged);
    // A bogus offset (negative, or inside the headers) is ignored by Qt.
    const qint64 data = offBits > pos ? offBits : pos;

    Plan plan;
    plan.size = QSize(int(width), int(rows));
    plan.prefill = true;
    if (compression == Rle8 || compression == Rle4) {
        plan.fill = QImage::Format_Indexed8;
        if (!WalkRle(b, data, width, rows, compression == Rle4, &plan.everyPixelWritten))
            return Refuse(FileFault::Damaged);
    } else if (data + RowBytes(width, bits) * rows > n) {
        return Refuse(FileFault::Damaged);
    }
    return plan;
}
