#include "DibLayout.h"

#include "Format.h"

// The three run-length codings share their records: a count and a colour
// (RLE4 alternating two, RLE24 three bytes of blue, green, red), or after a
// 0 an end of row, the end, a jump right and up, or a count of pixels given
// one by one, padded to 16 bits. Runs past a row, a jump past the picture
// and a stream cut short are damage; pixels a stream leaves unwritten (an
// early end of row or of the picture, a jump) keep what the decoder filled
// them with.
bool WalkRle(const QByteArray& b, const DibLayout& l, QImage* picture, qint64* streamEnd)
{
    const qint64 end = l.end, width = l.width, height = l.height;
    const bool four = l.coding == DibLayout::Coding::Rle4, rgb = l.coding == DibLayout::Coding::Rle24;
    const auto* data = reinterpret_cast<const uchar*>(b.constData());
    QRgb* row = nullptr;
    const auto rowAt = [&](qint64 y) {
        if (picture)
            row = reinterpret_cast<QRgb*>(picture->scanLine(int(l.PictureRow(y))));
    };
    qint64 at = l.pixels, x = 0, y = 0;
    rowAt(0);
    while (y < height) {
        if (at + 2 > end)
            return false;
        const int count = data[at], code = data[at + 1];
        if (count > 0) {
            if (x + count > width || (rgb && at + 4 > end))
                return false;
            if (row) {
                const QRgb first = rgb ? qRgb(data[at + 3], data[at + 2], data[at + 1])
                    : four             ? l.palette[std::size_t(code >> 4)]
                                       : l.palette[std::size_t(code)];
                const QRgb second = four ? l.palette[std::size_t(code & 0x0F)] : first;
                for (int i = 0; i < count; ++i)
                    row[x + i] = i % 2 ? second : first;
            }
            x += count;
            at += rgb ? 4 : 2;
            continue;
        }
        at += 2;
        if (code == 0) {
            x = 0;
            if (++y < height)
                rowAt(y);
        } else if (code == 1) {
            break;
        } else if (code == 2) {
            if (at + 2 > end)
                return false;
            x += data[at];
            y += data[at + 1];
            at += 2;
            if (x >= width || y >= height)
                return false;
            rowAt(y);
        } else {
            const qint64 bytes = ((four ? (code + 1) / 2 : rgb ? 3 * code : code) + 1) / 2 * 2;
            if (x + code > width || at + bytes > end)
                return false;
            if (row) {
                for (int i = 0; i < code; ++i) {
                    const uchar* p = data + at + (rgb ? 3 * i : four ? i / 2 : i);
                    row[x + i] = rgb ? qRgb(p[2], p[1], p[0])
                        : four       ? l.palette[std::size_t(i % 2 ? *p & 0x0F : *p >> 4)]
                                     : l.palette[*p];
                }
            }
            x += code;
            at += bytes;
        }
    }
    *streamEnd = at;
    return true;
}
